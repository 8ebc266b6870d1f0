// The main window's system parameters: PTT, port B, SID codes, the supervisory
// functions, the write-power choice and the custom options that open the port dialogs.
#include "MainWindowFixture.h"

#include "BackColor.h"
#include "MasRemSel.h"
#include "NumericBox.h"
#include "PacketSel.h"
#include "PortSel.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Fixture for the main window's system controls. Show changes the current settings, then
// redisplays them, the way a file load or the wizard leaves them.
class MainFormSystemTest : public MainWindowFixture {
protected:
    // The configuration changed as a file or the wizard would change it, then shown.
    void Show(const std::function<void(ModemSetting&)>& change)
    {
        change(Current());
        form->SetDisplay();
    }

    // The supervision mode that the window shows.
    int ShownMode() const
    {
        // Maps the ticks to the even CAvoid mode: collision avoidance 6, end to end with RSSI 4,
        // end to end alone 8, RSSI alone 2, none 0. The low bit is not shown, so callers compare
        // with CAvoid & 0xFE.
        if (Ui().SupCA->isChecked()) return 6;
        const bool e = Ui().SupEndToEnd->isChecked(), r = Ui().SupRSSI->isChecked();
        return e ? (r ? 4 : 8) : (r ? 2 : 0);
    }

    // Closes whatever dialog opened with its Finish button.
    static void Finish(QWidget* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("Finish"))->click(); }
};

// The captions a technician finds the system parameters by, as the window is
// built and after a read has filled it.
TEST_F(MainFormSystemTest, TheSystemControlsCarryTheirCaptions)
{
    // Object names paired with the captions they must show.
    const struct {
        const char* name;
        const char* caption;
    } controls[] = {
        {"CPTTData", "Auto PTT On Data Only"},
        {"CPTTRTS", "PTT From RTS Signal"},
        {"EnablePortB", "Enabled"},
        {"Frame22", "Stream Address Codes"},
        {"Label27", "SID Codes"},
        {"SIDON", "On"},
        {"SIDOFF", "Off"},
        {"SIDEdit", "Edit SID"},
        {"Frame20", "Supervisory Functions"},
        {"SupOff", "Off"},
        {"SupCA", "Collision Avoidance"},
        {"SupEndToEnd", "End To End Signalling"},
        {"SupRSSI", "RSSI Coll. Avoidance"},
        {"PowAdjust", "Adjust"},
        {"WriteTxOn", "Yes"},
        {"WriteTxOff", "No"},
    };
    // Buttons give their text, group boxes their title and labels their text. A missing control
    // gives a marker that matches no caption.
    auto caption = [this](const char* name) {
        QWidget* w = form->findChild<QWidget*>(QLatin1String(name));
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
        return QStringLiteral("<no such control>");
    };
    // Checked on the window as built, then again after ReadModem has filled it.
    for (bool read : {false, true}) {
        if (read) ReadModem();
        for (const auto& c : controls) EXPECT_EQ(caption(c.name), QLatin1String(c.caption)) << c.name << (read ? " after a read" : "");
    }
}

TEST_F(MainFormSystemTest, SimpleSettersWriteTheirMembersOrAreRolledBack)
{
    ReadModem();
    // before adjusts the settings ahead of the click, control gives the widget to click, done
    // checks the outcome, and refusal is the expected message or nullptr when the click is
    // accepted.
    struct Case {
        const char* name;
        std::function<void(ModemSetting&)> before;
        std::function<QWidget*()> control;
        std::function<bool()> done;
        const char* refusal;
    };
    MainForm& f = *form;
    const MainControls ui(*form);
    const Case cases[] = {
        {"PTT from RTS", {}, [&] { return ui.CPTTRTS; }, [&] { return Current().PTTControl == 2; }, nullptr},
        {"PTT on data", [](ModemSetting& m) { m.PTTControl = 2; }, [&] { return ui.CPTTData; },
         [&] { return Current().PTTControl == 0 && ui.CPTTData->isChecked(); }, nullptr},
        {"port B off", {}, [&] { return ui.EnablePortB; },
         [&] { return !Current().PortBEnabled && !ui.BCharDef1->isEnabled() && !ui.BChangePack->isEnabled(); },
         nullptr},
        {"port B on", [](ModemSetting& m) { m.PortBEnabled = false; }, [&] { return ui.EnablePortB; },
         [&] { return Current().PortBEnabled && ui.BCharDef1->isEnabled(); }, nullptr},
        {"port B on with port A at 19200",
         [](ModemSetting& m) {
             // With port A at this speed, enabling port B is refused and rolled back: port B stays
             // off and unticked.
             m.PortBEnabled = false;
             m.PortA.CommSpeed = 5;
         },
         [&] { return ui.EnablePortB; },
         [&] { return !Current().PortBEnabled && !ui.EnablePortB->isChecked() && !ui.BCharDef1->isEnabled(); },
         "PortA can't be 19200 if PortB is enabled"},
        {"SID codes off with port B on", {}, [&] { return ui.SIDOFF; },
         [&] { return Current().SIDCode && ui.SIDON->isChecked() && ui.SIDEdit->isEnabled(); },
         "PortB can't be enabled unless SID Code is On"},
        {"SID codes off", [](ModemSetting& m) { m.PortBEnabled = false; }, [&] { return ui.SIDOFF; },
         [&] { return !Current().SIDCode && !ui.SIDEdit->isEnabled(); }, nullptr},
        {"SID codes on",
         [](ModemSetting& m) {
             m.PortBEnabled = false;
             m.SIDCode = false;
         },
         [&] { return ui.SIDON; }, [&] { return Current().SIDCode && ui.SIDEdit->isEnabled(); }, nullptr},
    };
    // Each case starts from the settings as read and restores them afterwards, so no case leaks
    // into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModemSetting fresh;
        fresh.RestoreFrom(Current());
        Show([&](ModemSetting& m) {
            if (c.before) c.before(m);
        });
        // Cleared so the check below sees only this click: StopWrite is set exactly when the edit
        // is refused.
        f.Editor().StopWrite = false;
        // Drains earlier messages so only this click's messages are compared.
        TakeMessages();
        Click(c.control());
        EXPECT_TRUE(c.done());
        EXPECT_EQ(TakeMessages(), c.refusal ? QStringList{c.refusal} : QStringList());
        EXPECT_EQ(f.Editor().StopWrite, c.refusal != nullptr);
        Show([&](ModemSetting& m) { m.RestoreFrom(fresh); });
    }
}

TEST_F(MainFormSystemTest, TheWritePowerChoiceSetsAllThreeAndOpensThePowerControls)
{
    ReadModem();
    ASSERT_TRUE(Ui().WriteTxOff->isChecked());
    ASSERT_FALSE(Ui().RSSI->isEnabled());
    Click(Ui().WriteTxOn);
    // One choice sets the flag on the modem and on both radios together.
    EXPECT_TRUE(Current().WriteTxPwr && Current().TXRadio.WriteTxPwr && Current().RXRadio.WriteTxPwr);
    EXPECT_EQ(BackColor::Of(Ui().WriteTxOn), BackColor::Red);
    EXPECT_TRUE(Ui().RSSI->isEnabled());
    EXPECT_TRUE(Ui().PowAdjust->isEnabled());
    EXPECT_TRUE(Ui().AutoRSSI->isEnabled());
    Click(Ui().WriteTxOff);
    EXPECT_FALSE(Current().WriteTxPwr || Current().TXRadio.WriteTxPwr || Current().RXRadio.WriteTxPwr);
    EXPECT_EQ(BackColor::Of(Ui().WriteTxOn), BackColor::ButtonFace);
    EXPECT_FALSE(Ui().RSSI->isEnabled());
    EXPECT_FALSE(Ui().AutoRSSI->isEnabled());
    EXPECT_TRUE(TakeMessages().isEmpty());
}

// The red of "Yes" fills the option's background, not just a ring around its mark.
TEST_F(MainFormSystemTest, TheChosenWritePowerShowsARedBackground)
{
    ReadModem();
    // Share of the button's pixels that are exactly Qt::red. Over half means the background is
    // filled, not just a ring.
    auto redShare = [this] {
        const QImage picture = Ui().WriteTxOn->grab().toImage();
        int red = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) red += picture.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
        return double(red) / (picture.width() * picture.height());
    };
    Click(Ui().WriteTxOn);
    EXPECT_GT(redShare(), 0.5);
    Click(Ui().WriteTxOff);
    EXPECT_EQ(redShare(), 0.0);
}

// Port B's "Enabled" sits at the top of its frame and comes first when tabbing
// through it.
TEST_F(MainFormSystemTest, PortBsEnabledTickComesBeforeItsOptionsInTheTabOrder)
{
    ReadModem();
    QWidget* frame = form->findChild<QWidget*>(QStringLiteral("PortBFrame"));
    ASSERT_NE(frame, nullptr);
    QStringList order;
    // Walks the whole focus chain from the window back to it, keeping the widgets inside port B's
    // frame that accept Tab focus.
    for (QWidget* w = form->nextInFocusChain(); w != form.get(); w = w->nextInFocusChain())
        if (frame->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) order << w->objectName();
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(order.first(), QStringLiteral("EnablePortB")) << order.join(QLatin1Char(' ')).toStdString();
}

// Whatever was shown before, a display leaves CAvoid as it is and shows its mode.
TEST_F(MainFormSystemTest, EveryDisplayKeepsCAvoidAndShowsIt)
{
    ReadModem();
    struct Shown {
        bool off, ca, endToEnd, rssi, boxesEnabled;
    };
    // Rows keyed by the even mode. Codes are masked with 0xFE, so a remote code shares its
    // master's row (5 gives 4, 9 gives 8); 10 has no row.
    const std::map<int, Shown> table = {
        {0, {true, false, false, false, true}}, {2, {true, false, false, true, true}},
        {4, {true, false, true, true, true}},   {6, {false, true, false, false, false}},
        {8, {true, false, true, false, true}},
    };
    // Starting from each mode, including a remote one (9), checks that every code from 0 to 10 is
    // kept and shown.
    for (int before : {0, 2, 4, 6, 8, 9}) {
        for (int code = 0; code <= 10; ++code) {
            SCOPED_TRACE(testing::Message() << "CAvoid " << before << " then " << code);
            Show([&](ModemSetting& m) { m.CAvoid = int16_t(before); });
            const MainControls ui(*form);
            // The ticks before the change, used when the new code has no row and the choices must
            // stay as they were.
            const Shown earlier{ui.SupOff->isChecked(), ui.SupCA->isChecked(), ui.SupEndToEnd->isChecked(),
                                ui.SupRSSI->isChecked(), true};
            Show([&](ModemSetting& m) { m.CAvoid = int16_t(code); });
            EXPECT_EQ(Current().CAvoid, code);
            const auto row = table.find(code & 0xFE);
            // Other codes leave the choices as they were; the boxes are on, as the
            // whole window is switched on first.
            const Shown want = row == table.end() ? Shown{earlier.off, earlier.ca, earlier.endToEnd, earlier.rssi, true}
                                                  : row->second;
            EXPECT_EQ(Ui().SupOff->isChecked(), want.off);
            EXPECT_EQ(Ui().SupCA->isChecked(), want.ca);
            EXPECT_EQ(Ui().SupEndToEnd->isChecked(), want.endToEnd);
            EXPECT_EQ(Ui().SupRSSI->isChecked(), want.rssi);
            EXPECT_EQ(Ui().SupEndToEnd->isEnabled(), want.boxesEnabled);
            EXPECT_EQ(Ui().SupRSSI->isEnabled(), want.boxesEnabled);
        }
    }
    EXPECT_TRUE(TakeMessages().isEmpty());
}

// The user's presses and clicks: each leaves CAvoid as the window shows it, keeps
// the unit's master or remote bit, and opens the unit function dialog where the
// mode needs it.
TEST_F(MainFormSystemTest, TheMousePathKeepsCAvoidAsShown)
{
    ReadModem();
    MainForm& f = *form;
    const MainControls ui(*form);
    // control is the widget clicked, CAvoid the value expected after it, and dialog whether the
    // unit function dialog must open.
    struct Step {
        QWidget* control;
        int CAvoid;
        bool dialog;
    };
    struct Case {
        const char* name;
        int start;
        std::vector<Step> steps;
    };
    // The low bit survives each click. For example, remote 5 (end to end with RSSI) drops to 9
    // when RSSI is unticked, then to 1 when end to end is unticked. Choosing collision avoidance
    // again still opens the dialog.
    const Case cases[] = {
        {"master: RSSI, end to end, RSSI off", 0,
         {{ui.SupRSSI, 2, true}, {ui.SupEndToEnd, 4, false}, {ui.SupRSSI, 8, false}}},
        {"remote: end to end, RSSI off", 5, {{ui.SupRSSI, 9, false}, {ui.SupEndToEnd, 1, false}}},
        {"collision avoidance and back", 8, {{ui.SupCA, 6, true}, {ui.SupCA, 6, true}, {ui.SupOff, 0, false}}},
        {"remote collision avoidance", 3, {{ui.SupCA, 7, true}, {ui.SupOff, 1, false}, {ui.SupRSSI, 3, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // TryBeforeTX is set so choosing collision avoidance is accepted; the refusal test clears
        // it.
        Show([&](ModemSetting& m) {
            m.CAvoid = int16_t(c.start);
            m.TryBeforeTX = true;
        });
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.control->objectName().toStdString());
            // WhileModal runs the click, closes any modal dialog with Finish, and returns its
            // object name, or empty when none opened.
            const QString opened = WhileModal([&] { Click(step.control); }, Finish);
            EXPECT_EQ(opened, step.dialog ? QStringLiteral("MasRemSel") : QString());
            EXPECT_EQ(Current().CAvoid, step.CAvoid);
            EXPECT_EQ(ShownMode(), step.CAvoid & 0xFE);
            // No RSSI press may be left recorded once the click is over.
            EXPECT_FALSE(f.RssiPressPending());
        }
    }
    EXPECT_TRUE(TakeMessages().isEmpty());
}

// Unticking the boxes on the way to collision avoidance is part of the one edit:
// a refusal restores what the user saw before the press.
TEST_F(MainFormSystemTest, ARefusedCollisionAvoidanceRestoresTheModeBeforeThePress)
{
    ReadModem();
    // Firmware before 2.3.1 cannot delay before a transmit attempt.
    // End to end with RSSI collision avoidance, remote: the press unticks two boxes.
    Show([](ModemSetting& m) {
        // Old firmware with no delay before a transmit attempt makes the collision avoidance
        // choice refused after its dialog closes.
        m.Firmware = QStringLiteral("2.2");
        m.CAvoid = 5;
        m.TryBeforeTX = false;
    });
    ASSERT_TRUE(Ui().SupRSSI->isChecked() && Ui().SupEndToEnd->isChecked());
    const QString opened = WhileModal([&] { Click(Ui().SupCA); }, [](QWidget* dialog) {
        static_cast<MasRemSel*>(dialog)->Finish_Click();
    });
    EXPECT_EQ(opened, QStringLiteral("MasRemSel"));
    EXPECT_EQ(TakeMessages(), QStringList{"Firmware before 2.3.1 doesn't support \"Delay Before Tx Attempt\"!!"});
    // The refusal leaves CAvoid at 5 and re-ticks and re-enables both boxes the press had cleared.
    EXPECT_EQ(Current().CAvoid, 5);
    EXPECT_TRUE(Ui().SupOff->isChecked());
    EXPECT_FALSE(Ui().SupCA->isChecked());
    EXPECT_TRUE(Ui().SupRSSI->isChecked() && Ui().SupEndToEnd->isChecked());
    EXPECT_TRUE(Ui().SupRSSI->isEnabled() && Ui().SupEndToEnd->isEnabled());
}

// A technician without a mouse: the arrows and Space choose the supervision as
// the mouse does, the unit function dialog included, and the window shows only
// what CAvoid holds.
TEST_F(MainFormSystemTest, TheKeyboardPathRunsTheMouseHandlers)
{
    ReadModem();
    // The window must be shown and active for key clicks to reach the focused control.
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    MainForm& f = *form;
    const MainControls ui(*form);
    struct Step {
        QWidget* focus;
        int key;
        int CAvoid;
        bool dialog;
    };
    struct Case {
        const char* name;
        int start;
        std::vector<Step> steps;
    };
    // Down from Off moves to collision avoidance (6, or 7 for the remote 9), and Up goes back to
    // Off, keeping the unit bit (0 or 1).
    const Case cases[] = {
        {"Down from Off, Space again, Up back", 0,
         {{ui.SupOff, Qt::Key_Down, 6, true}, {ui.SupCA, Qt::Key_Space, 6, true}, {ui.SupCA, Qt::Key_Up, 0, false}}},
        {"remote: Down from Off keeps the unit", 9,
         {{ui.SupOff, Qt::Key_Down, 7, true}, {ui.SupCA, Qt::Key_Up, 1, false}}},
        {"RSSI ticked and unticked with Space", 0,
         {{ui.SupRSSI, Qt::Key_Space, 2, true},
          {ui.SupEndToEnd, Qt::Key_Space, 4, false},
          {ui.SupRSSI, Qt::Key_Space, 8, false}}},
        {"RSSI with Space, then collision avoidance", 0,
         {{ui.SupRSSI, Qt::Key_Space, 2, true}, {ui.SupOff, Qt::Key_Down, 6, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show([&](ModemSetting& m) {
            m.CAvoid = int16_t(c.start);
            m.TryBeforeTX = true;
        });
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.focus->objectName().toStdString());
            // The window is the user's again once a dialog has closed.
            QApplication::setActiveWindow(form.get());
            step.focus->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(step.focus->hasFocus());
            const QString opened = WhileModal([&] { QTest::keyClick(step.focus, Qt::Key(step.key)); }, Finish);
            EXPECT_EQ(opened, step.dialog ? QStringLiteral("MasRemSel") : QString());
            EXPECT_EQ(Current().CAvoid, step.CAvoid);
            // Exactly one of the options, and only the ticks the mode has.
            EXPECT_NE(ui.SupOff->isChecked(), ui.SupCA->isChecked());
            EXPECT_EQ(ShownMode(), step.CAvoid & 0xFE);
            // The RSSI box is usable exactly when collision avoidance is not chosen.
            EXPECT_EQ(ui.SupRSSI->isEnabled(), !ui.SupCA->isChecked());
            EXPECT_FALSE(f.RssiPressPending());
        }
    }
    EXPECT_TRUE(TakeMessages().isEmpty());
}

// Master or remote, and the back-off timer, from the keyboard alone.
TEST_F(MainFormSystemTest, TheUnitFunctionAndItsTimerCanBeSetFromTheKeyboard)
{
    ReadModem();
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // NoOfSlot starts at 4 so the timer dialog's edit to 9 can be seen.
    Show([](ModemSetting& m) {
        m.CAvoid = 0;
        m.NoOfSlot = 4;
    });
    QRadioButton* off = Ui().SupOff;
    off->setFocus(Qt::TabFocusReason);
    const QString opened = WhileModal([&] { QTest::keyClick(off, Qt::Key_Down); }, [&](QWidget* dialog) {
        auto* unit = static_cast<MasRemSel*>(dialog);
        QApplication::setActiveWindow(unit);
        unit->CAMaster->setFocus(Qt::TabFocusReason);
        // Moving from master to remote updates CAvoid at once, 6 with the low bit giving 7, while
        // the dialog is still open.
        QTest::keyClick(unit->CAMaster, Qt::Key_Down);
        EXPECT_TRUE(unit->CARemote->isChecked());
        EXPECT_EQ(Current().CAvoid, 7);
        // Tab to Advanced, Space opens the back-off timer.
        QTest::keyClick(unit->CARemote, Qt::Key_Tab);
        ASSERT_EQ(unit->focusWidget(), unit->CAAdvance);
        // The back-off timer is a second modal dialog opened from inside the first; the 9 typed
        // into MaxSlot is kept even though Escape closes it.
        const QString timer = WhileModal([&] { QTest::keyClick(unit->CAAdvance, Qt::Key_Space); }, [&](QWidget* sup) {
            QApplication::setActiveWindow(sup);
            auto* maxSlot = sup->findChild<NumericBox*>(QStringLiteral("MaxSlot"));
            maxSlot->setFocus(Qt::TabFocusReason);
            maxSlot->selectAll();
            QTest::keyClicks(maxSlot, QStringLiteral("9"));
            QTest::keyClick(maxSlot, Qt::Key_Escape);
        });
        EXPECT_EQ(timer, QStringLiteral("SupSel"));
        // Escape closes the unit dialog and keeps the remote choice already made.
        QTest::keyClick(unit->CAAdvance, Qt::Key_Escape);
    });
    EXPECT_EQ(opened, QStringLiteral("MasRemSel"));
    EXPECT_EQ(Current().CAvoid, 7);
    EXPECT_EQ(Current().NoOfSlot, 9);
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(MainFormSystemTest, APressOnADisabledBoxOrTheDisplaysTickOpensNothing)
{
    ReadModem();
    // Mode 6 disables the RSSI box, so the click below changes nothing and records no press.
    Show([](ModemSetting& m) { m.CAvoid = 6; });
    Click(Ui().SupRSSI);
    EXPECT_FALSE(form->RssiPressPending());
    EXPECT_EQ(Current().CAvoid, 6);
    // A press that never became a click is forgotten by the display's tick.
    Show([](ModemSetting& m) { m.CAvoid = 0; });
    // The press is recorded; the display ticking RSSI for mode 2 must drop it without opening the
    // unit dialog.
    form->SupRSSI_MouseDown();
    const QString opened = WhileModal([&] { Show([](ModemSetting& m) { m.CAvoid = 2; }); }, Finish);
    EXPECT_EQ(opened, QString());
    EXPECT_EQ(Current().CAvoid, 2);
}

TEST_F(MainFormSystemTest, TheCustomOptionsOpenThePortDialogs)
{
    ReadModem();
    const MainControls ui(*form);
    struct Case {
        const char* name;
        QWidget* control;
        const char* dialog;
        // The setting the dialog must edit: the dialog's OldSetting is compared with this address.
        PortSetting* port;
    };
    const Case cases[] = {
        {"port A format", ui.ACharCustom, "PortSel", &Current().PortA},
        {"port A format again", ui.AChangeChar, "PortSel", &Current().PortA},
        {"port B format", ui.BCharCustom, "PortSel", &Current().PortB},
        {"port A packet", ui.APackCustom, "PacketSel", &Current().PortA},
        {"port B packet", ui.BPackCustom, "PacketSel", &Current().PortB},
        {"port B packet again", ui.BChangePack, "PacketSel", &Current().PortB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortSetting* edited = nullptr;
        const QString opened = WhileModal([&] { Click(c.control); }, [&](QWidget* dialog) {
            // Each dialog type holds the port it edits in OldSetting; anything else leaves edited
            // null and fails the check.
            if (auto* portSel = dynamic_cast<PortSel*>(dialog)) edited = portSel->OldSetting;
            if (auto* packetSel = dynamic_cast<PacketSel*>(dialog)) edited = packetSel->OldSetting;
            Finish(dialog);
        });
        EXPECT_EQ(opened, QString::fromLatin1(c.dialog));
        EXPECT_EQ(edited, c.port);
    }
    // The packet dialog goes when it is done; the port format dialog stays.
    QApplication::processEvents();
    EXPECT_EQ(form->findChild<QDialog*>(QStringLiteral("PacketSel")), nullptr);
    EXPECT_NE(form->findChild<QDialog*>(QStringLiteral("PortSel")), nullptr);
    EXPECT_TRUE(TakeMessages().isEmpty());
}

// Each option is tried where its gate holds. BackupModem's PTTTimeout is set to 12, unlike the
// current 77, so a backup taken by the option would show.
TEST_F(MainFormSystemTest, TheCustomOptionsDoNothingThroughTheirGates)
{
    // Nothing read: the control does not report Working.
    Current().PTTTimeout = 77;
    form->Editor().BackupModem.PTTTimeout = 12;
    const QString early = WhileModal([&] { Ui().ACharCustom->setChecked(true); }, Finish);
    EXPECT_EQ(early, QString());
    EXPECT_EQ(form->Editor().BackupModem.PTTTimeout, 12);

    ReadModem();
    MainForm& f = *form;
    const MainControls ui(*form);
    struct Case {
        const char* name;
        std::function<void(ModemSetting&)> before;
        QRadioButton* option;
        bool settingPage;
    };
    const Case cases[] = {
        {"port B format with port B off", [](ModemSetting& m) { m.PortBEnabled = false; }, ui.BCharCustom, false},
        {"port B packet with port B off", [](ModemSetting& m) { m.PortBEnabled = false; }, ui.BPackCustom, false},
        {"port A format while the window is filled", {}, ui.ACharCustom, true},
        {"port A packet while the window is filled", {}, ui.APackCustom, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show([&](ModemSetting& m) {
            if (c.before) c.before(m);
        });
        form->Editor().BackupModem.PTTTimeout = 12;
        // SettingPage marks the window as being filled from the settings, which the options
        // ignore. It is cleared right after so later cases run with it unset.
        f.Editor().SettingPage = c.settingPage;
        const QString opened = WhileModal([&] { c.option->setChecked(true); }, Finish);
        f.Editor().SettingPage = false;
        EXPECT_EQ(opened, QString());
        // Where port B is off, the backup must still hold the 12 set before the option was ticked.
        if (!c.settingPage) {
            EXPECT_EQ(form->Editor().BackupModem.PTTTimeout, 12) << "backed up";
        }
    }
    EXPECT_TRUE(TakeMessages().isEmpty());
}

}  // namespace
