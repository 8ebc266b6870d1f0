// Dialogs that take their size from what they show, on a netbook at a large
// font under a window manager: the first opening lands where the next one does,
// title bar and all inside the screen's available area.
#include "Desktop.h"

#include <gtest/gtest.h>

namespace {

class FirstOpeningOnScreenTest : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(FirstOpeningOnScreenTest, TheFirstOpeningIsPlacedAsTheNextOne)
{
    Desktop desktop({{1024, 600}, 1, "Cantarell", 15});
    if (!desktop.Missing().isEmpty()) GTEST_SKIP() << desktop.Missing().toStdString();

    int exitCode = 0;
    const QString printed =
        desktop.Run(QStringLiteral(WINDOWFIT_PATH), {QString::fromLatin1(GetParam()), QStringLiteral("--twice")}, &exitCode);
    ASSERT_EQ(exitCode, 0) << printed.toStdString();
    const std::vector<WindowPlace> openings = WindowPlace::ParseAll(printed);
    ASSERT_EQ(openings.size(), 2u) << printed.toStdString();
    const QRect first = openings[0].Rects.at(QStringLiteral("FRAME")), next = openings[1].Rects.at(QStringLiteral("FRAME"));
    EXPECT_EQ(first, next) << printed.toStdString();
    EXPECT_TRUE(openings[0].Rects.at(QStringLiteral("AREA")).contains(first));
    EXPECT_NE(first.size(), openings[0].Rects.at(QStringLiteral("CLIENT")).size()) << "the window manager framed it";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, FirstOpeningOnScreenTest, ::testing::Values("SIDSel", "MasRemSel", "FreqTrim"),
                         [](const auto& info) { return std::string(info.param); });
