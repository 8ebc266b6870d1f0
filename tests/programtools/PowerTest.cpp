// The transmitter power dialogs on simulated modems: the high/low switch, the
// power bar in steps of 7 mW, and the power test with every way out of it, its
// warning, a frequency that cannot be set, a link fault, and the busy flag.
#include "QtPrinting.h"
#include "AdjHL.h"
#include "AdjPower.h"
#include "HeldEvents.h"
#include "MessageBoxPrompt.h"
#include "NumericBox.h"
#include "ToolFixture.h"
#include "VellModem.h"

#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The power test's warning, compared whole against the prompt's texts; every test that starts a
// test expects it exactly once.
const QString Warning = QStringLiteral(
    "THE RADIO'S TRANSMITTER IS ABOUT TO BE ENERGISED.\nENSURE THAT THE ANTENNA PORT IS PROPERLY TERMINATED\n"
    "WITH AN RF POWER METER CAPABLE OF ABSORBING UP\nTO TEN WATTS AT THE TRANSMIT FREQUENCY.");

// The transmit radio's frames as the test's steps: the transmit synthesiser
// tuned, a power setting, the transmitter switched on or off.
QStringList describe(const std::vector<std::vector<uint8_t>>& frames)
{
    // Turns each transmit-radio frame into one word so whole sequences compare in one assertion; a
    // frame of no known shape shows as its first byte, so a stray frame is visible in a failure.
    QStringList steps;
    for (const auto& f : frames) {
        // Told apart by length and first byte: 14 bytes is the tune, 5 bytes the switch with bit
        // 0x02 of the third byte read as off, and 3 bytes led by 0x09 0x03 a power setting
        // carrying the power byte.
        if (f.size() == 14 && f[0] == 0x03) steps << QStringLiteral("tune");
        else if (f.size() == 5 && f[0] == 0x03) steps << ((f[2] & 0x02) ? QStringLiteral("off") : QStringLiteral("on"));
        else if (f.size() == 3 && f[0] == 0x09 && f[1] == 0x03) steps << QStringLiteral("power %1").arg(f[2]);
        else steps << QStringLiteral("frame %1").arg(f[0]);
    }
    return steps;
}

// The Lumbrel's power byte for a power in mW.
int powerByte(int milliwatts) { return int(std::nearbyint(std::sqrt(milliwatts * 4.6) - 5.2)); }

// The scroll bar's form of the drag: press, move, release, so the handlers on each run in that
// order.
void drag(QScrollBar* bar, int position)
{
    bar->setSliderDown(true);
    bar->setSliderPosition(position);
    bar->setSliderDown(false);
}

// Every test starts with ReadWithPower and then works through the main window's power command.
class PowerTest : public ToolFixture {
protected:
    // Reads the profile and says Yes to writing the power, as a user must before
    // the power command can be reached.
    void ReadWithPower(const std::string& profile)
    {
        Play(profile);
        ASSERT_TRUE(Load());
        ASSERT_TRUE(Read()) << prompt.Texts().join(" | ").toStdString();
        // Answers the power question so the power command becomes reachable; the next line checks
        // that it did.
        Ui().WriteTxOn->click();
        ASSERT_TRUE(Ui().PowAdjust->isEnabled());
        // Clears the read's boxes so later counts and texts cover only what the power command
        // shows.
        prompt.Clear();
    }
    // The power command with the body acting in the power window.
    void InPowerWindow(const std::function<void(AdjPower&)>& body)
    {
        WithModal([this] { Ui().PowAdjust->click(); },
                  [&](QWidget* window) {
                      // A cast rather than a find, so a high/low window fails here with its name
                      // instead of crashing in the body.
                      auto* power = dynamic_cast<AdjPower*>(window);
                      ASSERT_NE(power, nullptr) << window->objectName().toStdString();
                      body(*power);
                  });
    }
};

TEST_F(PowerTest, AHighLowTransmitterIsSwitchedInItsOwnWindow)
{
    // The default profile has txpower 0 and PowerHL set, which send the command to the high/low
    // window.
    ReadWithPower("default");
    ASSERT_EQ(form->Editor().CurrentModem.TXRadio.txpower, 0);
    ASSERT_TRUE(form->Editor().CurrentModem.TXRadio.PowerHL);
    WithModal([this] { Ui().PowAdjust->click(); },
              [](QWidget* window) {
                  EXPECT_EQ(window->objectName(), "AdjHL");
                  EXPECT_EQ(window->windowTitle(), "Adjust Transmitter Power");
                  auto* high = window->findChild<QRadioButton*>(QStringLiteral("TransHigh"));
                  auto* low = window->findChild<QRadioButton*>(QStringLiteral("TransLow"));
                  EXPECT_TRUE(high->isChecked());
                  EXPECT_FALSE(low->isChecked());
                  // Choosing Low clears PowerHL once Finish is clicked and leaves txpower at 0.
                  low->click();
                  window->findChild<QPushButton*>(QStringLiteral("Finish"))->click();
              });
    EXPECT_FALSE(form->Editor().CurrentModem.TXRadio.PowerHL);
    EXPECT_EQ(form->Editor().CurrentModem.TXRadio.txpower, 0);
    EXPECT_FALSE(form->findChild<QWidget*>(QStringLiteral("AdjPower"))) << "never the milliwatt window";
    EXPECT_TRUE(prompt.Boxes().isEmpty());
}

TEST_F(PowerTest, TheBarShowsThePowerInStepsOf7mWAndKeepsWhatItCannotShow)
{
    ReadWithPower("lumbrel-fdx");
    const struct {
        // stored is txpower before opening, position where the bar opens, kept the txpower right
        // after opening.
        int stored, position, kept;
    } cases[] = {
        {1000, 143, 1001}, {3500, 500, 3500}, {1011, 144, 1008}, {7003, 1000, 7000}, {7000, 1000, 7000},
        {8000, 1000, 8000}, {3, 1, 3},        {4, 1, 7},         {-50, 1, -50},
    };
    // Each bar step is 7 mW over 1..1000. 1000 mW rounds to step 143 and is rewritten as 1001;
    // 1011 to 144, rewritten 1008; 4 to 1, rewritten 7. 8000, 3 and -50 round to 1143, 0 and -7,
    // outside the bar, so it clamps and the power is kept.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " mW");
        form->Editor().CurrentModem.TXRadio.txpower = int16_t(c.stored);
        InPowerWindow([&](AdjPower& window) {
            EXPECT_EQ(window.Power->value(), c.position);
            EXPECT_EQ(window.Setting->TXRadio.txpower, c.kept);
            EXPECT_EQ(window.Power->minimum(), 1);
            EXPECT_EQ(window.Power->maximum(), 1000);
            window.Finish->click();
        });
    }
    // A power the bar cannot show is stored once the bar is moved.
    form->Editor().CurrentModem.TXRadio.txpower = 8000;
    // Once moved, the bar's value replaces the power it could not show: 500 × 7 = 3500.
    InPowerWindow([](AdjPower& window) {
        drag(window.Power, 500);
        EXPECT_EQ(window.Setting->TXRadio.txpower, 3500);
        window.Finish->click();
    });
    EXPECT_EQ(form->Editor().CurrentModem.TXRadio.txpower, 3500);
}

// The power bar takes the focus, so the power can be set from the keyboard.
TEST_F(PowerTest, ThePowerCanBeSetFromTheKeyboard)
{
    ReadWithPower("lumbrel-fdx");
    form->Editor().CurrentModem.TXRadio.txpower = 3500;
    InPowerWindow([&](AdjPower& window) {
        // StrongFocus lets both Tab and a click give the bar the keyboard.
        EXPECT_EQ(window.Power->focusPolicy(), Qt::StrongFocus);
        QApplication::setActiveWindow(&window);
        window.Power->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(window.Power->hasFocus());
        // One Right press moves the bar by 10: 500 becomes 510, which the window stores as 3570
        // mW.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        EXPECT_EQ(window.Power->value(), 510);
        window.Finish->click();
    });
    EXPECT_EQ(form->Editor().CurrentModem.TXRadio.txpower, 3570);
}

TEST_F(PowerTest, MovingTheBarWithoutATestSendsNothing)
{
    ReadWithPower("lumbrel-fdx");
    const size_t commands = Mark(), frames = RadioMark();
    InPowerWindow([this](AdjPower& window) {
        // 300 × 7 = 2100 mW, stored at once; the move also starts Timer1's ten seconds.
        drag(window.Power, 300);
        EXPECT_EQ(window.Setting->TXRadio.txpower, 2100);
        EXPECT_TRUE(window.Timer1->isActive());
        EXPECT_EQ(window.Timer1->interval(), 10000);
        // Calls the time-out handler directly rather than waiting ten seconds; with no test
        // running it must neither start anything nor leave the editor busy.
        window.Timer1_Timer();
        EXPECT_FALSE(window.TestPower->isChecked());
        EXPECT_FALSE(form->Editor().Busy());
        window.Finish->click();
    });
    // Neither the modem nor the radio heard anything: moving the bar alone only edits.
    EXPECT_TRUE(CommandsSince(commands).empty());
    EXPECT_TRUE(TxFramesSince(frames).empty());
    EXPECT_EQ(form->Editor().CurrentModem.TXRadio.txpower, 2100);
    EXPECT_TRUE(prompt.Boxes().isEmpty());
}

TEST_F(PowerTest, EveryWayOutOfARunningTestSendsTheStopOnce)
{
    // Each way of leaving a running test; closes says whether the window should be gone
    // afterwards.
    const struct {
        const char* way;
        std::function<void(AdjPower&)> leave;
        bool closes;
    } ways[] = {
        {"Finish", [](AdjPower& w) { w.Finish->click(); }, true},
        {"Escape", [](AdjPower& w) { QTest::keyClick(&w, Qt::Key_Escape); }, true},
        {"the close box", [](AdjPower& w) { w.close(); }, true},
        {"ten seconds without a move", [](AdjPower& w) { w.Timer1_Timer(); }, false},
        {"the test button released", [](AdjPower& w) { w.TestPower->click(); }, false},
    };
    ReadWithPower("lumbrel-fdx");
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        prompt.Clear();
        // 1008 mW sits exactly on bar step 144, so opening does not rewrite it.
        form->Editor().CurrentModem.TXRadio.txpower = 1008;
        const size_t frames = RadioMark();
        InPowerWindow([&](AdjPower& window) {
            EXPECT_TRUE(window.TestPower->isEnabled());
            // Starting sends the tune and then powerByte(1008): sqrt(1008 × 4.6) − 5.2 ≈ 62.9,
            // rounded to 63.
            window.TestPower->click();
            EXPECT_EQ(describe(TxFramesSince(frames)), (QStringList{"tune", QStringLiteral("power %1").arg(powerByte(1008))}));
            EXPECT_TRUE(form->Editor().Busy()) << "no other command while the transmitter is keyed";
            EXPECT_TRUE(window.Timer1->isActive());
            // A move during the test writes the new power to the radio at once: 2100 mW gives
            // sqrt(9660) − 5.2 ≈ 93.1, byte 93.
            drag(window.Power, 300);
            way.leave(window);
            // Finish, Escape and the close box close the window; the time-out and a second click
            // end only the test.
            EXPECT_EQ(window.isVisible(), !way.closes);
            EXPECT_FALSE(window.TestPower->isChecked());
            EXPECT_FALSE(form->Editor().Busy());
            EXPECT_FALSE(window.Timer1->isActive());
            // A window still open is finished here so the command can return.
            if (window.isVisible()) window.Finish->click();
        });
        // The stop is exactly one power 0 and one off, whichever way was taken.
        EXPECT_EQ(describe(TxFramesSince(frames)),
                  (QStringList{"tune", QStringLiteral("power %1").arg(powerByte(1008)),
                               QStringLiteral("power %1").arg(powerByte(2100)), "power 0", "off"}));
        EXPECT_FALSE(form->Editor().VellModem1.PortOpen());
        EXPECT_EQ(prompt.Texts(), QStringList{Warning});
        ASSERT_FALSE(prompt.Boxes().isEmpty());
        EXPECT_EQ(prompt.Boxes()[0].Title, "Warning");
        EXPECT_EQ(prompt.Boxes()[0].Icon, MsgIcon::Exclamation);
        EXPECT_EQ(prompt.Boxes()[0].Buttons, MsgButtons::OKCancel);
        // The power set during the test survives the stop.
        EXPECT_EQ(form->Editor().CurrentModem.TXRadio.txpower, 2100);
    }
}

// Minimising and restoring the window while the warning is up starts no
// time-out; a time-out or a stop that came meanwhile all the same means that the
// test is no longer asked for: OK keys nothing, and the stop follows the box.
TEST_F(PowerTest, OKKeysOnlyATestStillAskedForWhateverHappenedDuringTheWarning)
{
    // An event while the warning is up, and every frame expected from the start click through
    // Finish.
    const struct {
        const char* what;
        std::function<void(AdjPower&)> meanwhile;
        QStringList frames;
    } cases[] = {
        {"minimised and restored",
         [](AdjPower& w) {
             // The warning is up throughout, so restoring the window must not start the ten-second
             // time-out.
             w.showMinimized();
             w.showNormal();
             EXPECT_FALSE(w.Timer1->isActive()) << "no time-out runs during the warning";
         },
         {"tune", QStringLiteral("power %1").arg(powerByte(1008)), "power 0", "off"}},
        {"timed out", [](AdjPower& w) { w.Timer1_Timer(); }, {"power 0", "off"}},
        {"the program asked to end", [](AdjPower& w) { w.StopTest(); }, {"power 0", "off"}},
    };
    ReadWithPower("lumbrel-fdx");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form->Editor().CurrentModem.TXRadio.txpower = 1008;
        const size_t frames = RadioMark();
        InPowerWindow([&](AdjPower& window) {
            QStringList whileUp;
            // Runs while the warning box is shown: performs the case's event and records what had
            // been sent by then.
            prompt.WhileShown = [&](const ScriptedPrompt::Box& box) {
                // Only the warning; any other box passes untouched.
                if (box.Title != QLatin1String("Warning")) return;
                c.meanwhile(window);
                whileUp = describe(TxFramesSince(frames));
            };
            window.TestPower->click();
            // Cleared before Finish so later boxes run no case event.
            prompt.WhileShown = nullptr;
            EXPECT_EQ(whileUp, QStringList()) << "nothing sent while the box is up";
            // A keyed case expects the tune and power ahead of the stop, more than the two stop
            // frames.
            const bool keyed = c.frames.size() > 2;
            EXPECT_EQ(window.TestPower->isChecked(), keyed);
            // The green lamp is hidden while keyed and shown when not.
            EXPECT_EQ(window.GreenTestPic->isVisible(), !keyed) << "the lamp shows what the transmitter does";
            EXPECT_EQ(window.Timer1->isActive(), keyed);
            window.Finish->click();
        });
        // After a time-out or a stop during the box, OK sends only the stop; after a minimise and
        // restore it keys as usual.
        EXPECT_EQ(describe(TxFramesSince(frames)), c.frames);
        EXPECT_FALSE(form->Editor().Busy());
    }
}

// Minimised, itself or with the main window, a running test's ten seconds run on,
// and its return writes nothing.
TEST_F(PowerTest, MinimisingLetsTheTenSecondsRunOn)
{
    ReadWithPower("lumbrel-fdx");
    form->Editor().CurrentModem.TXRadio.txpower = 1008;
    const size_t frames = RadioMark();
    InPowerWindow([&](AdjPower& window) {
        window.TestPower->click();
        const QStringList keyed = describe(TxFramesSince(frames));
        ASSERT_EQ(keyed, (QStringList{"tune", QStringLiteral("power %1").arg(powerByte(1008))}));
        // The test window and then the main window, each minimised and restored in turn.
        for (QWidget* minimised : {static_cast<QWidget*>(&window), static_cast<QWidget*>(form.get())}) {
            minimised->showMinimized();
            EXPECT_TRUE(window.Timer1->isActive()) << minimised->objectName().toStdString();
            minimised->showNormal();
            EXPECT_TRUE(window.Timer1->isActive());
        }
        // Restoring must not repeat the tune or the power frames.
        EXPECT_EQ(describe(TxFramesSince(frames)), keyed) << "no power written again";
        // The time-out ends the test with power 0 and off.
        window.Timer1_Timer();
        EXPECT_FALSE(window.TestPower->isChecked());
        window.Finish->click();
    });
    EXPECT_EQ(describe(TxFramesSince(frames)),
              (QStringList{"tune", QStringLiteral("power %1").arg(powerByte(1008)), "power 0", "off"}));
}

TEST_F(PowerTest, CancellingTheWarningSendsTheStopAndNoTest)
{
    ReadWithPower("lumbrel-fdx");
    const size_t frames = RadioMark();
    // Cancel on the warning: the test never starts, yet the stop frames are still sent.
    prompt.Answer(MsgResult::Cancel);
    InPowerWindow([this](AdjPower& window) {
        window.TestPower->click();
        EXPECT_FALSE(window.TestPower->isChecked());
        EXPECT_FALSE(form->Editor().Busy());
        EXPECT_TRUE(window.isVisible());
        window.Finish->click();
    });
    EXPECT_EQ(describe(TxFramesSince(frames)), (QStringList{"power 0", "off"}));
    EXPECT_EQ(prompt.Texts(), QStringList{Warning});
}

TEST_F(PowerTest, AFrequencyThatCannotBeSetEndsTheTestWithItsMessage)
{
    ReadWithPower("lumbrel-fdx");
    modem.Profile().TxRadio.LoadStatus = 0;  // the synthesiser does not lock
    const size_t frames = RadioMark();
    InPowerWindow([](AdjPower& window) {
        // The tune does not lock, so the test ends before any power is written.
        window.TestPower->click();
        EXPECT_FALSE(window.TestPower->isChecked());
        EXPECT_TRUE(window.Finish->isEnabled());
        window.Finish->click();
    });
    // The tune is sent, the power never, and the stop follows.
    EXPECT_EQ(describe(TxFramesSince(frames)), (QStringList{"tune", "power 0", "off"}));
    // The warning, then the error.
    ASSERT_EQ(prompt.Boxes().size(), 2);
    EXPECT_EQ(prompt.Boxes()[1].Text, "Error!, Can't test TX Power");
    EXPECT_EQ(prompt.Boxes()[1].Buttons, MsgButtons::OK);
    EXPECT_FALSE(form->Editor().Busy());
}

TEST_F(PowerTest, ALinkFaultMidTestStillSendsEveryStopStepAndTellsTheUser)
{
    ReadWithPower("lumbrel-fdx");
    form->Editor().CurrentModem.TXRadio.txpower = 1008;
    const size_t frames = RadioMark();
    InPowerWindow([this](AdjPower& window) {
        window.TestPower->click();
        ASSERT_TRUE(window.TestPower->isChecked());
        // The radio falls silent but for its echoes.
        modem.Profile().Faults.RadioSilenceAfter = 0;
        // The move sends the 2100 mW power to the silent radio, and the test ends.
        drag(window.Power, 300);
        EXPECT_FALSE(window.TestPower->isChecked());
        EXPECT_FALSE(form->Editor().Busy());
        EXPECT_TRUE(window.isVisible());
        window.Finish->click();
    });
    EXPECT_EQ(describe(TxFramesSince(frames)),
              (QStringList{"tune", QStringLiteral("power %1").arg(powerByte(1008)),
                           QStringLiteral("power %1").arg(powerByte(2100)), "power 0", "off"}))
        << "each stop step sent once, although the first failed";
    // The warning, the fault, then the summary of the stop.
    ASSERT_EQ(prompt.Boxes().size(), 3) << prompt.Texts().join(" | ").toStdString();
    EXPECT_EQ(prompt.Boxes()[1].Title, "Error Occured") << "the fault, told after the stop";
    const QString stop = prompt.Boxes()[2].Text;
    // The summary opens with its lead line, names the power and off steps, leaves out leaving the
    // test mode, and ends with the power-cycle advice.
    EXPECT_TRUE(stop.startsWith("The power test did not end cleanly:\n")) << stop.toStdString();
    EXPECT_TRUE(stop.contains("setting the power to 0: ")) << stop.toStdString();
    EXPECT_TRUE(stop.contains("switching the transmitter off: ")) << stop.toStdString();
    EXPECT_FALSE(stop.contains("leaving the test mode")) << stop.toStdString();
    EXPECT_TRUE(stop.endsWith("The transmitter may still be on: switch the modem off and on."));
    EXPECT_EQ(prompt.Boxes()[2].Icon, MsgIcon::Exclamation);
    EXPECT_FALSE(form->Editor().VellModem1.PortOpen());
}

// The button takes no click while the test starts, yet the keyboard stays on it:
// the Space that started the test stops it, and the window stays.
TEST_F(PowerTest, SpaceStopsATestThatSpaceStarted)
{
    ReadWithPower("lumbrel-fdx");
    form->Editor().CurrentModem.TXRadio.txpower = 1008;
    const size_t frames = RadioMark();
    InPowerWindow([this](AdjPower& window) {
        window.TestPower->setFocus();
        ASSERT_EQ(window.focusWidget(), window.TestPower);
        // Space on the focused button starts the test; the focus must stay on the button
        // throughout.
        QTest::keyClick(window.TestPower, Qt::Key_Space);
        ASSERT_TRUE(window.TestPower->isChecked()) << "the test runs";
        EXPECT_EQ(window.focusWidget(), window.TestPower);
        // The next Space goes wherever the focus really is, so a lost focus fails the checks below
        // instead of crashing.
        QWidget* focused = window.focusWidget() ? window.focusWidget() : &window;
        QTest::keyClick(focused, Qt::Key_Space);
        EXPECT_FALSE(window.TestPower->isChecked());
        EXPECT_FALSE(form->Editor().Busy());
        EXPECT_TRUE(window.isVisible()) << "the test stopped, not the window";
        EXPECT_EQ(window.focusWidget(), window.TestPower) << "ready to start again";
        window.Finish->click();
    });
    EXPECT_EQ(describe(TxFramesSince(frames)),
              (QStringList{"tune", QStringLiteral("power %1").arg(powerByte(1008)), "power 0", "off"}));
    EXPECT_EQ(prompt.Texts(), QStringList{Warning});
}

// The test switches the main window's editors off while it runs: once the window
// is left, the main window's focus is back on the power button, not on an option
// that the next arrow key would change.
TEST_F(PowerTest, AfterATestTheFocusIsBackOnThePowerButton)
{
    ReadWithPower("lumbrel-fdx");
    form->Editor().CurrentModem.TXRadio.txpower = 1008;
    // The main window's focus is on the power button before the command opens.
    Ui().PowAdjust->setFocus(Qt::TabFocusReason);
    InPowerWindow([](AdjPower& window) {
        window.TestPower->setFocus();
        QTest::keyClick(window.TestPower, Qt::Key_Space);
        ASSERT_TRUE(window.TestPower->isChecked()) << "the test runs";
        QTest::keyClick(window.TestPower, Qt::Key_Space);
        window.Finish->click();
    });
    // After the test and Finish the focus is back on that button, not on an editor switched back
    // on after the test.
    EXPECT_EQ(form->focusWidget(), Ui().PowAdjust);
    EXPECT_EQ(prompt.Texts(), QStringList{Warning});
}

// Every opening starts on the bar, as the first does, whatever the last one left
// focused: the test's button is reached only on purpose.
TEST_F(PowerTest, EveryOpeningStartsOnThePowerBar)
{
    ReadWithPower("lumbrel-fdx");
    // Three openings, each left from the test button, to show the focus is not carried over
    // between them.
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(testing::Message() << "opening " << opening);
        InPowerWindow([&](AdjPower& window) {
            QApplication::setActiveWindow(&window);
            // Waits until the window is active so the focus widget read next is the real one.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            EXPECT_EQ(QApplication::focusWidget(), window.Power);
            // Leave from the test's button, by the keyboard.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), window.TestPower);
            // Escape on the test button with no test running closes the window and asks nothing.
            QTest::keyClick(window.TestPower, Qt::Key_Escape);
            EXPECT_FALSE(window.isVisible());
        });
    }
    // No opening showed any box: no test was started.
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join(" | ").toStdString();
}

// The warning's own box on the screen: the key that started the test, pressed
// again, Enter or Escape, cancels it; only OK chosen on purpose keys the transmitter.
TEST_F(PowerTest, KeyingTakesAChoiceOfOKInTheWarning)
{
    // The warning is a real message box; the boxes of the read stay scripted.
    struct OnScreenWarning : Prompt {
        // The fixture's scripted prompt, which answers every box not titled Warning.
        Prompt* scripted = nullptr;
        HeldEvents events;
        MessageBoxPrompt screen{events};
        MsgResult Show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) override
        {
            // Routes by title: the warning goes on the screen, every other box to the script.
            return (title == "Warning" ? static_cast<Prompt&>(screen) : *scripted).Show(text, title, buttons, icon);
        }
        MsgResult ShowCautious(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) override
        {
            return (title == "Warning" ? static_cast<Prompt&>(screen) : *scripted).ShowCautious(text, title, buttons, icon);
        }
    } warning;
    warning.scripted = &prompt;
    // Installed before the read so every box the program shows passes through the router.
    seams.prompt = &warning;
    ReadWithPower("lumbrel-fdx");
    const struct {
        const char* name;
        std::function<void(QMessageBox*)> answer;
        bool keyed;
    } cases[] = {
        {"Space", [](QMessageBox* box) { QTest::keyClick(box->focusWidget(), Qt::Key_Space); }, false},
        {"Enter", [](QMessageBox* box) { QTest::keyClick(box->focusWidget(), Qt::Key_Return); }, false},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box->focusWidget(), Qt::Key_Escape); }, false},
        {"OK chosen", [](QMessageBox* box) { QTest::keyClick(box->button(QMessageBox::Ok), Qt::Key_Space); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t frames = RadioMark();
        InPowerWindow([&](AdjPower& window) {
            QApplication::setActiveWindow(&window);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), window.TestPower);
            QString focused;
            // Polls each millisecond from inside the box's own loop, since the key press that
            // opens the box does not return until it is answered.
            QTimer answer;
            answer.setInterval(1);
            QObject::connect(&answer, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                // Acts only once the box is both modal and visible.
                if (!box || !box->isVisible()) return;
                // Stopped first so the box is answered only once.
                answer.stop();
                QApplication::setActiveWindow(box);
                // The caption of the button the box opened on, recorded before answering.
                focused = box->focusWidget() ? box->focusWidget()->property("text").toString() : QString();
                c.answer(box);
            });
            answer.start();
            QTest::keyClick(window.TestPower, Qt::Key_Space);
            // & is stripped because it marks the caption's shortcut letter.
            EXPECT_EQ(focused.remove('&'), "Cancel") << "the box opens on Cancel";
            // Only the explicit OK keys the transmitter; Space, Enter and Escape land on Cancel.
            EXPECT_EQ(window.TestPower->isChecked(), c.keyed);
            window.Finish->click();
        });
        const QStringList sent = describe(TxFramesSince(frames));
        // A tune among the radio's frames appears only when OK was chosen.
        EXPECT_EQ(sent.contains("tune"), c.keyed) << sent.join(' ').toStdString();
    }
    // The scripted prompt saw nothing: every warning went to the screen.
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join(" | ").toStdString();
}

// The serial adapter pulled out while the transmitter is keyed: every stop step
// still runs, and the port that will not open is told of once.
TEST_F(PowerTest, AModemThatVanishesDuringTheTestIsToldOfOnce)
{
    ReadWithPower("lumbrel-fdx");
    form->Editor().CurrentModem.TXRadio.txpower = 1008;
    InPowerWindow([this](AdjPower& window) {
        window.TestPower->click();
        ASSERT_TRUE(window.TestPower->isChecked());
        // The port disappears while the transmitter is keyed, and the move that follows runs into
        // it.
        port.Vanish();
        drag(window.Power, 300);
        EXPECT_FALSE(window.TestPower->isChecked());
        EXPECT_FALSE(form->Editor().Busy());
        window.Finish->click();
    });
    QStringList titles;
    for (const auto& box : prompt.Boxes()) titles << box.Title;
    // The port error once, the fault once, and the stop summary last.
    EXPECT_EQ(titles.count(QStringLiteral("Comm Port Error")), 1) << prompt.Texts().join(" | ").toStdString();
    EXPECT_EQ(titles.count(QStringLiteral("Error Occured")), 1) << "the fault that ended the test";
    ASSERT_FALSE(prompt.Boxes().isEmpty());
    EXPECT_TRUE(prompt.Boxes().back().Text.startsWith("The power test did not end cleanly:\n"))
        << prompt.Boxes().back().Text.toStdString();
}

TEST_F(PowerTest, TheBusyFlagCoversTheTestWhereverWindowEventsGetThrough)
{
    ReadWithPower("lumbrel-fdx");
    int passes = 0;
    bool allBusy = true;
    InPowerWindow([&](AdjPower& window) {
        // At each pass of window events during the test, checks busy and the disabled main area,
        // and tries a Read.
        clock.OnEvents = [&] {
            ++passes;
            allBusy &= form->Editor().Busy() && !form->centralWidget()->isEnabled();
            // A Read clicked meanwhile is turned away.
            const size_t before = Mark();
            // A Read here must send no command: Mark's count must not change.
            form->Menu_Read_Click();
            allBusy &= Mark() == before;
        };
        window.TestPower->click();
        window.Finish->click();
        clock.OnEvents = nullptr;
    });
    // Without a pass the checks above would prove nothing.
    EXPECT_GT(passes, 0) << "the start and the stop let events through";
    EXPECT_TRUE(allBusy);
    EXPECT_FALSE(form->Editor().Busy());
    // Busy and the disabled area are both undone once the test window is left.
    EXPECT_TRUE(form->centralWidget()->isEnabled());
}

TEST_F(PowerTest, LeavingWhileTheTransmitterIsBeingKeyedStopsItOnceKeyed)
{
    ReadWithPower("lumbrel-fdx");
    form->Editor().CurrentModem.TXRadio.txpower = 1008;
    const size_t frames = RadioMark();
    bool closedEarly = false;
    InPowerWindow([&](AdjPower& window) {
        // The close box, pressed while the start waits on the modem.
        bool pressed = false;
        // Closes the window at the first pass of events during the start, which must not close it
        // yet.
        clock.OnEvents = [&] {
            if (pressed) return;
            pressed = true;
            window.close();
            // Read right after the close, to record whether the window vanished mid-start.
            closedEarly = !window.isVisible();
        };
        window.TestPower->click();
        clock.OnEvents = nullptr;
        // The close takes effect once the start has keyed and the stop has run.
        EXPECT_FALSE(window.isVisible()) << "gone once the stop was sent";
    });
    EXPECT_FALSE(closedEarly) << "not while the control was busy";
    // Keyed once and stopped once.
    EXPECT_EQ(describe(TxFramesSince(frames)),
              (QStringList{"tune", QStringLiteral("power %1").arg(powerByte(1008)), "power 0", "off"}));
    EXPECT_FALSE(form->Editor().Busy());
    EXPECT_EQ(prompt.Texts(), QStringList{Warning});
}

// Clicks on the test button, Escape and the close box that arrive while the
// test is being started or stopped (wherever the control lets window events
// through) start, stop or re-enter nothing: the transmitter is keyed once and
// released once, each stop step sent once, and Finish still closes the window.
TEST_F(PowerTest, NothingStartsStopsOrReentersTheTestWhileItStartsOrStops)
{
    // Which part of the test is running, so an act can be aimed at the start or the stop.
    enum class Step { None, Start, Stop };
    auto click = [](AdjPower& w) { w.TestPower->click(); };
    auto escape = [](AdjPower& w) { QTest::keyClick(&w, Qt::Key_Escape); };
    auto closeBox = [](AdjPower& w) { w.close(); };
    // times is how many consecutive passes, from the chosen one, get the act.
    const struct {
        const char* what;
        Step during;
        std::function<void(AdjPower&)> act;
        int times;
    } acts[] = {
        {"a second click during the start", Step::Start, click, 1},
        {"a second and a third click during the start", Step::Start, click, 2},
        {"Escape during the start", Step::Start, escape, 1},
        {"the close box during the start", Step::Start, closeBox, 1},
        {"a second click during the stop", Step::Stop, click, 1},
        {"a second and a third click during the stop", Step::Stop, click, 2},
        {"Escape during the stop", Step::Stop, escape, 1},
        {"the close box during the stop", Step::Stop, closeBox, 1},
    };
    ReadWithPower("lumbrel-fdx");
    form->Editor().CurrentModem.TXRadio.txpower = 1008;
    // The one sequence every run must send, whatever act interrupts it.
    const QStringList once = {"tune", QStringLiteral("power %1").arg(powerByte(1008)), "power 0", "off"};

    // Set by runTest so the handlers know which step each pass belongs to.
    Step now = Step::None;
    // Runs a whole test, start and stop, with onEvents at each pass of window events.
    auto runTest = [&](AdjPower& window, const std::function<void()>& onEvents) {
        clock.OnEvents = onEvents;
        now = Step::Start;
        window.TestPower->click();
        now = Step::Stop;
        // Stops with a second click only if the window is open and the test still running, since
        // an act may already have ended it.
        if (window.isVisible() && window.TestPower->isChecked()) window.TestPower->click();
        now = Step::None;
        clock.OnEvents = nullptr;
    };

    // Where each step lets window events through.
    QMap<Step, int> passes;
    // An undisturbed first run counts each step's passes of events, so every pass can be hit
    // below.
    InPowerWindow([&](AdjPower& window) {
        runTest(window, [&] { ++passes[now]; });
        window.Finish->click();
    });
    // Both steps must let events through, or the loops below test nothing.
    ASSERT_GT(passes[Step::Start], 0);
    ASSERT_GT(passes[Step::Stop], 0);

    for (const auto& act : acts) {
        // Each pass of the chosen step in turn as the place to begin.
        for (int at = 1; at <= passes[act.during]; ++at) {
            SCOPED_TRACE(testing::Message() << act.what << ", at pass " << at);
            prompt.Clear();
            const size_t frames = RadioMark();
            InPowerWindow([&](AdjPower& window) {
                int seen = 0;
                runTest(window, [&] {
                    if (now != act.during) return;
                    ++seen;
                    // Acts on passes at through at + times − 1 of the chosen step: at 2 with times
                    // 2, passes 2 and 3.
                    if (seen >= at && seen < at + act.times) act.act(window);
                });
                // A window still open has no test, an enabled button and no time-out left.
                if (window.isVisible()) {
                    EXPECT_FALSE(window.TestPower->isChecked());
                    EXPECT_TRUE(window.TestPower->isEnabled());
                    EXPECT_FALSE(window.Timer1->isActive()) << "no test left for the time-out";
                    window.Finish->click();
                }
                EXPECT_FALSE(window.isVisible()) << "Finish closes the window";
            });
            EXPECT_EQ(describe(TxFramesSince(frames)), once);
            EXPECT_FALSE(form->Editor().VellModem1.PortOpen());
            EXPECT_FALSE(form->Editor().Busy());
            // One warning per run: no act started a second test.
            EXPECT_EQ(prompt.Texts(), QStringList{Warning});
        }
    }
}

TEST_F(PowerTest, NoTestOfAConfigurationFromAFile)
{
    ReadWithPower("lumbrel-fdx");
    // With the configuration marked as from a file, the test button must be disabled.
    form->Editor().FromFile = true;
    InPowerWindow([](AdjPower& window) {
        EXPECT_FALSE(window.TestPower->isEnabled());
        window.Finish->click();
    });
}

}  // namespace
