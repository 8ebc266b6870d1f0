// The regulatory warning on the screens and fonts where it once ran off the
// screen: under a window manager, at the desktop's font, the window with its
// frame and both of its buttons lie inside the screen's available area.
#include "Desktop.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The name labels the test instance and is what PrintTo prints.
struct Screen {
    const char* name;
    Desktop::Setting setting;
};

// Found by googletest through argument-dependent lookup, so a parameter shows as its name instead
// of raw bytes.
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

// Each entry is one test instance. Only the top-bar laptop sets a panel height, 32.
const Screen Screens[] = {
    {"Netbook_DejaVuSans11", {{1024, 600}, 1, "DejaVu Sans", 11}},
    // GNOME's own font on a netbook.
    {"Netbook_Cantarell11", {{1024, 600}, 1, "Cantarell", 11}},
    {"Netbook_Cantarell13", {{1024, 600}, 1, "Cantarell", 13}},
    {"Netbook_Cantarell15", {{1024, 600}, 1, "Cantarell", 15}},
    {"Laptop720_Cantarell15", {{1280, 720}, 1, "Cantarell", 15}},
    // The common laptop panel under GNOME's top bar.
    {"Laptop_TopBar_Cantarell15", {{1366, 768}, 1, "Cantarell", 15, 32}},
    {"Laptop_Cantarell15", {{1366, 768}, 1, "Cantarell", 15}},
    {"HighDensity_Scale2_Cantarell15", {{2560, 1440}, 2, "Cantarell", 15}},
};

class WarningOnScreenTest : public ::testing::TestWithParam<Screen> {};

// Formats a rectangle as WxH+X+Y, for example 200x100+10+20.
std::string rectText(const QRect& r)
{
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
           std::to_string(r.y());
}

}  // namespace

TEST_P(WarningOnScreenTest, TheWindowAndItsButtonsAreInsideTheAvailableArea)
{
    const Desktop::Setting& setting = GetParam().setting;
    Desktop desktop(setting);
    if (!desktop.Missing().isEmpty()) GTEST_SKIP() << desktop.Missing().toStdString();

    int exitCode = 0;
    const QString printed = desktop.Run(QStringLiteral(WINDOWFIT_PATH), {QStringLiteral("Warn_Form")}, &exitCode);
    ASSERT_EQ(exitCode, 0) << printed.toStdString();
    const WindowPlace place = WindowPlace::Parse(printed);
    // The family must be followed by a space, so a longer family that merely starts with this name
    // does not pass.
    ASSERT_TRUE(place.Font.startsWith(QString::fromLatin1(setting.family) + QLatin1Char(' ')))
        << "the desktop's font did not reach the window: " << place.Font.toStdString();

    const QRect area = place.Rects.at(QStringLiteral("AREA"));
    const QRect frame = place.Rects.at(QStringLiteral("FRAME"));
    const QRect client = place.Rects.at(QStringLiteral("CLIENT"));
    // The area is in scaled pixels. At scale 2, 2560x1440 becomes 1280x720. A panel of 32 at scale
    // 1 on 1366x768 expects the area (0,32,1366,736).
    const QSize screen = setting.screen / setting.scale;
    EXPECT_EQ(area, QRect(0, setting.panel / setting.scale, screen.width(), screen.height() - setting.panel / setting.scale));
    // The frame and client sizes differ only when the window manager added decorations.
    EXPECT_NE(frame.size(), client.size()) << "the window manager framed the window";
    EXPECT_TRUE(area.contains(frame)) << "the window " << rectText(frame) << " on " << rectText(area);
    for (const char* name : {"CONTROL AcceptButon", "CONTROL CloseButon"}) {
        SCOPED_TRACE(name);
        // Stops before at() would throw on a button that was not printed.
        ASSERT_TRUE(place.Rects.count(QString::fromLatin1(name))) << printed.toStdString();
        const QRect button = place.Rects.at(QString::fromLatin1(name));
        EXPECT_TRUE(area.contains(button)) << rectText(button) << " on " << rectText(area);
        EXPECT_TRUE(client.contains(button)) << rectText(button) << " in " << rectText(client);
    }
}

// Instance names come from each Screen's name.
INSTANTIATE_TEST_SUITE_P(Desktops, WarningOnScreenTest, ::testing::ValuesIn(Screens),
                         [](const auto& info) { return std::string(info.param.name); });
