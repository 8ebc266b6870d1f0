// The five numeric boxes: the key filter, the cut, the conversions, the transmit
// frequency's built-in receive frequency, refusals, and when a box commits.
#include "NumericBoxFixture.h"

namespace {

using numericbox::PrintTo;


// Each of the five boxes gets the same keys. The filter keeps digits, every '-' and every '.', and
// drops letters, '+' and the blank, so "1a2+3 4-5.6.-xZ" becomes "1234-5.6.-". Backspace then
// removes the trailing '-', and Home followed by Delete removes the leading '1', which leaves
// "234-5.6.". The member keeps its value throughout.
TEST_F(NumericBoxTest, TheFilterDropsLettersPlusAndBlankAndKeepsEveryPointAndMinus)
{
    ReadProfile("lumbrel-fdx");
    // The profile must leave all five boxes enabled, which the assert checks before any typing, so
    // a disabled box fails here and not at a text check further down.
    for (const char* name : {"TransFreq", "RXFreq", "PTTTime", "TXDelay", "RSSI"}) {
        SCOPED_TRACE(name);
        NumericBox* box = Box(QString::fromLatin1(name));
        ASSERT_TRUE(box->isEnabled());
        // The member value is taken before any key so the last check can show that typing and
        // editing keys store nothing.
        const double before = Member(name);
        Type(box, QStringLiteral("1a2+3 4-5.6.-xZ"));
        EXPECT_EQ(box->text(), "1234-5.6.-");
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Delete);
        EXPECT_EQ(box->text(), "234-5.6.");
        EXPECT_EQ(Member(name), before) << "typing alone commits nothing";
    }
    // Pending events are processed first, so a message box that was queued during typing would be
    // recorded before the check for no prompts.
    QApplication::processEvents();
    EXPECT_TRUE(prompt.Boxes().isEmpty());
}

// "12,5" typed with the comma of the letter keys never becomes 125 unseen: the
// comma is refused with the message that a pasted one gets, the box keeps the
// focus, and Enter stores what the box shows.
TEST_F(NumericBoxTest, ATypedCommaIsRefusedAsAPastedOneIs)
{
    // The form is shown and made active because focus only counts in an active window, and the
    // test checks both setFocus and QApplication::focusWidget.
    ReadProfile("lumbrel-fdx");
    ShowActive();
    // Each case types "before", presses the comma, then types "after" and expects "shown" in the
    // box and "stored" in the member. For example, RSSI takes "-9", the comma is refused, "5"
    // follows, and the box shows "-95" and stores -95.
    const struct {
        const char* box;
        const char* before;
        const char* after;
        const char* shown;
        double stored;
    } cases[] = {{"TransFreq", "46", "1", "461", 461}, {"RXFreq", "46", "6", "466", 466},
                 {"TXDelay", "12", "5", "125", 125},   {"PTTTime", "12", "5", "125", 125},
                 {"RSSI", "-9", "5", "-95", -95}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        NumericBox* box = Box(QString::fromLatin1(c.box));
        box->setFocus(Qt::MouseFocusReason);
        Type(box, QString::fromLatin1(c.before));
        // The comma key reaches the box as a real key press, so the refusal must come from the key
        // filter itself and not from a paste check.
        QTest::keyClick(box, Qt::Key_Comma);
        QApplication::processEvents();
        // Exactly one prompt is expected, and it carries the same CommaRefused text that a pasted
        // comma produces.
        EXPECT_EQ(prompt.Texts(), QStringList{CommaRefused});
        EXPECT_EQ(QApplication::focusWidget(), box);
        // The prompt record is cleared here so the empty-prompt check after Enter covers only the
        // commit.
        prompt.Clear();
        QTest::keyClicks(box, QString::fromLatin1(c.after));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
        // Enter commits the text, which now holds no comma, so the stored value equals what the
        // box shows.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(Member(c.box), c.stored);
        EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join(" | ").toStdString();
    }
}

// One case for the Enter test. It holds the gtest case name, the profile to read, the box, the
// keys typed, the value expected in the member and the text the box must show afterwards.
struct EntryCase {
    const char* name;
    const char* profile;
    const char* box;
    const char* typed;
    double stored;
    const char* shown;
};

class NumericEntryTest : public NumericBoxTest, public ::testing::WithParamInterface<EntryCase> {};

// Enter both stores the cut and rounded value and writes it back into the box in its display
// format. A plain accepted entry must raise no prompt and leave StopWrite clear.
TEST_P(NumericEntryTest, EnterStoresTheCutRoundedValueAndShowsItBack)
{
    const EntryCase& c = GetParam();
    ReadProfile(c.profile);
    TypeAndEnter(c.box, c.typed);
    EXPECT_EQ(Member(c.box), c.stored);
    EXPECT_EQ(Box(c.box)->text(), c.shown);
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join(" | ").toStdString();
    EXPECT_FALSE(form->Editor().StopWrite);
}

// Worked cuts: "00000930.15" has 11 characters, is cut to "00000930.1" and stores 930.1.
// "0000000300" is cut to 9 characters, "000000030", and stores 30. "-000000999" becomes
// "-00000099" and stores -99. Halves round to even: 12.5 gives 12, 13.5 gives 14, 30.5 gives 30,
// -101.5 gives -102. "1.5.5" reads as 1.5, which rounds to 2. Frequencies show five decimals, so
// "465.0125" shows as "465.01250".
INSTANTIATE_TEST_SUITE_P(
    Entries, NumericEntryTest,
    ::testing::Values(
        // The cut: 10 characters for the frequencies, 9 for the others.
        EntryCase{"TransFreqCutAt10", "default", "TransFreq", "00000930.15", 930.1, "930.10000"},
        EntryCase{"RXFreqCutAt10", "lumbrel-fdx", "RXFreq", "00000466.525", 466.5, "466.50000"},
        EntryCase{"PTTTimeCutAt9", "default", "PTTTime", "0000000300", 30, "30"},
        EntryCase{"TXDelayCutAt9", "default", "TXDelay", "0000000015", 1, "1"},
        EntryCase{"RSSICutAt9", "default", "RSSI", "-000000999", -99, "-99"},
        // Halves go to the even neighbour.
        EntryCase{"TXDelay12Point5", "default", "TXDelay", "12.5", 12, "12"},
        EntryCase{"TXDelay13Point5", "default", "TXDelay", "13.5", 14, "14"},
        EntryCase{"TXDelayHalf", "default", "TXDelay", "0.5", 0, "0"},
        EntryCase{"TXDelay199Point5", "default", "TXDelay", "199.5", 200, "200"},
        EntryCase{"TXDelayBelowHalf", "default", "TXDelay", "7.49", 7, "7"},
        EntryCase{"PTTTime30Point5", "default", "PTTTime", "30.5", 30, "30"},
        EntryCase{"RSSIMinus105", "default", "RSSI", "-105", -105, "-105"},
        EntryCase{"RSSIMinus100Point5", "default", "RSSI", "-100.5", -100, "-100"},
        EntryCase{"RSSIMinus101Point5", "default", "RSSI", "-101.5", -102, "-102"},
        // The leading number counts; a lone sign or point is 0.
        EntryCase{"PTTTimeLoneMinus", "default", "PTTTime", "-", 0, "0"},
        EntryCase{"PTTTimeLonePoint", "default", "PTTTime", ".", 0, "0"},
        EntryCase{"TXDelaySecondPoint", "default", "TXDelay", "1.5.5", 2, "2"},
        EntryCase{"TXDelayMinusAfterDigit", "default", "TXDelay", "25-3", 25, "25"},
        EntryCase{"RXFreqFourDigitsOfMHz", "lumbrel-fdx", "RXFreq", "465.0125", 465.0125, "465.01250"}),
    [](const auto& info) { return std::string(info.param.name); });

// One transmit-frequency case: the profile, the text typed into TransFreq, and the expected stored
// value and shown text for both TX and RX.
struct FollowCase {
    const char* name;
    const char* profile;
    const char* typed;
    double tx;
    const char* txShown;
    double rx;
    const char* rxShown;
};

class TransmitFrequencyTest : public NumericBoxTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(TransmitFrequencyTest, ABuiltInPairReceives76MHzAway)
{
    const FollowCase& c = GetParam();
    ReadProfile(c.profile);
    TypeAndEnter("TransFreq", c.typed);
    // The TX value lives in TXRadio and the RX value in RXRadio, and both are checked on the
    // editor's CurrentModem, not only on the boxes.
    EXPECT_EQ(form->Editor().CurrentModem.TXRadio.TXFreq, c.tx);
    EXPECT_EQ(form->Editor().CurrentModem.RXRadio.RXFreq, c.rx);
    EXPECT_EQ(Box("TransFreq")->text(), c.txShown);
    EXPECT_EQ(Box("RXFreq")->text(), c.rxShown);
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Models, TransmitFrequencyTest,
    ::testing::Values(FollowCase{"Type6", "builtin-high", "930.1", 930.1, "930.10000", 930.1 - 76, "854.10000"},
                      FollowCase{"Type7", "builtin-low", "850.1", 850.1, "850.10000", 850.1 + 76, "926.10000"},
                      FollowCase{"ExternalRadios", "lumbrel-fdx", "462.5", 462.5, "462.50000", 465.5, "465.50000"}),
    [](const auto& info) { return std::string(info.param.name); });

// One refusal case: the box, the text typed, the expected message, and the texts of the box and of
// RXFreq at the moment the message shows and after it closes.
struct RefusalCase {
    const char* name;
    const char* box;
    const char* typed;
    const char* message;
    // What the boxes showed while the refusal was up, and after it.
    const char* shownDuring;
    const char* rxDuring;
    const char* shownAfter;
};

class RefusalTest : public NumericBoxTest, public ::testing::WithParamInterface<RefusalCase> {};

// Every case reads builtin-high, so TransFreq starts at 930 and RXFreq at 854. The member values
// are saved first so the rollback can be compared against them.
TEST_P(RefusalTest, ARefusedValueIsRolledBackAndBlocksTheNextWrite)
{
    const RefusalCase& c = GetParam();
    ReadProfile("builtin-high");
    const double before = Member(c.box);
    const double rxBefore = form->Editor().CurrentModem.RXRadio.RXFreq;
    QString during, rxDuring;
    // This hook runs when the prompt shows. It captures the box texts at that moment, which proves
    // the refused value, and for TransFreq its followed RX value, is on screen while the message
    // is up.
    prompt.OnShow = [&](const QString&) {
        during = Box(c.box)->text();
        rxDuring = Box("RXFreq")->text();
    };

    TypeAndEnter(c.box, c.typed);

    // The refusal must raise exactly one message box. ASSERT stops the test before the index below
    // could read past an empty list.
    ASSERT_EQ(prompt.Boxes().size(), 1) << prompt.Texts().join(" | ").toStdString();
    EXPECT_EQ(prompt.Boxes()[0].Text, c.message);
    EXPECT_EQ(prompt.Boxes()[0].Title, "Error, Invalid setting!");
    EXPECT_EQ(during, c.shownDuring);
    EXPECT_EQ(rxDuring, c.rxDuring);
    EXPECT_EQ(Member(c.box), before);
    EXPECT_EQ(form->Editor().CurrentModem.RXRadio.RXFreq, rxBefore);
    EXPECT_EQ(Box(c.box)->text(), c.shownAfter);
    // After any refusal RXFreq shows the profile's 854 again, including after a TransFreq refusal
    // that had briefly shown 859 or 854.11.
    EXPECT_EQ(Box("RXFreq")->text(), "854.00000");
    EXPECT_TRUE(form->Editor().StopWrite);

    // An accepted edit leaves the block; only the commit of every box before a write lifts it.
    prompt.OnShow = nullptr;
    // An accepted edit after a refusal is stored, but StopWrite stays set. Only ResetAllText,
    // which commits every box, clears it, and since the prompt count stays at 1 it raises no new
    // message.
    TypeAndEnter("TXDelay", "20");
    EXPECT_EQ(form->Editor().CurrentModem.TXRadio.TXDelay, 20);
    EXPECT_TRUE(form->Editor().StopWrite);
    form->ResetAllText();
    EXPECT_FALSE(form->Editor().StopWrite);
    EXPECT_EQ(prompt.Boxes().size(), 1);
}

// Worked cases: 935 on the builtin-high pair shows 859 for RX during the message because of the 76
// offset. "655.5" rounds to even, 656, which exceeds 655. "-28.5" rounds to -28, which is above
// -30. A lone "-" reads as 0, outside the RSSI range. "999999999" fits the 9-character cut and is
// shown whole. The rollback restores the profile's values: TXDelay 10, PTTTime 30 and RSSI -100.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalTest,
    ::testing::Values(
        RefusalCase{"FrequencyOutOfBand", "TransFreq", "935", "The transmit freq of modem is limited to between 924 and 934",
                    "935.00000", "859.00000", "930.00000"},
        RefusalCase{"FrequencyOffTheChannelRaster", "TransFreq", "930.11",
                    "Invalid frequency.  Check Frequency Licence/Assignment", "930.11000", "854.11000", "930.00000"},
        RefusalCase{"DelayTooLong", "TXDelay", "250", "TX lead in delay must be between 0 and 200!!", "250",
                    "854.00000", "10"},
        RefusalCase{"NegativeDelay", "TXDelay", "-1", "TX lead in delay must be between 0 and 200!!", "-1",
                    "854.00000", "10"},
        RefusalCase{"PttTimeoutTooLong", "PTTTime", "655.5", "PTT Timeout must be between 0 and 655 second!!",
                    "656", "854.00000", "30"},
        RefusalCase{"SignalTooStrong", "RSSI", "-28.5", "Minimum RX signal must be between -130 and -30!!", "-28",
                    "854.00000", "-100"},
        RefusalCase{"LoneMinusInRSSI", "RSSI", "-", "Minimum RX signal must be between -130 and -30!!", "0",
                    "854.00000", "-100"},
        RefusalCase{"NineDigitTimeout", "PTTTime", "999999999", "PTT Timeout must be between 0 and 655 second!!",
                    "999999999", "854.00000", "30"}),
    [](const auto& info) { return std::string(info.param.name); });

// The three ways a box is left or confirmed: the Enter key, the Tab key, or a mouse click on
// another box.
enum class Commit { Enter, Tab, Click };

struct CommitCase {
    const char* name;
    const char* box;
    const char* typed;
    double stored;
    Commit how;
};

class CommitTest : public NumericBoxTest, public ::testing::WithParamInterface<CommitCase> {};

// Typing alone leaves the member unchanged, and then each of the three commit ways stores the
// value. Only Enter keeps the focus, because Tab and a click move it to another widget.
TEST_P(CommitTest, ABoxCommitsOnEnterAndWhenTheUserLeavesIt)
{
    const CommitCase& c = GetParam();
    // The default profile is read here, so the stored values compared below start from it.
    ReadProfile();
    ShowActive();
    NumericBox* box = Box(c.box);
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(box->hasFocus());
    const double before = Member(c.box);
    Type(box, c.typed);
    EXPECT_EQ(Member(c.box), before);
    switch (c.how) {
    case Commit::Enter: QTest::keyClick(box, Qt::Key_Return); break;
    case Commit::Tab: QTest::keyClick(box, Qt::Key_Tab); break;
    // The click goes to RSSI, or to TXDelay when the box under test is RSSI itself, so it always
    // lands on a different box.
    case Commit::Click: QTest::mouseClick(Box(c.box == QString("RSSI") ? "TXDelay" : "RSSI"), Qt::LeftButton); break;
    }
    EXPECT_EQ(Member(c.box), c.stored);
    EXPECT_EQ(box->hasFocus(), c.how == Commit::Enter);
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, CommitTest,
                         ::testing::Values(CommitCase{"TransFreqEnter", "TransFreq", "929.5", 929.5, Commit::Enter},
                                           CommitCase{"TransFreqTab", "TransFreq", "929.5", 929.5, Commit::Tab},
                                           CommitCase{"TransFreqClick", "TransFreq", "929.5", 929.5, Commit::Click},
                                           CommitCase{"PTTTimeTab", "PTTTime", "45", 45, Commit::Tab},
                                           CommitCase{"TXDelayClick", "TXDelay", "20", 20, Commit::Click},
                                           CommitCase{"RSSITab", "RSSI", "-90", -90, Commit::Tab},
                                           CommitCase{"RSSIClick", "RSSI", "-90", -90, Commit::Click}),
                         [](const auto& info) { return std::string(info.param.name); });

// Focus taken by another top-level window or by a popup menu is not treated as leaving the box.
// The typed "20" stays uncommitted until Tab is pressed.
TEST_F(NumericBoxTest, AnotherWindowOrAPopupTakingTheFocusCommitsNothing)
{
    ReadProfile();
    ShowActive();
    NumericBox* box = Box("TXDelay");
    box->setFocus(Qt::MouseFocusReason);
    Type(box, QStringLiteral("20"));

    // A separate window with its own line edit, made active, takes the application focus away from
    // the form.
    QWidget other;
    auto* layout = new QVBoxLayout(&other);
    auto* otherBox = new QLineEdit(&other);
    layout->addWidget(otherBox);
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    otherBox->setFocus();
    EXPECT_FALSE(box->hasFocus());
    // TXDelay still holds the profile's 10 while the box shows the uncommitted "20".
    EXPECT_EQ(form->Editor().CurrentModem.TXRadio.TXDelay, 10);
    EXPECT_EQ(box->text(), "20");

    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // When the form is active again its focus returns to the box, with no commit on the way.
    EXPECT_TRUE(box->hasFocus());
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    menu.popup(box->mapToGlobal(QPoint(0, 0)));
    // The short wait lets the popup show and take the focus before it is closed.
    QTest::qWait(20);
    menu.close();
    EXPECT_EQ(form->Editor().CurrentModem.TXRadio.TXDelay, 10);

    // Tab is a real departure from the box, so only now is "20" stored.
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(form->Editor().CurrentModem.TXRadio.TXDelay, 20);
    EXPECT_EQ(box->text(), "20");
    EXPECT_TRUE(prompt.Boxes().isEmpty());
}

// Refusals are tested here with real QMessageBox windows. WindowWatch records each one that shows
// and accepts it, so the test does not block on the modal box.
TEST_F(NumericBoxTest, ARefusalInARealMessageBoxCommitsOnce)
{
    // The program's own message boxes: the box takes the focus from the text box.
    seams.prompt = nullptr;
    ReadProfile("builtin-high");
    ShowActive();
    WindowWatch boxes(clock, QStringLiteral("QMessageBox"));
    QStringList texts;
    boxes.OnShown = [&](QWidget* window) {
        auto* box = static_cast<QMessageBox*>(window);
        texts << box->text();
        box->accept();
    };
    NumericBox* delay = Box("TXDelay");
    delay->setFocus(Qt::MouseFocusReason);
    Type(delay, QStringLiteral("250"));

    QTest::keyClick(delay, Qt::Key_Return);

    // A show count of 1 means the focus the message box takes from the text box does not run the
    // check again and raise a second refusal.
    EXPECT_EQ(boxes.ShowCount(), 1);
    EXPECT_EQ(texts, QStringList{"TX lead in delay must be between 0 and 200!!"});
    // The refused 250 is rolled back to the profile's 10, both in the member and in the box text,
    // and the write block is set.
    EXPECT_EQ(form->Editor().CurrentModem.TXRadio.TXDelay, 10);
    EXPECT_EQ(delay->text(), "10");
    EXPECT_TRUE(form->Editor().StopWrite);
}

// One emptied-box case: the box and whether Enter or Tab follows the deletion.
struct EmptyCase {
    const char* name;
    const char* box;
    Commit how;
};

class EmptiedBoxTest : public NumericBoxTest, public ::testing::WithParamInterface<EmptyCase> {};

// A box emptied with select-all and Delete refuses to commit, but without a message. The member
// keeps its value, the focus stays even after Tab, the box stays empty, and StopWrite stays clear.
TEST_P(EmptiedBoxTest, AnEmptiedBoxKeepsTheFocusAndItsMember)
{
    const EmptyCase& c = GetParam();
    ReadProfile();
    ShowActive();
    NumericBox* box = Box(c.box);
    box->setFocus(Qt::MouseFocusReason);
    const double before = Member(c.box);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, c.how == Commit::Enter ? Qt::Key_Return : Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(Member(c.box), before);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_FALSE(form->Editor().StopWrite);
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Boxes, EmptiedBoxTest,
                         ::testing::Values(EmptyCase{"PTTTimeEnter", "PTTTime", Commit::Enter},
                                           EmptyCase{"PTTTimeTab", "PTTTime", Commit::Tab},
                                           EmptyCase{"TransFreqEnter", "TransFreq", Commit::Enter},
                                           EmptyCase{"TXDelayTab", "TXDelay", Commit::Tab},
                                           EmptyCase{"RSSITab", "RSSI", Commit::Tab}),
                         [](const auto& info) { return std::string(info.param.name); });

// One pending-refusal case: the box, an out-of-range text typed but not committed, and the message
// the write must show.
struct PendingCase {
    const char* name;
    const char* box;
    const char* refused;
    const char* message;
};

class PendingRefusalTest : public NumericBoxTest, public ::testing::WithParamInterface<PendingCase> {};

// Triggering the TWRadio action commits the boxes first. A refused value there raises its message,
// sets StopWrite and sends no "WN" command, and the port ends closed and the editor not busy. A
// second trigger raises no message, clears StopWrite and does send the "WN" commands.
TEST_P(PendingRefusalTest, AWriteWithARefusedValueInABoxWritesNothingAndTheNextWriteWrites)
{
    const PendingCase& c = GetParam();
    ReadProfile("builtin-high");
    QAction* write = Ui().Toolbar1->findChild<QAction*>(QStringLiteral("TWRadio"));
    // Typed, not yet committed.
    Type(Box(c.box), c.refused);
    // The "WN" count is taken after typing, so any rise comes from a write and not from reading
    // the profile.
    const int writesBefore = CommandCount("WN");

    write->trigger();
    EXPECT_EQ(prompt.Texts(), QStringList{c.message});
    EXPECT_TRUE(form->Editor().StopWrite);
    EXPECT_EQ(CommandCount("WN"), writesBefore) << "no write";
    EXPECT_FALSE(form->Editor().VellModem1.PortOpen());
    EXPECT_FALSE(form->Editor().Busy());
    // The box stays enabled after the failed write, so the user can still correct the value.
    EXPECT_TRUE(Box(c.box)->isEnabled());

    prompt.Clear();
    write->trigger();
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join(" | ").toStdString();
    EXPECT_FALSE(form->Editor().StopWrite);
    EXPECT_GT(CommandCount("WN"), writesBefore);
    EXPECT_FALSE(form->Editor().VellModem1.PortOpen());
    EXPECT_FALSE(form->Editor().Busy());
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, PendingRefusalTest,
    ::testing::Values(
        PendingCase{"TransFreq", "TransFreq", "935", "The transmit freq of modem is limited to between 924 and 934"},
        PendingCase{"TXDelay", "TXDelay", "201", "TX lead in delay must be between 0 and 200!!"},
        PendingCase{"RSSI", "RSSI", "-131", "Minimum RX signal must be between -130 and -30!!"}),
    [](const auto& info) { return std::string(info.param.name); });

// A write commits boxes that were typed into but never confirmed. 931.5 on the builtin-high pair
// also sets RX to 855.5, which is 931.5 minus 76, and ReadModem then shows the modem holds the
// written values.
TEST_F(NumericBoxTest, AWriteCommitsTheBoxesAndWritesTheirValues)
{
    ReadProfile("builtin-high");
    Type(Box("TransFreq"), QStringLiteral("931.5"));
    Type(Box("TXDelay"), QStringLiteral("25"));
    form->Menu_Write_Click();
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join(" | ").toStdString();
    EXPECT_EQ(form->Editor().CurrentModem.TXRadio.TXFreq, 931.5);
    EXPECT_EQ(form->Editor().CurrentModem.RXRadio.RXFreq, 855.5);
    EXPECT_EQ(form->Editor().CurrentModem.TXRadio.TXDelay, 25);

    // Read back from the modem as written.
    ASSERT_TRUE(ReadModem()) << prompt.Texts().join(" | ").toStdString();
    EXPECT_EQ(Box("TransFreq")->text(), "931.50000");
    EXPECT_EQ(Box("RXFreq")->text(), "855.50000");
    EXPECT_EQ(Box("TXDelay")->text(), "25");
}

}  // namespace
