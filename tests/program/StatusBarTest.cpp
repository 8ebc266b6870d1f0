// The status bar's panels show their whole texts in the window's fixed width,
// whatever modem of the simulator's profiles was read.
#include "OuterSize.h"
#include "ProgramFixture.h"
#include "ScreenRoom.h"
#include "StatusPanel.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QStatusBar>

#include <algorithm>

namespace {

// Parameterized by a profile's base name, so each simulator profile gets its own run.
class StatusBarTest : public ProgramFixture, public ::testing::WithParamInterface<std::string> {
protected:
    // The window shown after a Read of the profile's modem, switched on as a user would.
    void ReadShown()
    {
        // Play picks the profile; PowerCycle switches the modem on at the fake clock's current
        // time, as a user would before reading.
        Play(GetParam());
        modem.PowerCycle(clock.NowMs());
        ASSERT_TRUE(Load());
        form->show();
        ASSERT_TRUE(ReadModem()) << prompt.Texts().join(" | ").toStdString();
        // Processing events lets the status bar lay out the panels with the texts just read,
        // before any geometry is measured.
        QApplication::processEvents();
    }
};

// A netbook's screen at a large desktop font, where the five whole texts do not
// fit in the window's width.
class NetbookStatusBarTest : public StatusBarTest {
protected:
    // Built with the fixture and gone after the test, this sets a 15-point font, a 1024 by 600
    // area and a 2 by 38 frame, then puts back the saved font.
    ScreenRoom room_{QFont(QStringLiteral("Cantarell"), 15), QRect(0, 0, 1024, 600), QSize(2, 38)};
};

std::vector<std::string> everyProfile()
{
    std::vector<std::string> names;
    const QDir folder(QStringLiteral(SIM_PROFILES_DIR));
    // Sorted by name so the instances come in a stable order; completeBaseName drops the .profile
    // suffix.
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.profile")}, QDir::Files, QDir::Name))
        names.push_back(file.completeBaseName().toStdString());
    return names;
}

}  // namespace

TEST_P(StatusBarTest, EveryPanelShowsItsWholeText)
{
    ASSERT_NO_FATAL_FAILURE(ReadShown());

    const QStatusBar* bar = form->statusBar();
    // The bar itself must not reach past the window's right edge.
    ASSERT_LE(bar->geometry().right(), form->rect().right());
    for (int i = 1; i <= 5; ++i) {
        const QLabel* panel = Ui().StatusBar1[i];
        SCOPED_TRACE(panel->text().toStdString());
        // The whole text's width in pixels must fit inside the panel's contents.
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()), panel->contentsRect().width());
        EXPECT_LE(panel->geometry().right(), bar->contentsRect().right());
    }
}

TEST_P(NetbookStatusBarTest, EveryPanelKeepsItsValueWholeAndItsCaptionGivesWay)
{
    // If the font is not installed, Qt substitutes another and the screen is not the narrow one
    // the test needs.
    ASSERT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Cantarell")) << "the font is not installed";
    ASSERT_NO_FATAL_FAILURE(ReadShown());

    const QStatusBar* bar = form->statusBar();
    int cut = 0;
    for (int i = 1; i <= 5; ++i) {
        const auto* panel = static_cast<const StatusPanel*>(Ui().StatusBar1[i]);
        SCOPED_TRACE(panel->text().toStdString());
        const QString shown = panel->ShownText();
        // The value is everything after the first ": "; a text without one gives an empty value,
        // which any shown text ends with.
        const QString value = panel->text().section(QStringLiteral(": "), 1);
        EXPECT_TRUE(shown.endsWith(value)) << shown.toStdString();
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(shown), panel->contentsRect().width());
        EXPECT_LE(panel->geometry().right(), bar->contentsRect().right());
        // Counts the panels whose shown text had to be shortened.
        cut += shown != panel->text();
    }
    // Where both radios' revisions are shown, the five whole texts are too wide.
    if (!Ui().StatusBar1[5]->text().isEmpty()) {
        EXPECT_GT(cut, 0) << "the screen is not the one meant";
    }
}

// Each width is measured on the exact text wanted. One pixel short of the whole text cuts the
// caption and ends it with an ellipsis before ": 3.1"; the value's width plus one leaves the
// caption out; anything narrower than the value ends in an ellipsis.
TEST(StatusPanelTest, TheCaptionIsCutThenLeftOutBeforeTheValueIsCut)
{
    const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans"), 10));
    const QString text = QStringLiteral("Modem Firmware Rev.: 3.1");
    auto width = [&](const char* s) { return metrics.horizontalAdvance(QString::fromUtf8(s)); };
    const struct {
        const char* what;
        QString text;
        int width;
        const char* starts;
        const char* ends;
    } cases[] = {
        {"room for all", text, width("Modem Firmware Rev.: 3.1"), "Modem Firmware Rev.: 3.1", ""},
        {"a little short", text, width("Modem Firmware Rev.: 3.1") - 1, "Modem Firmware", "\u2026: 3.1"},
        {"room for a little of the caption", text, width("Mo\u2026: 3.1"), "M", "\u2026: 3.1"},
        {"room for the value alone", text, width("3.1") + 1, "3.1", ""},
        {"not even the value", text, width("3.1") - 1, "", "\u2026"},
        {"a caption without a value", QStringLiteral("Serial Number: "), width("Serial N"), "Serial", "\u2026"},
        {"no caption", QStringLiteral("1.4"), width("1.4"), "1.4", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString shown = StatusPanel::Shown(c.text, metrics, c.width);
        EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.starts))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QString::fromUtf8(c.ends))) << shown.toStdString();
        EXPECT_LE(metrics.horizontalAdvance(shown), c.width) << shown.toStdString();
    }
}

// Resting the pointer on a toolbar button leaves the five panels as they are.
TEST_F(ProgramFixture, AToolbarButtonsDescriptionDoesNotCoverThePanels)
{
    Play("default");
    ASSERT_TRUE(Load());
    form->show();
    ASSERT_TRUE(ReadModem());
    for (QAction* action : Ui().Toolbar1->actions()) {
        SCOPED_TRACE(action->objectName().toStdString());
        ASSERT_FALSE(action->statusTip().isEmpty()) << "each button keeps its description";
        action->showStatusText(Ui().Toolbar1->widgetForAction(action));
        QApplication::processEvents();
        // The status tip would normally replace the panels with a temporary message; here the
        // message stays empty and all five panels stay visible.
        EXPECT_TRUE(form->statusBar()->currentMessage().isEmpty());
        for (int i = 1; i <= 5; ++i) EXPECT_TRUE(Ui().StatusBar1[i]->isVisible()) << "panel " << i;
    }
}

// Test names may hold only letters, digits and underscores, so the hyphens in profile names become
// underscores.
std::string profileName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

// Both suites run over the same list of profiles read from the folder.
INSTANTIATE_TEST_SUITE_P(Profiles, StatusBarTest, ::testing::ValuesIn(everyProfile()), profileName);
INSTANTIATE_TEST_SUITE_P(Profiles, NetbookStatusBarTest, ::testing::ValuesIn(everyProfile()), profileName);
