// The library's waits let window events through until the program ends under its
// windows; from then on they only sleep, for as long as before.
#include "ContextFixture.h"

namespace {

class LibraryContextTest : public ContextFixture {};

TEST_F(LibraryContextTest, AWaitLetsWindowEventsThroughUntilTheyAreHeld)
{
    int64_t start = clock.NowMs();
    context.WaitWithEvents(250);
    EXPECT_GT(clock.EventPasses(), 0);
    EXPECT_GT(clock.NowMs() - start, 250);

    const int passes = clock.EventPasses();
    context.events().Hold();
    start = clock.NowMs();
    context.WaitWithEvents(250);
    EXPECT_EQ(clock.EventPasses(), passes) << "no window event let through";
    EXPECT_GT(clock.NowMs() - start, 250);
}

}  // namespace
