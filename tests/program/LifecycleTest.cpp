// The main window's load, its menus and toolbar, the user settings it restores
// and writes, the ways out, and the recent-file list.
#include "AsNobody.h"
#include "ProgramFixture.h"
#include "UserSettings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <optional>
#include <unistd.h>

namespace {

// A failing case is told by its name.
template <typename Case>
    requires requires(const Case& c) { c.name; }
// Every parameter struct in this file has a name, which gtest prints for a failing case in place
// of its bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// The keys a confirmed quit writes; a test checks each is null where nothing may have been
// written.
const QStringList SixKeys = {"CommPort", "InitDir", "FileName1", "FileName2", "FileName3", "FileName4"};

class LifecycleTest : public ProgramFixture {
protected:
    // Finds an action by object name; null if the form has none by that name.
    QAction* Action(const QString& name) const { return form->findChild<QAction*>(name); }
    QMenu* FileMenu() const { return form->findChild<QMenu*>(QStringLiteral("Menu_File")); }

    // The File menu as the user sees it: each visible item's caption, "-" for a separator.
    QStringList VisibleFileMenu() const
    {
        // Hidden actions are skipped, so free recent-file slots and their hidden separator do not
        // show.
        QStringList items;
        for (QAction* a : FileMenu()->actions())
            if (a->isVisible()) items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return items;
    }
};

TEST_F(LifecycleTest, TheWindowLoadsWithItsEditorsOffAndTheDefaultModemRow)
{
    ASSERT_TRUE(Load());
    EXPECT_TRUE(prompt.Boxes().isEmpty());
    EXPECT_FALSE(form->Editor().Busy());
    EXPECT_FALSE(form->Editor().VellModem1.Working());
    // Each of these editors starts disabled after Load.
    for (const char* name : {"TransFreq", "RXFreq", "PTTTime", "TXDelay", "RSSI", "ACharDef1", "APackDef1",
                             "AHandXON", "BCharDef1", "EnablePortB", "SIDON", "SupOff", "CPTTData", "WriteTxOn",
                             "TXFreqAdjust", "AutoRSSI", "PowAdjust", "DXLabel", "TransFrame", "Reciever"}) {
        SCOPED_TRACE(name);
        QWidget* w = Find<QWidget>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->isEnabled());
    }
    // Each label's text right after Load, with no modem read.
    const std::pair<const char*, const char*> labels[] = {
        {"DXLabel", "Modem is Half Duplex"},      {"DiagLabel", "Diagnostic Disabled"},
        {"TXRadioType", "TX Radio Type: None"},   {"RXRadioTYpe", "RX Radio Type: None"},
        {"TXSerial", "------"},                   {"RXSerial", "------"},
        {"ADefLabel1", "9600,N,8,1"},             {"ADefLabel2", "4800,N,8,1"},
        {"BDefLabel1", "9600,N,8,1"},             {"BDefLabel2", "4800,N,8,1"},
        {"APackDefLabel1", "Timer Ends Frame"},   {"APackDefLabel2", "CR Ends Frame"},
        {"BPackDefLabel1", "Timer Ends Frame"},   {"BPackDefLabel2", "CR Ends Frame"},
    };
    for (const auto& [name, text] : labels) EXPECT_EQ(Find<QLabel>(QString::fromLatin1(name))->text(), text) << name;
    // 11910 x 8970 twips at 15 twips a pixel, and no resizing.
    EXPECT_EQ(form->size(), QSize(794, 598));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    // Loading reads the settings and writes none.
    for (const QString& key : SixKeys) EXPECT_TRUE(StartUp(key).isNull()) << key.toStdString();
}

TEST_F(LifecycleTest, MenusAndToolbarCarryTheirCaptionsKeysAndTips)
{
    ASSERT_TRUE(Load());
    const struct {
        const char* name;
        const char* caption;
        const char* shortcut;
    } items[] = {
        {"Menu_Open", "&Open File", "Ctrl+O"}, {"Menu_Save", "&Save File", "Ctrl+S"},
        {"Menu_Print", "&Print", "Ctrl+P"},    {"Menu_Quit", "E&xit", "Ctrl+X"},
        {"Menu_Read", "&Read Radio", "Ctrl+R"}, {"Menu_Write", "&Write Radio", "Ctrl+W"},
        {"Menu_Wizard", "&Start Wizard", "Ctrl+I"}, {"Menu_About", "&About", "Ctrl+A"},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.name);
        QAction* a = Action(QString::fromLatin1(item.name));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), item.caption);
        // The shortcut text is parsed into a key sequence so the comparison does not depend on how
        // it is spelled.
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut)));
    }
    QStringList menus;
    // The top-level menus by caption, in their order on the bar.
    for (QAction* a : form->menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Radio", "&Wizard", "&Comm Ports", "&Help"}));

    const struct {
        const char* key;
        const char* caption;
        QStringList texts;
        bool enabledAtLoad;
    } buttons[] = {
        {"TOpen", "Open", {"Open Old Setting"}, true},
        {"TSave", "Save", {"Save Settings"}, false},
        {"TRRadio", "Read Radio", {"Read Setting From Radio"}, true},
        {"TWizard", "Wizard", {"Orvane Setup Wizard", "Default Template"}, false},
        {"TWRadio", "Write Radio", {"Write Setting To Radio"}, false},
        {"TPrint", "Print", {"Print Current Setting"}, false},
        {"TQuit", "Quit", {"Quit Program", "Exit Program"}, true},
    };
    QStringList order;
    for (QAction* a : Ui().Toolbar1->actions()) order << a->objectName();
    // Toolbar actions in order, by object name.
    EXPECT_EQ(order, (QStringList{"TOpen", "TSave", "TRRadio", "TWizard", "TWRadio", "TPrint", "TQuit"}));
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.key);
        QAction* a = Ui().Toolbar1->findChild<QAction*>(QString::fromLatin1(b.key));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), b.caption);
        EXPECT_EQ(a->isEnabled(), b.enabledAtLoad);
        // Tool tip and status tip are compared as a sorted set with duplicates removed, so one
        // text in both or two different texts in either order pass; TQuit must show "Quit Program"
        // and "Exit Program".
        QStringList shown{a->toolTip(), a->statusTip()};
        shown.removeDuplicates();
        shown.sort();
        QStringList expected = b.texts;
        expected.sort();
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(LifecycleTest, MaximisingIsUndoneAndMinimisingIsAllowed)
{
    ASSERT_TRUE(Load());
    form->show();
    // The designed size is the outer one, frame included.
    EXPECT_EQ(form->frameGeometry().size(), QSize(794, 598));
    form->setWindowState(Qt::WindowMaximized);
    // The maximise is undone at once: the state loses Maximized and the outer size stays 794 x
    // 598.
    EXPECT_FALSE(form->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(form->frameGeometry().size(), QSize(794, 598));
    form->setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(form->windowState() & Qt::WindowMinimized);
    form->setWindowState(Qt::WindowNoState);
    // A resize is refused in the same way; the outer size stays the designed one.
    form->resize(1000, 900);
    EXPECT_EQ(form->frameGeometry().size(), QSize(794, 598));
}

struct RestoreCase {
    const char* name;
    // std::nullopt: the key is not saved at all.
    std::optional<QString> saved;
    // Whether a terminal is attached on port 2 for the probe to find.
    bool portFound;
    // The port the program should end up on.
    int port;
};

class SavedPortTest : public LifecycleTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(SavedPortTest, TheSavedPortIsAppliedWhenItIsANumberFrom1To16)
{
    const RestoreCase& c = GetParam();
    if (c.saved) SaveStartUp(QStringLiteral("CommPort"), *c.saved);
    // Only port 2 is attached, so port 2 is the one the probe finds.
    if (c.portFound) AttachTerminal(2);
    ASSERT_TRUE(Load());
    EXPECT_EQ(form->Editor().VellModem1.CommPort(), c.port);
    // Of the 16 port items, only the applied port's is checked.
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(Ui().Menu_Comm[i]->isChecked(), i == c.port) << i;
    EXPECT_EQ(Ui().Menu_Comm[2]->isVisible(), c.portFound);
    // Item 0 shows only when the probe found no port at all.
    EXPECT_EQ(Ui().Menu_Comm[0]->isVisible(), !c.portFound);
    EXPECT_TRUE(prompt.Boxes().isEmpty());
}

// A saved number from 1 to 16 is applied even when the probe did not find it, as "5" gives 5;
// anything else, and any saved port when no port exists at all, falls back to 1.
INSTANTIATE_TEST_SUITE_P(Saved, SavedPortTest,
                         ::testing::Values(RestoreCase{"Absent", std::nullopt, true, 1},
                                           RestoreCase{"FoundPort", QStringLiteral("2"), true, 2},
                                           RestoreCase{"PortNotFoundByTheProbe", QStringLiteral("5"), true, 5},
                                           RestoreCase{"Sixteen", QStringLiteral("16"), true, 16},
                                           RestoreCase{"Zero", QStringLiteral("0"), true, 1},
                                           RestoreCase{"Seventeen", QStringLiteral("17"), true, 1},
                                           RestoreCase{"Negative", QStringLiteral("-3"), true, 1},
                                           RestoreCase{"Huge", QStringLiteral("99999"), true, 1},
                                           RestoreCase{"Letters", QStringLiteral("abc"), true, 1},
                                           RestoreCase{"Empty", QString(), true, 1},
                                           RestoreCase{"NoPortAtAll", QStringLiteral("5"), false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, SettingsAreRestoredAtLoad)
{
    AttachTerminal(9);
    SaveStartUp(QStringLiteral("CommPort"), QStringLiteral("9"));
    SaveStartUp(QStringLiteral("InitDir"), QStringLiteral("/home/tech/configs"));
    SaveStartUp(QStringLiteral("FileName1"), QStringLiteral("/home/tech/configs/north"));
    SaveStartUp(QStringLiteral("FileName2"), QStringLiteral("/home/tech/configs/south"));
    SaveStartUp(QStringLiteral("FileName3"), QStringLiteral("/home/tech/old/east"));
    // A slot holding "1" counts as free, so only three recent files show in the menu.
    SaveStartUp(QStringLiteral("FileName4"), QStringLiteral("1"));
    ASSERT_TRUE(Load());
    EXPECT_EQ(form->Editor().VellModem1.CommPort(), 9);
    EXPECT_EQ(form->GetInitDir(), "/home/tech/configs");
    EXPECT_EQ(form->RecentFile(1), "/home/tech/configs/north");
    EXPECT_EQ(form->RecentFile(2), "/home/tech/configs/south");
    EXPECT_EQ(form->RecentFile(3), "/home/tech/old/east");
    EXPECT_EQ(form->RecentFile(4), "1");
    // Each recent file shows as its number and the last part of its path, as "&1. north".
    EXPECT_EQ(VisibleFileMenu(), (QStringList{"&Open File", "&Save File", "-", "&Print", "-", "E&xit", "-",
                                              "&1. north", "&2. south", "&3. east"}));
}

enum class Way { MenuQuit, ToolbarQuit, CloseWindow, ToolbarKey };

struct QuitCase {
    const char* name;
    Way way;
    MsgResult answer;
};

class QuitTest : public LifecycleTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitTest, TheSixKeysAreWrittenOnAConfirmedQuitOnly)
{
    const QuitCase& c = GetParam();
    // InitDir is saved before Load, so after a cancelled quit it is the one key that is not null.
    SaveStartUp(QStringLiteral("InitDir"), QStringLiteral("/srv/configs"));
    ASSERT_TRUE(Load());
    form->show();
    // Changes made in this session: port 4, two recent files and an open port.
    form->Menu_Comm_Click(4);
    form->AddOldFileList(QStringLiteral("/srv/configs/site-a"));
    form->AddOldFileList(QStringLiteral("/srv/configs/site-b"));
    form->Editor().VellModem1.setPortOpen(true);
    // The answer the quit question is given.
    prompt.Answer(c.answer);

    // Four routes to the same single quit question.
    switch (c.way) {
    case Way::MenuQuit: Action(QStringLiteral("Menu_Quit"))->trigger(); break;
    case Way::ToolbarQuit: Ui().Toolbar1->findChild<QAction*>(QStringLiteral("TQuit"))->trigger(); break;
    case Way::CloseWindow: form->close(); break;
    case Way::ToolbarKey: form->Toolbar1_ButtonClick(QStringLiteral("TQuit")); break;
    }

    ASSERT_EQ(prompt.Boxes().size(), 1);
    EXPECT_EQ(prompt.Boxes()[0].Text, "Are you sure you want to exit program?");
    EXPECT_EQ(prompt.Boxes()[0].Title, "Quit Halvex Programmer");
    EXPECT_EQ(prompt.Boxes()[0].Buttons, MsgButtons::OKCancel);
    // The box is asked cautiously, so Enter gives Cancel.
    EXPECT_TRUE(prompt.Boxes()[0].Cautious) << "Enter answers Cancel";
    if (c.answer == MsgResult::OK) {
        // A confirmed quit ends with code 0 and closes the port.
        EXPECT_EQ(ends, QList<int>{0});
        EXPECT_FALSE(form->Editor().VellModem1.PortOpen());
        EXPECT_EQ(StartUp(QStringLiteral("CommPort")), "4");
        EXPECT_EQ(StartUp(QStringLiteral("InitDir")), "/srv/configs");
        // FileName1 is the file added last; the two free slots are written as "1".
        EXPECT_EQ(StartUp(QStringLiteral("FileName1")), "/srv/configs/site-b");
        EXPECT_EQ(StartUp(QStringLiteral("FileName2")), "/srv/configs/site-a");
        EXPECT_EQ(StartUp(QStringLiteral("FileName3")), "1");
        EXPECT_EQ(StartUp(QStringLiteral("FileName4")), "1");
    } else {
        // After Cancel nothing ends, the window stays, the port stays open and no key is written.
        EXPECT_TRUE(ends.isEmpty());
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->Editor().VellModem1.PortOpen());
        for (const QString& key : SixKeys) {
            if (key == "InitDir") continue;
            EXPECT_TRUE(StartUp(key).isNull()) << key.toStdString();
        }
        // A second, confirmed quit still works.
        prompt.Answer(MsgResult::OK);
        // A confirmed quit after a cancelled one still ends and writes the settings.
        form->Menu_Quit_Click();
        EXPECT_EQ(ends, QList<int>{0});
        EXPECT_EQ(StartUp(QStringLiteral("CommPort")), "4");
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, QuitTest,
                         ::testing::Values(QuitCase{"MenuOK", Way::MenuQuit, MsgResult::OK},
                                           QuitCase{"MenuCancel", Way::MenuQuit, MsgResult::Cancel},
                                           QuitCase{"ToolbarOK", Way::ToolbarQuit, MsgResult::OK},
                                           QuitCase{"ToolbarCancel", Way::ToolbarQuit, MsgResult::Cancel},
                                           QuitCase{"ButtonKeyOK", Way::ToolbarKey, MsgResult::OK},
                                           QuitCase{"ButtonKeyCancel", Way::ToolbarKey, MsgResult::Cancel},
                                           QuitCase{"CloseOK", Way::CloseWindow, MsgResult::OK},
                                           QuitCase{"CloseCancel", Way::CloseWindow, MsgResult::Cancel}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// Points the user's settings at another config folder while it lives, as XDG_CONFIG_HOME would.
class ConfigHome {
public:
    // before_ is taken two levels up from the settings file, since the file sits in a per-program
    // folder under the path setPath takes; the destructor puts that path back.
    explicit ConfigHome(const QString& path)
        : before_(QFileInfo(QFileInfo(UserSettings::FileName()).path()).path())
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
    }
    ~ConfigHome() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, before_); }
    // Not copyable, so the path is put back exactly once.
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;

private:
    QString before_;
};

// Gives the whole tree to the user AsNobody names; symbolic links are changed as entries and never
// followed into, and the result is true only if every change succeeded.
bool chownTree(const QString& path)
{
    bool done = ::chown(QFile::encodeName(path).constData(), AsNobody::User, AsNobody::Group) == 0;
    for (const QFileInfo& entry : QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        done &= entry.isDir() && !entry.isSymLink() ? chownTree(entry.filePath())
                                                    : ::chown(QFile::encodeName(entry.filePath()).constData(),
                                                              AsNobody::User, AsNobody::Group) == 0;
    return done;
}

struct UnwritableCase {
    const char* name;
    // Sets up the config folder "home" inside root; returns what XDG_CONFIG_HOME names.
    std::function<QString(const QString& root)> prepare;
    // Mode bits stop only a user that is not root: the quit then runs as "nobody".
    bool byMode;
};

}  // namespace

TEST_F(LifecycleTest, SettingsThatCannotBeWrittenAtQuitAreReportedAndTheProgramStillEnds)
{
    // The settings file's path below the config folder, checked against what UserSettings names.
    const QString conf = QStringLiteral("/ZenvoProgrammer/ZenvoProgrammer.conf");
    // Writes a small valid settings file, so the case differs only in where it can be written.
    auto writeFile = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("[StartUp]\nCommPort=2\n") > 0;
    };
    const UnwritableCase cases[] = {
        {"the config folder is a file",
         [&](const QString& root) {
             const QString home = root + QStringLiteral("/home");
             EXPECT_TRUE(writeFile(home));
             return home;
         },
         false},
        {"the settings file is a folder",
         [&](const QString& root) {
             const QString home = root + QStringLiteral("/home");
             // A folder stands where the settings file belongs.
             EXPECT_TRUE(QDir().mkpath(home + conf));
             return home;
         },
         false},
        {"a read-only settings file",
         [&](const QString& root) {
             const QString home = root + QStringLiteral("/home");
             EXPECT_TRUE(QDir().mkpath(home + QStringLiteral("/ZenvoProgrammer")));
             EXPECT_TRUE(writeFile(home + conf));
             // The settings file exists but no one may write it.
             EXPECT_TRUE(QFile::setPermissions(home + conf, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
             return home;
         },
         true},
        {"a read-only settings folder",
         [&](const QString& root) {
             const QString home = root + QStringLiteral("/home");
             EXPECT_TRUE(QDir().mkpath(home + QStringLiteral("/ZenvoProgrammer")));
             EXPECT_TRUE(writeFile(home + conf));
             // The folder holding the settings file can be read and entered but not written, so
             // the file cannot be replaced.
             EXPECT_TRUE(QFile::setPermissions(home + QStringLiteral("/ZenvoProgrammer"),
                                               QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
             return home;
         },
         true},
        {"a read-only config folder without settings",
         [&](const QString& root) {
             const QString home = root + QStringLiteral("/home");
             EXPECT_TRUE(QDir().mkpath(home));
             // No settings file yet, and the config folder cannot take one.
             EXPECT_TRUE(QFile::setPermissions(home, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                         QFile::ExeOther));
             return home;
         },
         true},
    };
    for (const UnwritableCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no ends and no boxes left from the one before.
        ends.clear();
        prompt.Clear();
        ASSERT_TRUE(Load());
        form->Menu_Comm_Click(4);
        form->AddOldFileList(QStringLiteral("/srv/configs/site-a"));

        QTemporaryDir root;
        // root is readable and enterable by others, so the nobody user can reach home in it.
        ASSERT_TRUE(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                           QFile::ReadOther | QFile::ExeOther));
        const QString home = c.prepare(root.path());
        // Lives until the end of the iteration, so each case's path is put back before the next.
        ConfigHome moved(home);
        const QString file = UserSettings::FileName();
        ASSERT_EQ(file, home + conf);
        const bool asRoot = ::geteuid() == 0;
        // The superuser ignores mode bits, so as root the tree goes to the nobody user and the
        // quit runs as that user.
        if (c.byMode && asRoot) {
            ASSERT_TRUE(chownTree(home));
        }
        prompt.Answer(MsgResult::OK);
        {
            std::optional<AsNobody> nobody;
            if (c.byMode) nobody.emplace();
            // AsNobody is active exactly when the case needs mode bits and the test runs as root.
            ASSERT_EQ(c.byMode && nobody->Active(), c.byMode && asRoot);
            form->Menu_Quit_Click();
        }

        EXPECT_EQ(ends, QList<int>{0}) << "the program ends as before";
        // Two boxes: the quit question, then the error for the write that failed.
        ASSERT_EQ(prompt.Boxes().size(), 2) << prompt.Texts().join('|').toStdString();
        const auto& box = prompt.Boxes()[1];
        EXPECT_EQ(box.Title, QStringLiteral("Error Occured"));
        EXPECT_EQ(box.Icon, MsgIcon::Critical);
        EXPECT_EQ(box.Buttons, MsgButtons::OK);
        // The error names the file and what was lost: port, folder and recent files.
        EXPECT_EQ(box.Text, QStringLiteral("The settings could not be written to the file '%1': the serial port, the "
                                           "folder and the recent files of this session were not saved.")
                                .arg(file));
        // Write access comes back so the temporary folder can be removed.
        QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(home + QStringLiteral("/ZenvoProgrammer"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

TEST_F(LifecycleTest, AWindowDestroyedWithoutAQuitWritesNothing)
{
    ASSERT_TRUE(Load());
    form->Menu_Comm_Click(3);
    form->AddOldFileList(QStringLiteral("/srv/configs/site-a"));
    // Destroying the form without a quit writes no key and ends nothing.
    form.reset();
    for (const QString& key : SixKeys) EXPECT_TRUE(StartUp(key).isNull()) << key.toStdString();
    EXPECT_TRUE(ends.isEmpty());
}

struct RecentCase {
    const char* name;
    // FileName1 to FileName4 as saved; empty: not saved.
    QStringList saved;
    // Paths given to AddOldFileList after Load, in order.
    QStringList added;
    // RecentFile(1) to RecentFile(4) after that.
    QStringList entries;
    // The File menu after "E&xit".
    QStringList tail;
};

class RecentFilesTest : public LifecycleTest, public ::testing::WithParamInterface<RecentCase> {};

TEST_P(RecentFilesTest, TheListAndItsMenuItems)
{
    const RecentCase& c = GetParam();
    // Saved in order as FileName1, FileName2 and on, before Load reads them.
    for (int i = 0; i < c.saved.size(); ++i) SaveStartUp(QStringLiteral("FileName%1").arg(i + 1), c.saved[i]);
    ASSERT_TRUE(Load());
    for (const QString& path : c.added) form->AddOldFileList(path);
    QStringList entries;
    // A free slot reads "1".
    for (int i = 1; i <= 4; ++i) entries << form->RecentFile(i);
    EXPECT_EQ(entries, c.entries);
    const QStringList menu = VisibleFileMenu();
    const QStringList head{"&Open File", "&Save File", "-", "&Print", "-", "E&xit"};
    ASSERT_GE(menu.size(), head.size());
    EXPECT_EQ(menu.mid(0, head.size()), head);
    // What follows "E&xit": a separator, then one item for each slot in use.
    EXPECT_EQ(menu.mid(head.size()), c.tail);
}

// A path added again moves to the top with no copy: a, b, c gives c, b, a, and a again gives a, c,
// b. A fifth path pushes the oldest out. Items keep their slot's number across gaps, as "&3. c",
// and the separator shows only when slot 1 is in use. Empty and blank saved entries read back as
// "1". Every "&" in a name is doubled in its caption.
INSTANTIATE_TEST_SUITE_P(
    Lists, RecentFilesTest,
    ::testing::Values(
        RecentCase{"NoneSaved", {}, {}, {"1", "1", "1", "1"}, {}},
        RecentCase{"OnePath", {}, {"/srv/a/north"}, {"/srv/a/north", "1", "1", "1"}, {"-", "&1. north"}},
        RecentCase{"SamePathTwice",
                   {},
                   {"/srv/a/north", "/srv/a/north"},
                   {"/srv/a/north", "1", "1", "1"},
                   {"-", "&1. north"}},
        RecentCase{"OlderEntryMovesToTop",
                   {},
                   {"/srv/a", "/srv/b", "/srv/c", "/srv/a"},
                   {"/srv/a", "/srv/c", "/srv/b", "1"},
                   {"-", "&1. a", "&2. c", "&3. b"}},
        RecentCase{"OldestOfFourMovesToTop",
                   {},
                   {"/srv/a", "/srv/b", "/srv/c", "/srv/d", "/srv/a"},
                   {"/srv/a", "/srv/d", "/srv/c", "/srv/b"},
                   {"-", "&1. a", "&2. d", "&3. c", "&4. b"}},
        RecentCase{"MiddleEntryMovesToTop",
                   {},
                   {"/srv/a", "/srv/b", "/srv/c", "/srv/d", "/srv/c"},
                   {"/srv/c", "/srv/d", "/srv/b", "/srv/a"},
                   {"-", "&1. c", "&2. d", "&3. b", "&4. a"}},
        RecentCase{"CaseDifferentPathsAreTwoEntries",
                   {},
                   {"/srv/Site", "/srv/site"},
                   {"/srv/site", "/srv/Site", "1", "1"},
                   {"-", "&1. site", "&2. Site"}},
        RecentCase{"FifthPathDropsTheOldest",
                   {},
                   {"/srv/a", "/srv/b", "/srv/c", "/srv/d", "/srv/e"},
                   {"/srv/e", "/srv/d", "/srv/c", "/srv/b"},
                   {"-", "&1. e", "&2. d", "&3. c", "&4. b"}},
        // "&&" shows one "&": the name stands as it is, with no access key of its own.
        RecentCase{"AnAmpersandInANameIsShownAsItIs",
                   {},
                   {"/srv/a&b", "/srv/R&&D"},
                   {"/srv/R&&D", "/srv/a&b", "1", "1"},
                   {"-", "&1. R&&&&D", "&2. a&&b"}},
        RecentCase{"SavedListGainsAPath",
                   {"/srv/a", "/srv/b", "/srv/c", "/srv/d"},
                   {"/srv/x/y.z/new"},
                   {"/srv/x/y.z/new", "/srv/a", "/srv/b", "/srv/c"},
                   {"-", "&1. new", "&2. a", "&3. b", "&4. c"}},
        RecentCase{"GapsInTheSavedList",
                   {"/srv/a", "1", "/srv/c", "1"},
                   {},
                   {"/srv/a", "1", "/srv/c", "1"},
                   {"-", "&1. a", "&3. c"}},
        RecentCase{"SeparatorFollowsTheFirstEntryAlone",
                   {"1", "/srv/b", "1", "/srv/d"},
                   {},
                   {"1", "/srv/b", "1", "/srv/d"},
                   {"&2. b", "&4. d"}},
        RecentCase{"EmptiedEntriesAreUnused",
                   {"/srv/a", "", "/srv/c", ""},
                   {},
                   {"/srv/a", "1", "/srv/c", "1"},
                   {"-", "&1. a", "&3. c"}},
        RecentCase{"AnEmptiedFirstEntryHasNoSeparator",
                   {"", "/srv/b", " ", "1"},
                   {},
                   {"1", "/srv/b", "1", "1"},
                   {"&2. b"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
