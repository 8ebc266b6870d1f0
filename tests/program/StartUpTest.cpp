// Start-up: the splash time, the regulatory warning and its way out, and the
// database checks that end the program.
#include "DatabaseFolder.h"
#include "GeneralFunc.h"
#include "ProgramFixture.h"
#include "SlowLoadPort.h"
#include "StartModule.h"
#include "Warn_Form.h"
#include "WindowWatch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A failing case is told by its name.
template <typename Case>
    requires requires(const Case& c) { c.name; }
// Google Test finds this PrintTo by argument-dependent lookup in this namespace, so a failing case
// of any struct with a name member prints that name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// The quit question that leaving the warning any way but Accept must raise, compared exactly with
// its title.
const QString QuitText = QStringLiteral("Are you sure you want to exit program?");
const QString QuitTitle = QStringLiteral("Quit Halvex Programmer");
// The title of the database error boxes, which carries the version, unlike the main window's
// title.
const QString AppTitle = QStringLiteral("Halvex Programmer V3.4.5");

// The warning as the user must read it, put together here piece by piece.
QString expectedWarning()
{
    // Lines are split by CRLF; the warning box shows each CRLF as one line break.
    const QString crlf = QStringLiteral("\r\n");
    const QStringList paragraphs = {
        QStringLiteral("Improper use of this software may cause the radio product to operate ") +
            QStringLiteral("in a configuration which contravenes the laws, statutes and ") +
            QStringLiteral("regulations of the communications governing authority."),
        QStringLiteral("Setting of Transmitter Frequencies, Transmitter Output Power levels ") +
            QStringLiteral("and any other variable which may cause the radio to cause interference ") +
            QStringLiteral("to other users is considered by most Communications Authorities as a ") +
            QStringLiteral("serious offence, and must be avoided at all times."),
        QStringLiteral("This software is an AID to alignment and configuration but is NOT a ") +
            QStringLiteral("qualified measuring instrument, and must not be used as such."),
        QStringLiteral("All changes to the radio effected by this software MUST be confirmed ") +
            QStringLiteral("as correct and legal by fully calibrated test equipment operated by ") +
            QStringLiteral("qualified technical personnel as mandated by the local authorities."),
        QStringLiteral("Further use of this software constitutes an acceptance of the above ") +
            QStringLiteral("warning and the agreement by the operator of full and complete ") +
            QStringLiteral("responsibility for installation and operation of the connected radio ") +
            QStringLiteral("unit in accordance with the appropriate laws."),
    };
    // The leading CRLF leaves the first line empty. With one CRLF before the banner, two after it
    // and two between each of the five paragraphs there are 11 breaks, so 12 blocks.
    return crlf + QStringLiteral("                        **** Warning Warning Warning ****") + crlf + crlf +
           paragraphs.join(crlf + crlf);
}

class StartUpTest : public ProgramFixture {
protected:
    // The whole start-up; the watch's hook answers the warning.
    MainForm* RunMain(double random = 0.0)
    {
        // Main runs against the fixture's seams, and every draw returns the given value; 0.0 keeps
        // Accept left of Close.
        return StartModule::Main(seams, [random] { return random; });
    }
};

// One load time with the splash timing it must produce.
struct SplashCase {
    const char* name;
    // Fake milliseconds the slowed port adds to the load.
    int loadMs;
    // When the splash goes, counted from when it came up (an event pass moves the
    // fake clock by 1 ms).
    int64_t hiddenAfterMs;
    // Event passes from the splash coming up to it going; -1: not checked.
    int eventPasses;
};

class SplashTimingTest : public StartUpTest, public ::testing::WithParamInterface<SplashCase> {};

// Loads under 3000 ms give exactly 3000; a load of 3000 ms or more ends the splash on the next
// event pass, 1 ms later on the fake clock, so 4000 gives 4001.
TEST_P(SplashTimingTest, TheSplashStaysForThreeSecondsOrUntilTheFirstEventPassAfterALongerLoad)
{
    const SplashCase& c = GetParam();
    // The slowed port wraps the fixture's port and clock; seams.port points at this local object,
    // so it must outlive RunMain.
    SlowLoadPort slowPort(port, clock, c.loadMs);
    seams.port = &slowPort;
    WindowWatch splash(clock, QStringLiteral("Splash"));
    WindowWatch warning(clock, QStringLiteral("Warn_Form"));
    // Starts true, so the check below also fails if the warning's hook never runs.
    bool splashUpAtWarning = true;
    warning.OnShown = [&](QWidget* window) {
        splashUpAtWarning = !splash.Hidden().Seen;
        // Accept is pressed from inside the hook; otherwise the modal warning would wait and Main
        // would never return.
        window->findChild<QPushButton*>(QStringLiteral("AcceptButon"))->click();
    };

    // form takes ownership of the returned main window.
    form.reset(RunMain());

    ASSERT_TRUE(form);
    ASSERT_TRUE(splash.Shown().Seen);
    ASSERT_TRUE(splash.Hidden().Seen);
    EXPECT_EQ(splash.Hidden().AtMs - splash.Shown().AtMs, c.hiddenAfterMs);
    if (c.eventPasses >= 0) {
        EXPECT_EQ(splash.Hidden().EventPasses - splash.Shown().EventPasses, c.eventPasses);
    }
    EXPECT_FALSE(splashUpAtWarning);
    EXPECT_TRUE(warning.Shown().Seen);
    // The warning comes up only once the splash has gone.
    EXPECT_GE(warning.Shown().AtMs, splash.Hidden().AtMs);
    EXPECT_TRUE(form->isVisible());
    // The main window's title has no version, unlike the error boxes' AppTitle.
    EXPECT_EQ(form->windowTitle(), "Halvex Programmer");
    EXPECT_TRUE(ends.isEmpty());
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Loads, SplashTimingTest,
                         ::testing::Values(SplashCase{"Instant", 0, 3000, -1}, SplashCase{"Short", 1200, 3000, -1},
                                           SplashCase{"JustUnder", 2999, 3000, 1},
                                           SplashCase{"Exactly", 3000, 3001, 1},
                                           SplashCase{"Long", 4000, 4001, 1}, SplashCase{"VeryLong", 9500, 9501, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUpTest, TheWarningTextIsExact)
{
    ASSERT_TRUE(Load());
    EXPECT_EQ(Warn_Form::WarningText(), expectedWarning());
    // A no-op callback and a draw of 0.0 build the warning with its buttons in their designed
    // order.
    Warn_Form warning([] {}, [] { return 0.0; });
    EXPECT_EQ(warning.windowTitle(), "Warning");
    EXPECT_EQ(warning.AcceptButon->text(), "&Accept");
    EXPECT_EQ(warning.CloseButon->text(), "&Close");
    // The box shows each CRLF as one line break.
    QString shown = expectedWarning();
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(warning.Warning_Box->toPlainText(), shown);
    // Twelve blocks: the empty first line, the banner, then five paragraphs each after an empty
    // line.
    EXPECT_EQ(warning.Warning_Box->document()->blockCount(), 12);
    EXPECT_TRUE(warning.Warning_Box->isReadOnly());
}

struct OrderCase {
    const char* name;
    double random;
    bool swapped;
};

class WarningButtonOrderTest : public StartUpTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(WarningButtonOrderTest, ADrawAboveOneHalfSwapsTheButtons)
{
    ASSERT_TRUE(Load());
    // Counts draws, to show the constructor draws exactly once.
    int draws = 0;
    // The undrawn layout gives the reference positions for both buttons.
    Warn_Form plain([] {}, [&] { return 0.0; });
    const int acceptLeft = plain.AcceptButon->x();
    const int closeLeft = plain.CloseButon->x();
    ASSERT_LT(acceptLeft, closeLeft) << "Accept stands left of Close as designed";

    Warn_Form warning([] {}, [&] {
        ++draws;
        return GetParam().random;
    });
    EXPECT_EQ(draws, 1);
    // Swapping exchanges the two buttons' x positions exactly; 0.5 itself keeps the order, and
    // only draws above it swap.
    EXPECT_EQ(warning.AcceptButon->x(), GetParam().swapped ? closeLeft : acceptLeft);
    EXPECT_EQ(warning.CloseButon->x(), GetParam().swapped ? acceptLeft : closeLeft);
    EXPECT_EQ(warning.AcceptButon->y(), warning.CloseButon->y());
}

INSTANTIATE_TEST_SUITE_P(Draws, WarningButtonOrderTest,
                         ::testing::Values(OrderCase{"Zero", 0.0, false}, OrderCase{"Low", 0.3, false},
                                           OrderCase{"OneHalf", 0.5, false},
                                           OrderCase{"JustAboveOneHalf", 0.5000001, true},
                                           OrderCase{"High", 0.75, true}, OrderCase{"Highest", 0.9999, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The three ways the user can leave the warning without accepting.
enum class Leave { CloseButton, EscapeKey, CloseBox };

struct CloseCase {
    const char* name;
    Leave how;
    MsgResult answer;
};

class WarningCloseTest : public StartUpTest, public ::testing::WithParamInterface<CloseCase> {};

// Each way raises the same OK/Cancel question. OK ends the program with code 0 and writes CommPort
// and InitDir; Cancel leaves the main window shown.
TEST_P(WarningCloseTest, CloseAsksTheQuitQuestion)
{
    const CloseCase& c = GetParam();
    // Saved beforehand; it must survive either answer unchanged.
    SaveStartUp(QStringLiteral("FileName1"), QStringLiteral("/home/tech/site-a"));
    // The prompt answers the next box it is shown with this result.
    prompt.Answer(c.answer);
    WindowWatch warning(clock, QStringLiteral("Warn_Form"));
    warning.OnShown = [&](QWidget* window) {
        // The watch matches windows by the name Warn_Form, so the cast holds.
        auto* dialog = static_cast<Warn_Form*>(window);
        switch (c.how) {
        case Leave::CloseButton: dialog->CloseButon->click(); break;
        case Leave::EscapeKey: QTest::keyClick(dialog, Qt::Key_Escape); break;
        case Leave::CloseBox: dialog->close(); break;
        }
        // Whatever happened, the warning must be gone or the run would hang here.
        if (dialog->isVisible()) dialog->done(QDialog::Accepted);
    };

    // A draw of 0.9 swaps the buttons; the close button is clicked through its object, so the swap
    // does not change which button is pressed.
    MainForm* shown = RunMain(0.9);

    ASSERT_TRUE(warning.Hidden().Seen);
    ASSERT_EQ(prompt.Boxes().size(), 1);
    EXPECT_EQ(prompt.Boxes()[0].Text, QuitText);
    EXPECT_EQ(prompt.Boxes()[0].Title, QuitTitle);
    EXPECT_EQ(prompt.Boxes()[0].Buttons, MsgButtons::OKCancel);
    if (c.answer == MsgResult::OK) {
        EXPECT_EQ(shown, nullptr);
        EXPECT_EQ(ends, QList<int>{0});
        // OK leaves CommPort and InitDir at "1" on its way out.
        EXPECT_EQ(StartUp(QStringLiteral("CommPort")), "1");
        EXPECT_EQ(StartUp(QStringLiteral("InitDir")), "1");
    } else {
        form.reset(shown);
        ASSERT_TRUE(form);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(ends.isEmpty());
        // On Cancel nothing has written CommPort yet.
        EXPECT_TRUE(StartUp(QStringLiteral("CommPort")).isNull());
    }
    EXPECT_EQ(StartUp(QStringLiteral("FileName1")), "/home/tech/site-a");
}

INSTANTIATE_TEST_SUITE_P(Ways, WarningCloseTest,
                         ::testing::Values(CloseCase{"CloseThenOK", Leave::CloseButton, MsgResult::OK},
                                           CloseCase{"CloseThenCancel", Leave::CloseButton, MsgResult::Cancel},
                                           CloseCase{"EscapeThenOK", Leave::EscapeKey, MsgResult::OK},
                                           CloseCase{"EscapeThenCancel", Leave::EscapeKey, MsgResult::Cancel},
                                           CloseCase{"CloseBoxThenOK", Leave::CloseBox, MsgResult::OK},
                                           CloseCase{"CloseBoxThenCancel", Leave::CloseBox, MsgResult::Cancel}),
                         [](const auto& info) { return std::string(info.param.name); });

// The splash carries the program's title, without the version, so window lists name it as the
// program.
TEST_F(StartUpTest, TheSplashIsNamedAsTheProgramInWindowLists)
{
    WindowWatch splash(clock, QStringLiteral("Splash"));
    QString title;
    splash.OnShown = [&](QWidget* window) { title = window->windowTitle(); };
    WindowWatch warning(clock, QStringLiteral("Warn_Form"));
    warning.OnShown = [](QWidget* window) { static_cast<Warn_Form*>(window)->AcceptButon->click(); };
    form.reset(RunMain());
    ASSERT_TRUE(splash.Shown().Seen);
    EXPECT_EQ(title, "Halvex Programmer");
}

TEST_F(StartUpTest, AcceptShowsTheMainWindowWithoutAQuestion)
{
    WindowWatch warning(clock, QStringLiteral("Warn_Form"));
    warning.OnShown = [](QWidget* window) { static_cast<Warn_Form*>(window)->AcceptButon->click(); };
    // A draw of 0.1 keeps the order; Accept raises no question, and the editor's database is
    // Modem.mdb in the fixture's data folder.
    form.reset(RunMain(0.1));
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(prompt.Boxes().isEmpty());
    EXPECT_TRUE(ends.isEmpty());
    EXPECT_EQ(form->Editor().VellModem1.Database(), QDir(seams.dataDir).filePath("Modem.mdb"));
}

// The three ways the database can fail the load.
enum class Database { Version, Missing, NotADatabase };

struct DatabaseCase {
    const char* name;
    Database kind;
    int version;
};

class DatabaseCheckTest : public StartUpTest, public ::testing::WithParamInterface<DatabaseCase> {};

TEST_P(DatabaseCheckTest, AWrongOrMissingDatabaseEndsTheLoad)
{
    const DatabaseCase& c = GetParam();
    // A missing database starts from an empty folder; the other kinds start from a copy of
    // Modem.mdb.
    DatabaseFolder folder(c.kind == Database::Missing ? DatabaseFolder::Empty : DatabaseFolder::CopyOfModemMdb);
    if (c.kind == Database::Version)
        folder.Run({QStringLiteral("update Version set Version=%1").arg(c.version)});
    if (c.kind == Database::NotADatabase) {
        QFile file(folder.DatabasePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 4096 bytes of 'x' replace the file, so it exists but is not a database.
        file.write(QByteArray(4096, 'x'));
    }
    seams.dataDir = folder.Path();
    // CommPort is saved first to show that a failed load leaves the settings as they were.
    SaveStartUp(QStringLiteral("CommPort"), QStringLiteral("4"));

    EXPECT_FALSE(Load());

    // Missing and unreadable files name the database path; a version mismatch gives one fixed
    // sentence.
    const QString expected =
        c.kind == Database::Version
            ? QStringLiteral("Versions of Programmer and Database Files are not the same, Contact Orvane Sypheral")
        : c.kind == Database::Missing ? QStringLiteral("Could not find file '%1'.").arg(folder.DatabasePath())
                                      : QStringLiteral("Unrecognized database format '%1'.").arg(folder.DatabasePath());
    ASSERT_EQ(prompt.Boxes().size(), 1);
    EXPECT_EQ(prompt.Boxes()[0].Text, expected);
    EXPECT_EQ(prompt.Boxes()[0].Title, AppTitle);
    EXPECT_EQ(prompt.Boxes()[0].Buttons, MsgButtons::OK);
    ASSERT_EQ(ends.size(), 1);
    // A failed load ends with a nonzero code, unlike the 0 of an accepted quit.
    EXPECT_NE(ends[0], 0);
    // The check creates and deletes nothing: the folder holds the one database file, or nothing
    // when it was missing.
    EXPECT_EQ(QFileInfo::exists(folder.DatabasePath()), c.kind != Database::Missing);
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files).size(), c.kind == Database::Missing ? 0 : 1);
    EXPECT_EQ(StartUp(QStringLiteral("CommPort")), "4");
}

INSTANTIATE_TEST_SUITE_P(Databases, DatabaseCheckTest,
                         ::testing::Values(DatabaseCase{"Version2", Database::Version, 2},
                                           DatabaseCase{"Version4", Database::Version, 4},
                                           DatabaseCase{"Version0", Database::Version, 0},
                                           DatabaseCase{"Missing", Database::Missing, 0},
                                           DatabaseCase{"NotADatabase", Database::NotADatabase, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The version is checked while the splash is up and before the warning, so the error box appears
// over the splash and the warning never shows.
TEST_F(StartUpTest, AVersionMismatchEndsWithTheSplashUpAndNoWarning)
{
    DatabaseFolder folder;
    folder.Run({QStringLiteral("update Version set Version=2")});
    seams.dataDir = folder.Path();
    WindowWatch splash(clock, QStringLiteral("Splash"));
    WindowWatch warning(clock, QStringLiteral("Warn_Form"));
    warning.OnShown = [](QWidget* window) { static_cast<Warn_Form*>(window)->AcceptButon->click(); };
    bool splashUp = false;
    // Runs as each box is shown and records whether the splash window is visible at that moment.
    prompt.OnShow = [&](const QString&) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "Splash") splashUp = w->isVisible();
    };

    // Main returns no window when the load fails.
    EXPECT_EQ(RunMain(), nullptr);

    EXPECT_TRUE(splashUp);
    EXPECT_FALSE(warning.Shown().Seen);
    EXPECT_EQ(prompt.Texts(),
              QStringList{"Versions of Programmer and Database Files are not the same, Contact Orvane Sypheral"});
    ASSERT_EQ(ends.size(), 1);
    EXPECT_NE(ends[0], 0);
}

struct KeyCase {
    int key;
    bool kept;
};

// A key case prints its numeric code, since some codes are not printable characters.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << "key code " << c.key; }

class NumericKeyFilterTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NumericKeyFilterTest, DigitsPointMinusBackspaceAndEnterPass)
{
    const int key = GetParam().key;
    const int before = key;
    // A kept key comes back as itself and a dropped key as 0.
    EXPECT_EQ(NumericKeyFilter(key), GetParam().kept ? key : 0);
    EXPECT_EQ(key, before);
}

// Digits, '.', '-', backspace (8) and Enter (13) pass; signs, letters, other punctuation and the
// codes 10, 27, 127 and 0 are dropped.
INSTANTIATE_TEST_SUITE_P(Keys, NumericKeyFilterTest,
                         ::testing::Values(KeyCase{'0', true}, KeyCase{'5', true}, KeyCase{'9', true},
                                           KeyCase{'.', true}, KeyCase{'-', true}, KeyCase{8, true},
                                           KeyCase{13, true}, KeyCase{'+', false}, KeyCase{',', false},
                                           KeyCase{' ', false}, KeyCase{'a', false}, KeyCase{'Z', false},
                                           KeyCase{'e', false}, KeyCase{'/', false}, KeyCase{':', false},
                                           KeyCase{10, false}, KeyCase{27, false}, KeyCase{127, false},
                                           KeyCase{0, false}),
                         [](const auto& info) { return "Code" + std::to_string(info.param.key); });

}  // namespace
