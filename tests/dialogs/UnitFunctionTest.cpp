// The unit function dialog (master or remote) and the remote unit's back-off timer.
#include "MainWindowFixture.h"

#include "MasRemSel.h"
#include "NumericBox.h"
#include "SupSel.h"
#include "Twips.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class UnitFunctionTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ReadModem();
        unit = &form->MasRemSelForm();
        timer = &form->SupSelForm();
    }

    void OpenUnit(const std::function<void()>& body, const std::function<void()>& leave = {})
    {
        const QString opened = WhileModal([&] { unit->ShowModal(); }, [&](QWidget*) {
            body();
            if (leave) leave();
            else unit->Finish->click();
        });
        EXPECT_EQ(opened, QStringLiteral("MasRemSel"));
    }

    // The back-off timer, reached through "Advanced".
    void OpenTimer(const std::function<void()>& body, const std::function<void()>& leave = {})
    {
        OpenUnit([&] {
            ASSERT_TRUE(unit->CAAdvance->isEnabled());
            const QString opened = WhileModal([&] { unit->CAAdvance->click(); }, [&](QWidget*) {
                body();
                if (leave) leave();
                else timer->Finish->click();
            });
            EXPECT_EQ(opened, QStringLiteral("SupSel"));
        });
    }

    MasRemSel* unit = nullptr;
    SupSel* timer = nullptr;
};

TEST_F(UnitFunctionTest, TheUnitFunctionShowsTheModeAndTheUnit)
{
    EXPECT_EQ(unit->windowTitle(), QStringLiteral("Select Unit Function"));
    const struct {
        int CAvoid;
        bool remote, advanced, tall;
    } cases[] = {
        {6, false, false, false}, {7, true, true, false}, {2, false, true, true},
        {3, true, true, true},    {4, false, true, true}, {5, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "CAvoid " << c.CAvoid);
        Current().CAvoid = int16_t(c.CAvoid);
        OpenUnit([&] {
            EXPECT_EQ(unit->CARemote->isChecked(), c.remote);
            EXPECT_EQ(unit->CAMaster->isChecked(), !c.remote);
            EXPECT_EQ(unit->CAAdvance->isEnabled(), c.advanced);
            const int twips = c.tall ? MasRemSel::TallHeight : MasRemSel::ShortHeight;
            EXPECT_EQ(unit->frameGeometry().height(), Twips::ToPixels(twips));
            EXPECT_EQ(unit->Label1->isVisible(), c.tall);
        });
        EXPECT_EQ(Current().CAvoid, c.CAvoid);
    }
    EXPECT_TRUE(TakeMessages().isEmpty());
}

// Showing the unit is not choosing it: a remote unit that delays before its
// transmit attempts keeps doing so.
TEST_F(UnitFunctionTest, ShowingARemoteUnitKeepsItsTransmitAttemptChoice)
{
    for (int code : {7, 3, 5}) {
        SCOPED_TRACE(testing::Message() << "CAvoid " << code);
        Current().CAvoid = int16_t(code);
        Current().TryBeforeTX = false;
        OpenTimer([&] { EXPECT_TRUE(timer->DelayAfter->isChecked()); });
        EXPECT_FALSE(Current().TryBeforeTX);
        EXPECT_EQ(Current().CAvoid, code);
        // From a master unit's display to a remote one's.
        Current().CAvoid = 6;
        OpenUnit([] {});
    }
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(UnitFunctionTest, MasterAndRemoteSetBitZeroOnly)
{
    Current().CAvoid = 6;
    Current().TryBeforeTX = false;
    OpenUnit([&] {
        Click(unit->CARemote);
        EXPECT_EQ(Current().CAvoid, 7);
        EXPECT_TRUE(Current().TryBeforeTX);
        EXPECT_TRUE(unit->CAAdvance->isEnabled());
        Click(unit->CAMaster);
        EXPECT_EQ(Current().CAvoid, 6);
        EXPECT_FALSE(unit->CAAdvance->isEnabled());
    });
    // Becoming remote chose "Retry After TX Attempt".
    Current().CAvoid = 6;
    Current().TryBeforeTX = false;
    OpenUnit([&] {
        Click(unit->CARemote);
        const QString opened = WhileModal([&] { unit->CAAdvance->click(); }, [&](QWidget*) {
            EXPECT_TRUE(timer->DelayBefore->isChecked());
            timer->Finish->click();
        });
        EXPECT_EQ(opened, QStringLiteral("SupSel"));
    });
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(UnitFunctionTest, TheBackOffTimerCommitsWholeNumbersOrIsRolledBack)
{
    EXPECT_EQ(timer->windowTitle(), QStringLiteral("Adjusting Advance Collision Avoidance Setting"));
    const struct {
        NumericBox* SupSel::*box;
        int32_t ModemSetting::*member;
        const char* typed;
        int32_t stored;
        const char* shown;
        const char* refusal;
    } cases[] = {
        {&SupSel::MaxSlot, &ModemSetting::NoOfSlot, "0012", 12, "12", nullptr},
        {&SupSel::MaxSlot, &ModemSetting::NoOfSlot, "16", 16, "16", nullptr},
        {&SupSel::MaxSlot, &ModemSetting::NoOfSlot, "17", 4, "4", "Number of Slot must be between 0 and 16!!"},
        {&SupSel::SlotTime, &ModemSetting::TimePerSlot, "255", 255, "255", nullptr},
        {&SupSel::SlotTime, &ModemSetting::TimePerSlot, "256", 10, "10", "Time Per Slot must be between 0 and 255!!"},
        {&SupSel::SlotTime, &ModemSetting::TimePerSlot, "", 10, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Current().CAvoid = 3;
        OpenTimer(
            [&] {
                TakeMessages();
                NumericBox* box = timer->*c.box;
                Type(box, QString::fromLatin1(c.typed));
                EXPECT_EQ(Current().*c.member, c.stored);
                EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
                EXPECT_EQ(TakeMessages(), c.refusal ? QStringList{c.refusal} : QStringList());
                // An emptied box keeps the focus until it holds a number.
                if (c.shown[0] == '\0') {
                    EXPECT_EQ(timer->focusWidget(), box);
                }
            },
            [&] { timer->hide(); });
        Current().NoOfSlot = 4;
        Current().TimePerSlot = 10;
    }
}

TEST_F(UnitFunctionTest, TheTransmitAttemptChoiceWritesTryBeforeTX)
{
    const struct {
        const char* firmware;
        bool refused;
    } cases[] = {{"3.1", false}, {"2.3.1", false}, {"2.2", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        Current().Firmware = QString::fromLatin1(c.firmware);
        Current().CAvoid = 7;
        Current().TryBeforeTX = true;
        OpenTimer([&] {
            EXPECT_TRUE(timer->DelayBefore->isChecked());
            TakeMessages();
            Click(timer->DelayAfter);
            EXPECT_EQ(Current().TryBeforeTX, c.refused);
            EXPECT_EQ(timer->DelayBefore->isChecked(), c.refused);
            EXPECT_EQ(TakeMessages(), c.refused ? QStringList{"Firmware before 2.3.1 doesn't support \"Delay Before Tx Attempt\"!!"}
                                                : QStringList());
            if (c.refused) return;
            Click(timer->DelayBefore);
            EXPECT_TRUE(Current().TryBeforeTX);
        });
    }
}

TEST_F(UnitFunctionTest, EscapeAndTheCloseBoxLeaveAsFinishDoes)
{
    for (const char* way : {"Escape", "close box"}) {
        SCOPED_TRACE(way);
        Current().CAvoid = 3;
        Current().NoOfSlot = 4;
        OpenTimer([&] { timer->MaxSlot->setText(QStringLiteral("9")); },
                  [&] {
                      if (QLatin1String(way) == QLatin1String("Escape")) PressKey(timer, Qt::Key_Escape);
                      else timer->close();
                      EXPECT_FALSE(timer->isVisible());
                  });
        // The back-off timer commits its boxes when it is left.
        EXPECT_EQ(Current().NoOfSlot, 9);
    }
    OpenUnit([] {}, [&] { PressKey(unit, Qt::Key_Escape); });
    EXPECT_FALSE(unit->isVisible());
}

// Active, with the focus on the control, as the user's keys find it.
void FocusIn(QWidget* control)
{
    QApplication::setActiveWindow(control->window());
    control->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// The modem keeps the transmit-attempt choice only for a remote unit of plain
// collision avoidance; in every other mode it reads back "Delay Before TX
// Attempt". The back-off window offers the choice only there, and elsewhere shows
// what the modem keeps, which the configuration then holds as well.
TEST_F(UnitFunctionTest, TheTransmitAttemptIsOfferedOnlyWhereTheModemKeepsIt)
{
    const struct {
        int CAvoid;
        bool offered;
    } cases[] = {{2, false}, {3, false}, {4, false}, {5, false}, {7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "CAvoid " << c.CAvoid);
        Current().CAvoid = int16_t(c.CAvoid);
        // As a file or an earlier remote unit of collision avoidance leaves it.
        Current().TryBeforeTX = true;
        OpenTimer([&] {
            EXPECT_EQ(timer->DelayBefore->isEnabled(), c.offered);
            EXPECT_EQ(timer->DelayAfter->isEnabled(), c.offered);
            EXPECT_EQ(timer->DelayBefore->isChecked(), c.offered);
            EXPECT_EQ(timer->DelayAfter->isChecked(), !c.offered);
        });
        EXPECT_EQ(Current().TryBeforeTX, c.offered);
        EXPECT_TRUE(TakeMessages().isEmpty());
        // Written and read back, the modem holds what the window showed.
        ASSERT_TRUE(form->Menu_Write_Click()) << TakeMessages().join('\n').toStdString();
        ReadModem();
        EXPECT_EQ(Current().CAvoid, c.CAvoid);
        EXPECT_EQ(Current().TryBeforeTX, c.offered);
    }
}

// A unit made remote with the arrow keys, then "Advanced" with Space: in RSSI
// collision avoidance the window shows, and the modem reads back, "Delay Before
// TX Attempt"; in plain collision avoidance "Retry After TX Attempt" is chosen.
TEST_F(UnitFunctionTest, ARemoteUnitChosenWithTheKeysShowsWhatTheModemReadsBack)
{
    for (int mode : {2, 4, 6}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        Current().CAvoid = int16_t(mode);
        Current().TryBeforeTX = false;
        bool shownRetry = false;
        OpenUnit([&] {
            FocusIn(unit->CAMaster);
            QTest::keyClick(unit->CAMaster, Qt::Key_Down);
            ASSERT_TRUE(unit->CARemote->isChecked());
            FocusIn(unit->CAAdvance);
            const QString opened = WhileModal([&] { QTest::keyClick(unit->CAAdvance, Qt::Key_Space); },
                                              [&](QWidget*) {
                                                  shownRetry = timer->DelayBefore->isChecked();
                                                  EXPECT_EQ(timer->DelayBefore->isEnabled(), mode == 6);
                                                  PressKey(timer, Qt::Key_Escape);
                                              });
            EXPECT_EQ(opened, QStringLiteral("SupSel"));
        });
        EXPECT_EQ(shownRetry, mode == 6);
        EXPECT_EQ(Current().TryBeforeTX, shownRetry) << "the file keeps what the window showed";
        ASSERT_TRUE(form->Menu_Write_Click()) << TakeMessages().join('\n').toStdString();
        ReadModem();
        EXPECT_EQ(Current().CAvoid, mode + 1);
        EXPECT_EQ(Current().TryBeforeTX, shownRetry);
    }
    EXPECT_TRUE(TakeMessages().isEmpty());
}

// An emptied back-off box holds no number: Finish (and Escape, which is Finish)
// keeps the window open with the focus in the box and says why, rather than leave
// with the old value that the box no longer shows.
TEST_F(UnitFunctionTest, AnEmptiedBoxKeepsTheBackOffWindowOpen)
{
    Current().CAvoid = 3;
    Current().TimePerSlot = 10;
    OpenTimer([&] {
        QApplication::setActiveWindow(timer);
        timer->SlotTime->setFocus(Qt::TabFocusReason);
        timer->SlotTime->selectAll();
        QTest::keyClick(timer->SlotTime, Qt::Key_Backspace);
        PressKey(timer, Qt::Key_Escape);
        EXPECT_TRUE(timer->isVisible());
        EXPECT_EQ(timer->focusWidget(), timer->SlotTime);
        EXPECT_EQ(TakeMessages(),
                  QStringList{"Halvex Programmer V3.4.5: \"Time Per Slot\" is empty: type its value first."});
        QTest::keyClicks(timer->SlotTime, QStringLiteral("12"));
        QTest::keyClick(timer->Finish, Qt::Key_Space);
        EXPECT_FALSE(timer->isVisible());
    });
    EXPECT_EQ(Current().TimePerSlot, 12);
    EXPECT_TRUE(TakeMessages().isEmpty());
}

}  // namespace
