// Linked into every test program. Points fontconfig, for the test process and every
// program it starts, at the tests' own configuration: the fonts that scripts/setup
// installs and nothing else, so that a desktop's fonts (Noto as its sans-serif, say)
// do not change what the tests measure.
#include <cstdlib>

namespace {

const bool pointed = [] { return ::setenv("FONTCONFIG_FILE", TEST_FONTCONFIG_FILE, 1) == 0; }();

}  // namespace
