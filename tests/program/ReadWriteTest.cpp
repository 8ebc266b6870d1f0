// Read and Write through the main window on the simulated modem: the models,
// the guards of a running operation, failures and the errors that escape the
// control, and the toolbar's keys.
#include "ProgramFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

#include <stdexcept>

namespace {

// A failing case is told by its name.
template <typename Case>
    requires requires(const Case& c) { c.name; }
// As in the port tests: a failing row prints its name.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// Every failed read ends with this box, after the row's own messages.
const QString UnableToRead = QStringLiteral(
    "Unable to read configuration.\n"
    "    Check correct comm port is selected and programming cable Tarvik\n"
    "    is conneted to Port A of radio modem and power has been cycled.");

class ReadWriteTest : public ProgramFixture {
protected:
    // Looks up a toolbar action by object name; callers dereference the result directly.
    QAction* Tool(const char* key) const
    {
        return Ui().Toolbar1->findChild<QAction*>(QString::fromLatin1(key));
    }
    QAction* Menu(const char* name) const { return form->findChild<QAction*>(QString::fromLatin1(name)); }
    // Panel 1 holds the build type after a read.
    QString Panel(int i) const { return Ui().StatusBar1[i]->text(); }
    // Samples three editors and two toolbar keys. EditorsOff also checks TWizard and TPrint, so
    // the two are not exact opposites.
    bool EditorsOn() const
    {
        const MainControls ui(*form);
        return ui.TransFreq->isEnabled() && ui.ACharDef1->isEnabled() && ui.SIDON->isEnabled() &&
               Tool("TWRadio")->isEnabled() && Tool("TSave")->isEnabled();
    }
    bool EditorsOff() const
    {
        const MainControls ui(*form);
        return !ui.TransFreq->isEnabled() && !ui.ACharDef1->isEnabled() && !ui.SIDON->isEnabled() &&
               !Tool("TWRadio")->isEnabled() && !Tool("TSave")->isEnabled() && !Tool("TWizard")->isEnabled() &&
               !Tool("TPrint")->isEnabled();
    }
    // The port number can be changed: the control's port is closed.
    void ExpectPortChangeAccepted()
    {
        // Counting first makes the check cover only this change, even after earlier boxes.
        const int boxes = int(prompt.Boxes().size());
        // Port 5 is not used otherwise, so an accepted change shows as the control's number
        // becoming 5 with the item checked.
        Ui().Menu_Comm[5]->trigger();
        EXPECT_EQ(form->Editor().VellModem1.CommPort(), 5);
        EXPECT_TRUE(Ui().Menu_Comm[5]->isChecked());
        EXPECT_EQ(prompt.Boxes().size(), boxes) << prompt.Texts().join(" | ").toStdString();
    }
    // The modem wakes up while the wait window is up.
    void PowerUpInTheWaitWindow()
    {
        // The wait window is not cancelled; when it shows, the simulated modem is power-cycled at
        // the fake clock's current time, so a read waiting for power-up can go on.
        wait.Cancel = false;
        wait.OnShow = [this] { modem.PowerCycle(clock.NowMs()); };
    }
};

struct ModelCase {
    const char* name;
    const char* profile;
    int buildType;
    const char* duplex;
    bool receiverOn;
    // The modem starts off, so the read must show the wait window once.
    bool waitsForPowerUp;
};

class ReadModelTest : public ReadWriteTest, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(ReadModelTest, EveryModelReadsAndShows)
{
    const ModelCase& c = GetParam();
    Play(c.profile);
    if (c.waitsForPowerUp) PowerUpInTheWaitWindow();
    ASSERT_TRUE(Load());
    // Set before the read to show that a read clears it.
    form->Editor().FromFile = true;
    form->Menu_Read_Click();
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join(" | ").toStdString();
    EXPECT_TRUE(form->Editor().VellModem1.Working());
    EXPECT_TRUE(EditorsOn());
    EXPECT_FALSE(form->Editor().FromFile);
    EXPECT_FALSE(form->Editor().Busy());
    // Only a modem that starts off brings up the wait window.
    EXPECT_EQ(wait.Shown, c.waitsForPowerUp ? 1 : 0);
    EXPECT_EQ(Panel(1), QStringLiteral("Build Type: %1").arg(c.buildType));
    EXPECT_EQ(Ui().DXLabel->text(), c.duplex);
    EXPECT_EQ(Ui().RXFreq->isEnabled(), c.receiverOn);
    // After a good read the port is closed, so changing ports is accepted.
    ExpectPortChangeAccepted();
}

INSTANTIATE_TEST_SUITE_P(
    Models, ReadModelTest,
    ::testing::Values(ModelCase{"Default", "default", 6, "Modem is 9600 Full Duplex", false, false},
                      ModelCase{"BuiltInLow", "builtin-low", 7, "Modem is 9600 Full Duplex", false, false},
                      ModelCase{"LumbrelFullDuplex", "lumbrel-fdx", 39, "Modem is 9600 Full Duplex", true, false},
                      ModelCase{"LumbrelHalfDuplex", "lumbrel-hdx", 35, "Modem is 9600 Half Duplex", true, false},
                      ModelCase{"Moskar", "moskar-fdx", 12, "Modem is 9600 Full Duplex", true, false},
                      ModelCase{"Rudvik", "rudvik-fdx", 62, "Modem is 9600 Full Duplex", true, false},
                      ModelCase{"Firmware32", "firmware-32", 6, "Modem is 9600 Full Duplex", false, false},
                      ModelCase{"OldFirmware", "old-firmware", 6, "Modem is 9600 Full Duplex", false, false},
                      ModelCase{"StartsOff", "starts-off", 6, "Modem is 9600 Full Duplex", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The modem starts off, so the read stays in the wait window, and every user action runs inside
// OnShow while the read is in progress.
TEST_F(ReadWriteTest, WhileAReadRunsOtherReadsWritesPortChangesAndClosingDoNothing)
{
    Play("starts-off");
    ASSERT_TRUE(Load());
    // The window must be visible for close and the key press to act on it.
    form->show();
    bool busyInside = false;
    int boxesInside = -1;
    wait.Cancel = false;
    wait.OnShow = [&] {
        // A second wait window means a second read: let it go by.
        if (wait.Shown > 1) return;
        busyInside = form->Editor().Busy();
        // A user clicking about while the modem is being waited for.
        form->Menu_Read_Click();
        Tool("TRRadio")->trigger();
        form->Menu_Write_Click();
        Ui().Menu_Comm[4]->trigger();
        // Closing during the read must not take effect: afterwards the window is still visible and
        // ends stays empty.
        form->close();
        // The key press goes through Qt's event handling instead of a slot call.
        QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
        // Counted before the power cycle lets the first read finish.
        boxesInside = int(prompt.Boxes().size());
        // Powering up last lets the first read complete after all the refused actions.
        modem.PowerCycle(clock.NowMs());
    };

    form->Menu_Read_Click();

    EXPECT_TRUE(busyInside);
    // A single wait window shows that no second read started.
    EXPECT_EQ(wait.Shown, 1) << "one read";
    EXPECT_EQ(boxesInside, 0) << prompt.Texts().join(" | ").toStdString();
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join(" | ").toStdString();
    EXPECT_TRUE(form->Editor().VellModem1.Working());
    EXPECT_TRUE(EditorsOn());
    // The attempted change to port 4 was ignored.
    EXPECT_EQ(form->Editor().VellModem1.CommPort(), 1);
    EXPECT_TRUE(Ui().Menu_Comm[1]->isChecked());
    EXPECT_FALSE(Ui().Menu_Comm[4]->isChecked());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(ends.isEmpty());
    EXPECT_FALSE(form->Editor().Busy());
    // No location was written, so the Write never reached the modem.
    EXPECT_EQ(CommandCount("WN"), 0);
}

TEST_F(ReadWriteTest, WhileAWriteRunsNothingElseTalksToTheModem)
{
    Play("starts-off");
    PowerUpInTheWaitWindow();
    ASSERT_TRUE(Load());
    // A good read comes first so that the Write has a configuration to send.
    ASSERT_TRUE(ReadModem());
    form->show();
    // The modem is switched off before the write, so that the write waits for it.
    modem.Profile().Faults.Silent = true;
    // -1 would show that OnShow never ran.
    int waitsInside = -1;
    wait.OnShow = [&] {
        form->Menu_Write_Click();
        form->Menu_Read_Click();
        form->close();
        waitsInside = wait.Shown;
        // The modem is mended and powered up inside the wait, so the waiting write goes on.
        modem.Profile().Faults.Silent = false;
        modem.PowerCycle(clock.NowMs());
    };
    // The earlier read already showed the wait window, so counts are taken relative to this point.
    const int shownBefore = wait.Shown;

    form->Menu_Write_Click();

    // Exactly one more wait window, so the nested Write and Read started nothing.
    EXPECT_EQ(waitsInside, shownBefore + 1);
    EXPECT_EQ(wait.Shown, shownBefore + 1);
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join(" | ").toStdString();
    EXPECT_GT(CommandCount("WN"), 0);
    EXPECT_TRUE(form->isVisible());
    // The port is closed once the write ends.
    EXPECT_FALSE(form->Editor().VellModem1.PortOpen());
    EXPECT_FALSE(form->Editor().Busy());
}

enum class Failure { NoModem, OldProgrammer, UnknownFirmware, DeclinedPreference, RejectedConfiguration };

struct FailureCase {
    const char* name;
    Failure failure;
    bool readBefore;
    // The messages expected before UnableToRead, in order.
    QStringList controlMessages;
};

class ReadFailureTest : public ReadWriteTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ReadFailureTest, AFailedReadShowsTheMessageLeavesTheEditorsOffAndThePortFree)
{
    const FailureCase& c = GetParam();
    ASSERT_TRUE(Load());
    // A good read first checks that a later failure also turns the editors off; the boxes are
    // cleared so that only the failing read's boxes are compared.
    if (c.readBefore) {
        ASSERT_TRUE(ReadModem());
        prompt.Clear();
    }
    switch (c.failure) {
    case Failure::NoModem: modem.Profile().Faults.Silent = true; break;
    case Failure::OldProgrammer:
        modem.Profile().Firmware = "3.2";
        modem.Profile().ProductVersion = "3.5;3.6";
        break;
    case Failure::UnknownFirmware: modem.Profile().Firmware = "2.5"; break;
    case Failure::DeclinedPreference:
        modem.Profile().Firmware = "3.2";
        modem.Profile().ProductVersion = "3.0;3.6";
        // Answering Cancel to the question declines it, and the read then ends with UnableToRead.
        prompt.Answer(MsgResult::Cancel);
        break;
    // The same location is set back to 0x04 when a good read is needed.
    case Failure::RejectedConfiguration: modem.SetMemory(0xF6, {0x20}); break;
    }
    modem.PowerCycle(clock.NowMs());

    form->Menu_Read_Click();

    QStringList expected = c.controlMessages;
    expected << UnableToRead;
    // Texts must match exactly and in order.
    EXPECT_EQ(prompt.Texts(), expected);
    EXPECT_EQ(prompt.Boxes().last().Title, "Halvex Programmer V3.4.5");
    EXPECT_EQ(prompt.Boxes().last().Buttons, MsgButtons::OK);
    // Only a silent modem makes the read wait for it.
    EXPECT_EQ(wait.Shown, c.failure == Failure::NoModem ? 1 : 0);
    EXPECT_TRUE(EditorsOff());
    // A failed read resets the duplex label.
    EXPECT_EQ(Ui().DXLabel->text(), "Modem is Half Duplex");
    EXPECT_FALSE(form->Editor().VellModem1.PortOpen());
    EXPECT_FALSE(form->Editor().Busy());
    EXPECT_TRUE(ends.isEmpty());
    // The window taking the focus does not bring a refused configuration back.
    form->Form_GotFocus();
    EXPECT_TRUE(EditorsOff());
    ExpectPortChangeAccepted();
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ReadFailureTest,
    ::testing::Values(
        FailureCase{"NoModemCancelInTheWaitWindow", Failure::NoModem, false, {}},
        FailureCase{"NoModemAfterAGoodRead", Failure::NoModem, true, {}},
        FailureCase{"OldProgrammer",
                    Failure::OldProgrammer,
                    false,
                    {"The modem requires programmer version 3.5 and above, please upgrade the Halvex Programmer if "
                     "you want to program this modem"}},
        FailureCase{"UnknownFirmware",
                    Failure::UnknownFirmware,
                    true,
                    {"Unrecognized modem firmware revision, contact Orvane Sypheral for a update of this programmer"}},
        FailureCase{"NewerProgrammerPreferredAndDeclined",
                    Failure::DeclinedPreference,
                    false,
                    {"The modem prefers programmer version higher then 3.6.  This Halvex Programmer will still "
                     "function but some features may not be available.  Do you wish to continue?"}},
        FailureCase{"ConfigurationTheControlRejects", Failure::RejectedConfiguration, false, {}},
        FailureCase{"RejectedAfterAGoodRead", Failure::RejectedConfiguration, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadWriteTest, AfterARejectedReadTheCommandsOnTheConfigurationDoNothing)
{
    ASSERT_TRUE(Load());
    ASSERT_TRUE(ReadModem());
    modem.SetMemory(0xF6, {0x20});
    form->Menu_Read_Click();
    // The rejected read shows only the final message.
    ASSERT_EQ(prompt.Texts(), QStringList{UnableToRead});
    // The control still holds a driver for the modem.
    ASSERT_TRUE(form->Editor().VellModem1.Working());
    ASSERT_TRUE(EditorsOff());
    prompt.Clear();
    // Baselines that show nothing was sent or opened by the commands below.
    const size_t commands = modem.CommandLog().size();
    const int opens = port.Opens();

    // Every configuration command, by menu and by toolbar, then focus and activation, must stay
    // silent and leave the modem untouched.
    for (const char* name : {"Menu_Write", "Menu_Save", "Menu_Print", "Menu_Wizard"}) Menu(name)->trigger();
    for (const char* key : {"TWRadio", "TSave", "TPrint", "TWizard"}) form->Toolbar1_ButtonClick(key);
    form->Form_GotFocus();
    form->show();
    // Processing events delivers the activation, so the focus handler also runs through Qt and not
    // only by a direct call.
    QApplication::setActiveWindow(form.get());
    QApplication::processEvents();

    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join(" | ").toStdString();
    EXPECT_EQ(modem.CommandLog().size(), commands) << "nothing went to the modem";
    EXPECT_EQ(port.Opens(), opens);
    EXPECT_TRUE(EditorsOff());

    // A good read brings the editors back, and the focus keeps them.
    modem.SetMemory(0xF6, {0x04});
    ASSERT_TRUE(ReadModem()) << prompt.Texts().join(" | ").toStdString();
    form->Form_GotFocus();
    EXPECT_TRUE(EditorsOn());
}

TEST_F(ReadWriteTest, TheWindowTakingTheFocusShowsTheConfigurationAgain)
{
    ASSERT_TRUE(Load());
    ASSERT_TRUE(ReadModem());
    form->Editor().SettingPage = true;
    form->Editor().CurrentModem.TXRadio.TXFreq = 931.0;
    form->Editor().CurrentModem.PTTTimeout = 45;
    // Focus clears SettingPage and shows CurrentModem's values in the editors.
    form->Form_GotFocus();
    EXPECT_FALSE(form->Editor().SettingPage);
    // The frequency is shown with five decimals.
    EXPECT_EQ(Ui().TransFreq->text(), "931.00000");
    EXPECT_EQ(Ui().PTTTime->text(), "45");
    EXPECT_TRUE(EditorsOn());
}

// A minimum signal that the modem's calibration takes past its byte, written
// with the transmitter settings and a supervision setting: the Write is refused
// with the one message such a value gets, before the modem is touched.
TEST_F(ReadWriteTest, AThresholdTheModemCannotHoldRefusesTheWriteBeforeItsFirstFrame)
{
    Play("builtin-high");
    modem.SetMemory(0xF3, {0xFA});
    modem.SetMemory(0xFA, {uint8_t(modem.Memory(0xFA) | 0x01)});
    // The check word is recomputed after both memory edits.
    modem.Profile().FixCheckWord();
    ASSERT_TRUE(Load());
    ASSERT_TRUE(ReadModem()) << prompt.Texts().join(" | ").toStdString();
    Ui().WriteTxOn->click();
    Ui().RSSI->setText(QStringLiteral("-30"));
    // Commit moves the text into CurrentModem, as the assertion that follows shows.
    Ui().RSSI->Commit();
    Ui().SupEndToEnd->click();
    ASSERT_EQ(form->Editor().CurrentModem.RSSI, -30);
    ASSERT_TRUE(form->Editor().CurrentModem.WriteTxPwr);
    ASSERT_EQ(form->Editor().CurrentModem.CAvoid & 0xFE, 8);
    // A memory snapshot and command counts prove the refusal comes before any frame.
    const SimProfile::MemoryImage held = modem.Profile().Memory;
    const int written = CommandCount("WN");
    const int checks = CommandCount("CR");
    prompt.Clear();

    // Menu_Write_Click returns false when the Write is refused.
    EXPECT_FALSE(form->Menu_Write_Click());

    const QStringList texts = prompt.Texts();
    ASSERT_EQ(texts.size(), 1) << texts.join(" | ").toStdString();
    // Only the start and end of the message are checked.
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Unrecoverable Error, Contact ")));
    EXPECT_TRUE(texts[0].endsWith(QStringLiteral(" for help")));
    EXPECT_EQ(CommandCount("WN"), written) << "no location written";
    EXPECT_EQ(CommandCount("CR"), checks);
    EXPECT_EQ(modem.Profile().Memory, held);
    EXPECT_FALSE(form->Editor().VellModem1.PortOpen());
}

// Without a read the control is not working, so Write does nothing: no box, no port open, no
// command.
TEST_F(ReadWriteTest, WriteDoesNothingWithoutAWorkingControl)
{
    ASSERT_TRUE(Load());
    form->Menu_Write_Click();
    Tool("TWRadio")->trigger();
    EXPECT_TRUE(prompt.Boxes().isEmpty());
    EXPECT_EQ(port.Opens(), 0);
    EXPECT_TRUE(modem.CommandLog().empty());
}

enum class WriteFault { Silent, ErrorReply, OtherBuild, CheckStuck };

struct WriteFailureCase {
    const char* name;
    WriteFault fault;
    // The last message, and its title.
    const char* message;
    const char* title;
    // The configuration went into the modem before the failure.
    bool writes;
};

class WriteFailureTest : public ReadWriteTest, public ::testing::WithParamInterface<WriteFailureCase> {};

TEST_P(WriteFailureTest, AFailedWriteFreesThePortAndTheWindowGoesOn)
{
    const WriteFailureCase& c = GetParam();
    ASSERT_TRUE(Load());
    ASSERT_TRUE(ReadModem());
    prompt.Clear();
    switch (c.fault) {
    case WriteFault::Silent: modem.Profile().Faults.Silent = true; break;
    case WriteFault::ErrorReply: modem.Profile().Faults.ErOn = "RN1FA"; break;
    case WriteFault::OtherBuild: modem.SetMemory(0x85, {0x07}); break;
    case WriteFault::CheckStuck: modem.Profile().Faults.CheckStuck = 0x1234; break;
    }
    modem.PowerCycle(clock.NowMs());

    EXPECT_FALSE(form->Menu_Write_Click());

    // Compares whether any location was written with what the row expects.
    EXPECT_EQ(CommandCount("WN") > 0, c.writes);
    if (c.message) {
        ASSERT_FALSE(prompt.Boxes().isEmpty());
        EXPECT_EQ(prompt.Boxes().last().Text, c.message) << prompt.Texts().join(" | ").toStdString();
        EXPECT_EQ(prompt.Boxes().last().Title, c.title);
    } else {
        EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join(" | ").toStdString();
    }
    EXPECT_TRUE(ends.isEmpty());
    EXPECT_FALSE(form->Editor().Busy());
    EXPECT_FALSE(form->Editor().VellModem1.PortOpen());
    // Unlike a failed read, a failed write leaves the editors on.
    EXPECT_TRUE(EditorsOn());
    ExpectPortChangeAccepted();

    // With the modem mended, the next Write goes through.
    modem.Profile().Faults = {};
    // The location that the OtherBuild row changed is put back.
    modem.SetMemory(0x85, {0x06});
    modem.PowerCycle(clock.NowMs());
    // Returns the control to port 1, since ExpectPortChangeAccepted left it at 5.
    form->Menu_Comm_Click(1);
    prompt.Clear();
    const int written = CommandCount("WN");
    EXPECT_TRUE(form->Menu_Write_Click());
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join(" | ").toStdString();
    EXPECT_GT(CommandCount("WN"), written);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WriteFailureTest,
    ::testing::Values(WriteFailureCase{"SilentModem", WriteFault::Silent, nullptr, nullptr, false},
                      WriteFailureCase{"ErrorReplyEscapesTheControl", WriteFault::ErrorReply,
                                       "Device unavailable", "Error Occured", false},
                      WriteFailureCase{"AnotherBuildType", WriteFault::OtherBuild,
                                       "Error - Target Radio/Modem must be same Build Type!", "Radio Modem", false},
                      WriteFailureCase{"CheckThatNeverPasses", WriteFault::CheckStuck,
                                       "Error has occured error code: 4", "Radio Modem", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadWriteTest, AnErrorEscapingTheControlDuringAReadIsShownAndTheProgramGoesOn)
{
    // A silent modem makes the read show the wait window, where the error is thrown.
    modem.Profile().Faults.Silent = true;
    ASSERT_TRUE(Load());
    wait.OnShow = [] { throw std::runtime_error("The programming cable was pulled"); };

    form->Menu_Read_Click();

    ASSERT_EQ(prompt.Boxes().size(), 1) << prompt.Texts().join(" | ").toStdString();
    EXPECT_EQ(prompt.Boxes()[0].Title, "Error Occured");
    // The box shows the exception's message unchanged.
    EXPECT_EQ(prompt.Boxes()[0].Text, "The programming cable was pulled");
    EXPECT_TRUE(ends.isEmpty());
    EXPECT_FALSE(form->Editor().Busy());
    EXPECT_FALSE(form->Editor().VellModem1.PortOpen());
    EXPECT_TRUE(EditorsOff());
    ExpectPortChangeAccepted();

    // The next Read works.
    wait.OnShow = nullptr;
    modem.Profile().Faults.Silent = false;
    modem.PowerCycle(clock.NowMs());
    form->Menu_Comm_Click(1);
    prompt.Clear();
    EXPECT_TRUE(ReadModem()) << prompt.Texts().join(" | ").toStdString();
}

struct KeyCase {
    const char* name;
    const char* key;
    bool reads;
    bool asksToQuit;
};

class ToolbarKeyTest : public ReadWriteTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ToolbarKeyTest, KeysAreComparedExactly)
{
    ASSERT_TRUE(Load());
    // Cancel declines the quit question if it is asked, so the program does not end.
    prompt.Answer(MsgResult::Cancel);
    form->Toolbar1_ButtonClick(QString::fromLatin1(GetParam().key));
    EXPECT_EQ(form->Editor().VellModem1.Working(), GetParam().reads);
    // A read shows as commands in the modem's log.
    EXPECT_EQ(!modem.CommandLog().empty(), GetParam().reads);
    EXPECT_EQ(prompt.Texts().contains("Are you sure you want to exit program?"), GetParam().asksToQuit);
    EXPECT_EQ(prompt.Boxes().size(), GetParam().asksToQuit ? 1 : 0) << prompt.Texts().join(" | ").toStdString();
}

// Only the exact key strings act; other case, a trailing blank, an empty string or an unknown key
// do nothing.
INSTANTIATE_TEST_SUITE_P(Keys, ToolbarKeyTest,
                         ::testing::Values(KeyCase{"Read", "TRRadio", true, false},
                                           KeyCase{"ReadLowerCase", "trradio", false, false},
                                           KeyCase{"ReadWithBlank", "TRRadio ", false, false},
                                           KeyCase{"Quit", "TQuit", false, true},
                                           KeyCase{"QuitOtherCase", "TQUIT", false, false},
                                           KeyCase{"Empty", "", false, false},
                                           KeyCase{"Unknown", "TOther", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
