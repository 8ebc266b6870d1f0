// The Comm Ports menu against real serial devices: pseudo-terminals that the
// user's "Ports" settings give port numbers.
#include "DevicePort.h"
#include "HeldTerminal.h"
#include "PortOpenMessage.h"
#include "ProgramFixture.h"
#include "RuntimeError.h"

#include <QAction>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// A failing case is told by its name.
template <typename Case>
    requires requires(const Case& c) { c.name; }
// Google Test finds this PrintTo by argument-dependent lookup, since the case structs share this
// namespace; the constraint limits it to types with a name member, so a failing row prints its
// name and not its raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class PortMenuTest : public ProgramFixture {
protected:
    // The control opens real devices, as in the program.
    PortMenuTest() { seams.port = nullptr; }

    QList<int> VisiblePorts() const
    {
        QList<int> shown;
        const MainControls ui = Ui();
        for (int i = 0; i <= 16; ++i)
            if (ui.Menu_Comm[i]->isVisible()) shown << i;
        return shown;
    }
    // Starts at 1 and reads only the checked state, so a hidden item still counts; with no port
    // open, item 1 stays checked while hidden and the result is {1}.
    QList<int> TickedPorts() const
    {
        QList<int> ticked;
        const MainControls ui = Ui();
        for (int i = 1; i <= 16; ++i)
            if (ui.Menu_Comm[i]->isChecked()) ticked << i;
        return ticked;
    }
};

// Each way the probe test prepares port 11's device; the switch in the test turns each one into a
// path.
enum class Device { Terminal, Missing, RegularFile, HeldElsewhere, Marked, LockFile, StaleLockFile };

struct ProbeCase {
    const char* name;
    Device device;
    // True when port 11 should be offered beside port 3.
    bool found;
    // How another program marks the device it holds (Device::Marked).
    HeldTerminal::Mark mark = HeldTerminal::Mark::None;
};

// The user's folder of serial tools' lock files.
void SetLockFolder(const QString& folder)
{
    // The same settings store that ProgramFixture's constructor clears and fills, so this value
    // lives only as long as the test.
    QSettings settings(QStringLiteral("ZenvoProgrammer"), QStringLiteral("ZenvoProgrammer"));
    settings.setValue(QStringLiteral("Ports/LockFolder"), folder);
}

// A lock file as serial tools write it: the owner's process id, right-aligned in ten places.
bool WriteLockFile(const QTemporaryDir& folder, const QString& device, long pid)
{
    // The name is "LCK.." followed by the device's last path part, so /dev/pts/4 gives LCK..4.
    QFile lock(folder.filePath(QStringLiteral("LCK..") + device.section(QLatin1Char('/'), -1)));
    // Exactly 11 bytes must go out: ten for the padded pid and one for the newline. For example,
    // pid 4321 becomes six blanks, "4321" and "\n"; a pid longer than ten digits is not cut and
    // counts as a failed write.
    return lock.open(QIODevice::WriteOnly) &&
           lock.write(QByteArray::number(qint64(pid)).rightJustified(10, ' ') + '\n') == 11;
}

class PortProbeTest : public PortMenuTest, public ::testing::WithParamInterface<ProbeCase> {};

// Port 3 is always a plain pseudo-terminal and acts as the control; only port 11's device varies.
// Whatever happens to 11, the choice stays at port 1 and no message box appears.
TEST_P(PortProbeTest, OnlyPortsThatOpenAreOffered)
{
    const ProbeCase& c = GetParam();
    // Port 3's device is checked in its menu text and, at the end, reopened to show that the probe
    // let it go.
    const QString first = AttachTerminal(3);
    QTemporaryDir dir;
    // Every row gets a fresh lock folder, so the only lock files the probe can meet are the ones
    // this test writes.
    SetLockFolder(dir.path());
    // Declared outside the switch so that the device stays open through Load.
    DevicePort holder;
    // Kept alive until the end so that the mark stays on the device while the menu is built.
    std::unique_ptr<HeldTerminal> marked;
    QString path;
    switch (c.device) {
    case Device::Terminal: path = AttachTerminal(11); break;
    // The path is never created.
    case Device::Missing: path = dir.filePath(QStringLiteral("ttyGone")); break;
    case Device::RegularFile: {
        path = dir.filePath(QStringLiteral("notatty"));
        // Opening for writing creates an empty ordinary file, which closes when the block ends.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        break;
    }
    case Device::HeldElsewhere:
        path = AttachTerminal(11);
        // Another DevicePort opens the terminal first, so the probe finds it already held by the
        // same kind of port.
        holder.SetDevicePath(path);
        holder.setPortOpen(true);
        ASSERT_TRUE(holder.PortOpen());
        break;
    case Device::Marked:
        // With Mark::None (the "OnlyOpenElsewhere" row), the terminal is open in another process
        // but unmarked, and it is still expected to be offered.
        marked = std::make_unique<HeldTerminal>(c.mark);
        ASSERT_TRUE(marked->IsValid());
        path = marked->Path();
        break;
    case Device::LockFile:
    case Device::StaleLockFile:
        path = AttachTerminal(11);
        // The LockFile row names a running process and the StaleLockFile row a pid with no
        // process; only the stale one is expected to be offered.
        ASSERT_TRUE(WriteLockFile(dir, path, c.device == Device::LockFile ? OtherRunningPid() : GonePid()));
        break;
    }
    // This replaces the fixture's nonexistent default for port 11 in every row, including the
    // missing and regular-file paths.
    MapPort(11, path);

    ASSERT_TRUE(Load());

    // Port 3 is always offered; port 11 is offered only when the row says it is found.
    EXPECT_EQ(VisiblePorts(), c.found ? (QList<int>{3, 11}) : (QList<int>{3}));
    const MainControls ui(*form);
    EXPECT_TRUE(ui.Menu_Comm[3]->text().startsWith("Com Port 3"));
    EXPECT_TRUE(ui.Menu_Comm[3]->text().contains(first)) << ui.Menu_Comm[3]->text().toStdString();
    EXPECT_TRUE(ui.Menu_Comm[11]->text().startsWith("Com Port 11"));
    // Port 11's item names its path even when the item is hidden.
    EXPECT_TRUE(ui.Menu_Comm[11]->text().contains(path));
    // The probe does not change the selection: the tick and the control's port stay at 1 in every
    // row.
    EXPECT_EQ(TickedPorts(), QList<int>{1});
    EXPECT_EQ(form->Editor().VellModem1.CommPort(), 1);
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << "a port that does not open is only left out";
    // The probe leaves every device free.
    DevicePort again;
    // If the probe had left the device open, setPortOpen would throw RuntimeError here and fail
    // the test.
    again.SetDevicePath(first);
    again.setPortOpen(true);
    EXPECT_TRUE(again.PortOpen());
}

// The name lambda makes each row's name the test's suffix, so names must stay valid identifiers.
INSTANTIATE_TEST_SUITE_P(Devices, PortProbeTest,
                         ::testing::Values(ProbeCase{"Terminal", Device::Terminal, true},
                                           ProbeCase{"Missing", Device::Missing, false},
                                           ProbeCase{"RegularFile", Device::RegularFile, false},
                                           ProbeCase{"HeldByAnotherProgram", Device::HeldElsewhere, false},
                                           ProbeCase{"OnlyOpenElsewhere", Device::Marked, true},
                                           ProbeCase{"Flock", Device::Marked, false, HeldTerminal::Mark::Flock},
                                           ProbeCase{"OpenFileLock", Device::Marked, false,
                                                     HeldTerminal::Mark::OpenFileLock},
                                           ProbeCase{"Exclusive", Device::Marked, false, HeldTerminal::Mark::Exclusive},
                                           ProbeCase{"LockFile", Device::LockFile, false},
                                           ProbeCase{"StaleLockFile", Device::StaleLockFile, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// An unmarked terminal that another program holds is offered, and the probe neither changes its
// state nor reads the line waiting in it.
TEST_F(PortMenuTest, TheProbeLeavesAnotherProgramsTerminalAsItWas)
{
    const HeldTerminal terminal;
    ASSERT_TRUE(terminal.IsValid());
    MapPort(5, terminal.Path());
    // The state is taken before Load, so the comparison covers the whole probe.
    const HeldTerminal::State before = terminal.Now();

    ASSERT_TRUE(Load());

    EXPECT_TRUE(Ui().Menu_Comm[5]->isVisible());
    EXPECT_EQ(terminal.Now(), before);
    // The waiting line is still there, so the probe consumed no input.
    EXPECT_EQ(terminal.ReadLine(), HeldTerminal::TypedLine);
}

struct HeldReadCase {
    const char* name;
    HeldTerminal::Mark mark;
    // Whether a lock file naming a running process is written for the device.
    bool lockFile;
};

class ReadOnAHeldPortTest : public PortMenuTest, public ::testing::WithParamInterface<HeldReadCase> {};

// The control's own open refuses the port as one that does not open, and the
// holder's line and input stay as they were.
TEST_P(ReadOnAHeldPortTest, FailsAsAPortThatDoesNotOpen)
{
    const HeldReadCase& c = GetParam();
    QTemporaryDir locks;
    SetLockFolder(locks.path());
    const HeldTerminal terminal(c.mark);
    ASSERT_TRUE(terminal.IsValid());
    if (c.lockFile) {
        ASSERT_TRUE(WriteLockFile(locks, terminal.Path(), OtherRunningPid()));
    }
    // Port 2's path never exists, so its failed read gives the reference messages that port 3 is
    // compared with.
    MapPort(2, QStringLiteral("/nonexistent/ttyGone"));
    MapPort(3, terminal.Path());
    ASSERT_TRUE(Load());
    // The state is taken after Load, so only the reads' effect on the holder is measured.
    const HeldTerminal::State before = terminal.Now();
    // Clears earlier boxes, chooses the port through the form's handler (this works even though
    // the held port's item is hidden), expects the read to fail and returns only that read's
    // boxes.
    const auto readOn = [this](int port) {
        prompt.Clear();
        form->Menu_Comm_Click(port);
        EXPECT_FALSE(ReadModem());
        return prompt.Boxes();
    };

    const auto missing = readOn(2);
    const auto held = readOn(3);

    // Both reads show two boxes. The first box differs by its error, PortAlreadyOpen naming port
    // 3's path; the second box must be the same one that a missing device gets.
    ASSERT_EQ(held.size(), missing.size());
    ASSERT_EQ(held.size(), 2);
    EXPECT_EQ(held[0].Title, PortOpenMessage::Title);
    EXPECT_EQ(held[0].Text, PortOpenMessage::Text(3, terminal.Path(), RuntimeError::PortAlreadyOpen));
    EXPECT_EQ(held[1].Title, missing[1].Title);
    EXPECT_EQ(held[1].Text, missing[1].Text);
    EXPECT_FALSE(form->Editor().VellModem1.PortOpen());
    EXPECT_EQ(terminal.Now(), before);
    EXPECT_EQ(terminal.ReadLine(), HeldTerminal::TypedLine);
}

INSTANTIATE_TEST_SUITE_P(Holds, ReadOnAHeldPortTest,
                         ::testing::Values(HeldReadCase{"Flock", HeldTerminal::Mark::Flock, false},
                                           HeldReadCase{"OpenFileLock", HeldTerminal::Mark::OpenFileLock, false},
                                           HeldReadCase{"Exclusive", HeldTerminal::Mark::Exclusive, false},
                                           HeldReadCase{"LockFile", HeldTerminal::Mark::None, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortMenuTest, WithNoPortTheStandInItemStaysAndPort1IsSet)
{
    // 6 names a port that does not open, since the fixture maps every port to a nonexistent path;
    // the control falls back to port 1.
    SaveStartUp(QStringLiteral("CommPort"), QStringLiteral("6"));
    ASSERT_TRUE(Load());
    EXPECT_EQ(VisiblePorts(), QList<int>{0});
    EXPECT_EQ(Ui().Menu_Comm[0]->text(), "Com Port 1");
    EXPECT_TRUE(Ui().Menu_Comm[0]->isChecked());
    EXPECT_FALSE(Ui().Menu_Comm[0]->isEnabled());
    EXPECT_EQ(TickedPorts(), QList<int>{1});
    EXPECT_EQ(form->Editor().VellModem1.CommPort(), 1);
}

TEST_F(PortMenuTest, ChoosingAPortSetsTheControlsPortAndTicksItAlone)
{
    AttachTerminal(3);
    AttachTerminal(7);
    SaveStartUp(QStringLiteral("CommPort"), QStringLiteral("3"));
    ASSERT_TRUE(Load());
    EXPECT_EQ(VisiblePorts(), (QList<int>{3, 7}));
    EXPECT_EQ(TickedPorts(), QList<int>{3});

    // trigger() fires the action as a menu click would.
    Ui().Menu_Comm[7]->trigger();
    EXPECT_EQ(form->Editor().VellModem1.CommPort(), 7);
    EXPECT_EQ(TickedPorts(), QList<int>{7});
    Ui().Menu_Comm[3]->trigger();
    EXPECT_EQ(form->Editor().VellModem1.CommPort(), 3);
    EXPECT_EQ(TickedPorts(), QList<int>{3});
    // Choosing the ticked port again keeps it ticked.
    Ui().Menu_Comm[3]->trigger();
    EXPECT_EQ(TickedPorts(), QList<int>{3});
    // No step of choosing shows a message.
    EXPECT_TRUE(prompt.Boxes().isEmpty());
}

TEST_F(PortMenuTest, ThePortCannotChangeWhileTheControlHasItOpen)
{
    const QString device = AttachTerminal(3);
    AttachTerminal(7);
    SaveStartUp(QStringLiteral("CommPort"), QStringLiteral("3"));
    ASSERT_TRUE(Load());
    // The control opens port 3's device.
    form->Editor().VellModem1.setPortOpen(true);
    ASSERT_TRUE(form->Editor().VellModem1.PortOpen());
    // The control holds port 3's device.
    DevicePort other;
    other.SetDevicePath(device);
    // A second open of a held device throws RuntimeError instead of returning false.
    EXPECT_THROW(other.setPortOpen(true), RuntimeError);

    // The change is refused with one OK box, and both the port and the tick stay at 3.
    Ui().Menu_Comm[7]->trigger();
    ASSERT_EQ(prompt.Boxes().size(), 1);
    EXPECT_EQ(prompt.Boxes()[0].Text, "Can't change the Comm port when the programmer is talking to the modem");
    EXPECT_EQ(prompt.Boxes()[0].Title, "Halvex Programmer V3.4.5");
    EXPECT_EQ(prompt.Boxes()[0].Buttons, MsgButtons::OK);
    EXPECT_EQ(form->Editor().VellModem1.CommPort(), 3);
    EXPECT_EQ(TickedPorts(), QList<int>{3});

    // Once the port is closed, the same choice is accepted with no new box, so the count stays 1.
    form->Editor().VellModem1.setPortOpen(false);
    Ui().Menu_Comm[7]->trigger();
    EXPECT_EQ(prompt.Boxes().size(), 1);
    EXPECT_EQ(form->Editor().VellModem1.CommPort(), 7);
    EXPECT_EQ(TickedPorts(), QList<int>{7});
}

}  // namespace
