// The numeric boxes and the keyboard: menu shortcuts that are editing keys too,
// text that arrives in one piece, an input method, the number pad.
#include "NumericBoxFixture.h"

namespace {

using numericbox::PrintTo;

// The menu shortcuts that no text box uses, whichever numeric box has the focus:
// the command is asked for, and the box keeps its text, its caret and no selection.
struct MenuShortcut {
    const char* action;
    Qt::Key key;  // with Ctrl
};

const MenuShortcut menuShortcuts[] = {
    {"Menu_Open", Qt::Key_O}, {"Menu_Save", Qt::Key_S},  {"Menu_Print", Qt::Key_P},
    {"Menu_Read", Qt::Key_R}, {"Menu_Write", Qt::Key_W}, {"Menu_Wizard", Qt::Key_I},
};
// The menu shortcuts that are a text box's editing keys as well: cut and select all.
const MenuShortcut editingShortcuts[] = {{"Menu_Quit", Qt::Key_X}, {"Menu_About", Qt::Key_A}};
void PrintTo(const MenuShortcut& s, std::ostream* os) { *os << s.action; }

const char* const numericBoxes[] = {"TransFreq", "RXFreq", "PTTTime", "TXDelay", "RSSI"};

class MenuShortcutTest : public NumericBoxTest,
                         public ::testing::WithParamInterface<std::tuple<MenuShortcut, const char*>> {
protected:
    // The action of the shortcut, with its command replaced by a count of the asks.
    QAction* CountedAction(const MenuShortcut& shortcut)
    {
        auto* action = Find<QAction>(QString::fromLatin1(shortcut.action));
        EXPECT_NE(action, nullptr);
        if (!action) return nullptr;
        EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | shortcut.key));
        EXPECT_TRUE(action->isEnabled());
        // What the command does is tested on its own; here only that it is asked for.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QObject::connect(action, &QAction::triggered, action, [this] { ++asked; });
        return action;
    }
    int asked = 0;
};

TEST_P(MenuShortcutTest, TheMenuCommandWinsOverTheBox)
{
    const auto& [shortcut, boxName] = GetParam();
    ReadProfile("moskar-fdx");  // external radios: the receive box is on too
    ShowActive();
    ASSERT_TRUE(CountedAction(shortcut));

    NumericBox* box = Box(QString::fromLatin1(boxName));
    ASSERT_TRUE(box->isEnabled());
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(box->hasFocus());
    ASSERT_GE(box->text().size(), 2);
    box->setCursorPosition(1);
    const QString text = box->text();

    QTest::keyClick(box, shortcut.key, Qt::ControlModifier);

    EXPECT_EQ(asked, 1);
    EXPECT_EQ(box->text(), text);
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_EQ(box->cursorPosition(), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryBox, MenuShortcutTest,
                         ::testing::Combine(::testing::ValuesIn(menuShortcuts), ::testing::ValuesIn(numericBoxes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).action) + "_" + std::get<1>(info.param);
                         });

class EditingShortcutTest : public MenuShortcutTest {};

// Ctrl+A selects the box's text and Ctrl+X cuts it, as in every text box of the
// desktop; the digits typed next replace it. Away from a text box the same keys
// run their menu commands.
TEST_P(EditingShortcutTest, InABoxTheKeysEditTheTextElsewhereTheyRunTheCommand)
{
    const auto& [shortcut, boxName] = GetParam();
    ReadProfile("moskar-fdx");
    ShowActive();
    ASSERT_TRUE(CountedAction(shortcut));
    NumericBox* box = Box(QString::fromLatin1(boxName));
    box->setFocus(Qt::MouseFocusReason);
    const QString text = box->text();
    QApplication::clipboard()->clear();

    if (shortcut.key == Qt::Key_X) box->selectAll();
    else box->setCursorPosition(1);
    QTest::keyClick(box, shortcut.key, Qt::ControlModifier);
    EXPECT_EQ(asked, 0);
    if (shortcut.key == Qt::Key_X) {
        EXPECT_EQ(box->text(), QString());
        EXPECT_EQ(QApplication::clipboard()->text(), text);
    } else {
        EXPECT_EQ(box->selectedText(), text);
    }
    QTest::keyClicks(box, QStringLiteral("12"));
    EXPECT_EQ(box->text(), "12");
    EXPECT_EQ(QApplication::focusWidget(), box);
    Type(box, text);

    // On an option, the key is the command's.
    Ui().CPTTData->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(Ui().CPTTData, shortcut.key, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryBox, EditingShortcutTest,
                         ::testing::Combine(::testing::ValuesIn(editingShortcuts), ::testing::ValuesIn(numericBoxes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).action) + "_" + std::get<1>(info.param);
                         });

TEST_F(NumericBoxTest, AChordNoShortcutTakesStillEditsTheBox)
{
    ReadProfile();
    ShowActive();
    NumericBox* box = Box("TXDelay");
    box->setFocus(Qt::MouseFocusReason);
    Type(box, QStringLiteral("25"));
    QTest::keyClick(box, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(box->cursorPosition(), 0) << "Ctrl+Left moves a word back";
}

// Text that arrives in one piece is taken whole or refused whole: a comma decimal
// or a letter never turns it into another number. A refusal says why and leaves
// the box as it was, so Enter stores the old value again.
enum class PasteWay { CtrlV, ShiftInsert, MenuPaste, InputMethod };

const char* wayName(PasteWay way)
{
    switch (way) {
    case PasteWay::CtrlV: return "CtrlV";
    case PasteWay::ShiftInsert: return "ShiftInsert";
    case PasteWay::MenuPaste: return "MenuPaste";
    case PasteWay::InputMethod: return "InputMethod";
    }
    return "";
}

void PrintTo(PasteWay way, std::ostream* os) { *os << wayName(way); }

struct PasteCase {
    const char* name;
    const char* box;
    const char* pasted;
    // What the box holds after the paste; the member after Enter.
    const char* shown;
    double stored;
    const char* message;
};

const char* const LetterRefused = "The text was not taken: this box takes only the digits 0 to 9, \".\" and \"-\", not \"x\".";
const char* const BlankRefused = "The text was not taken: this box takes only the digits 0 to 9, \".\" and \"-\", not \" \".";

class PastedTextTest : public NumericBoxTest, public ::testing::WithParamInterface<std::tuple<PasteCase, PasteWay>> {};

TEST_P(PastedTextTest, APastedTextIsTakenWholeOrRefusedWithTheOldValueBack)
{
    const auto& [c, way] = GetParam();
    ReadProfile("lumbrel-fdx");
    ShowActive();
    NumericBox* box = Box(c.box);
    ASSERT_TRUE(box->isEnabled());
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    const QString pasted = QString::fromUtf8(c.pasted);
    QApplication::clipboard()->setText(pasted);
    switch (way) {
    case PasteWay::CtrlV: QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); break;
    case PasteWay::ShiftInsert: QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier); break;
    case PasteWay::MenuPaste: {
        // The Paste of the box's own context menu.
        std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        QAction* paste = nullptr;
        for (QAction* action : menu->actions())
            if (action->text().remove(QLatin1Char('&')).startsWith(QLatin1String("Paste"))) paste = action;
        ASSERT_TRUE(paste);
        paste->trigger();
        break;
    }
    case PasteWay::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(pasted);
        QApplication::sendEvent(box, &commit);
        break;
    }
    }
    QApplication::processEvents();
    EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(prompt.Texts(), c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{});
    prompt.Clear();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(Member(c.box), c.stored);
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Pastes, PastedTextTest,
    ::testing::Combine(
        ::testing::Values(PasteCase{"TransFreqComma", "TransFreq", "461,25", "460.50000", 460.5, CommaRefused},
                          PasteCase{"RXFreqComma", "RXFreq", "465,25", "465.50000", 465.5, CommaRefused},
                          PasteCase{"TXDelayComma", "TXDelay", "12,5", "10", 10, CommaRefused},
                          PasteCase{"PTTTimeComma", "PTTTime", "12,5", "30", 30, CommaRefused},
                          PasteCase{"TXDelayLetter", "TXDelay", "x7", "10", 10, LetterRefused},
                          PasteCase{"PTTTimeLetter", "PTTTime", "x7", "30", 30, LetterRefused},
                          PasteCase{"TransFreqPoint", "TransFreq", "461.25", "461.25", 461.25, nullptr},
                          PasteCase{"TXDelayPoint", "TXDelay", "12.5", "12.5", 12, nullptr},
                          PasteCase{"RSSINegative", "RSSI", "-95", "-95", -95, nullptr},
                          // A cell of a spreadsheet comes with its line end, a number of a text
                          // with blanks around it or a minus sign of its own.
                          PasteCase{"TransFreqLineEnd", "TransFreq", "461.25\n", "461.25", 461.25, nullptr},
                          PasteCase{"RXFreqCellOfAWindowsSheet", "RXFreq", "466.125\r\n", "466.125", 466.125, nullptr},
                          PasteCase{"TXDelayBlanksAround", "TXDelay", " \t12 ", "12", 12, nullptr},
                          PasteCase{"RSSIMinusSign", "RSSI", "\xe2\x88\x92" "95", "-95", -95, nullptr},
                          PasteCase{"TXDelayInnerBlank", "TXDelay", " 1 2\n", "10", 10, BlankRefused}),
        ::testing::Values(PasteWay::CtrlV, PasteWay::ShiftInsert, PasteWay::MenuPaste, PasteWay::InputMethod)),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + wayName(std::get<1>(info.param)); });

// One character from an input method is a key: the filter drops it, and refuses a comma.
TEST_F(NumericBoxTest, AnInputMethodsCharacterGoesThroughTheKeyFilter)
{
    ReadProfile();
    NumericBox* box = Box("TXDelay");
    Type(box, QStringLiteral("1"));
    for (const char* typed : {"\xc3\xa9", ",", "5", "\xd9\xa3", "."}) {
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(typed));
        QApplication::sendEvent(box, &commit);
    }
    EXPECT_EQ(box->text(), "15.");
    // The comma alone is told: it stands for the decimal point.
    QApplication::processEvents();
    EXPECT_EQ(prompt.Texts(), QStringList{CommaRefused});
}

// The number pad's decimal key types a comma on German, Russian and Turkish
// keyboards: in the numeric boxes it types the point. The letter keys' comma is refused.
TEST_F(NumericBoxTest, TheNumberPadsDecimalKeyTypesThePoint)
{
    ReadProfile("lumbrel-fdx");
    const struct {
        const char* box;
        const char* whole;
        const char* fraction;
        double stored;
    } cases[] = {{"TransFreq", "461", "25", 461.25}, {"RXFreq", "466", "125", 466.125},
                 {"TXDelay", "12", "5", 12},        {"PTTTime", "40", "5", 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        NumericBox* box = Box(c.box);
        const QString shown = QString::fromLatin1(c.whole) + '.' + QLatin1String(c.fraction);
        Type(box, QString::fromLatin1(c.whole));
        QTest::keyClick(box, ',', Qt::KeypadModifier);
        QTest::keyClicks(box, QString::fromLatin1(c.fraction), Qt::KeypadModifier);
        EXPECT_EQ(box->text(), shown);
        // The comma of the letter keys is refused.
        QTest::keyClick(box, ',');
        EXPECT_EQ(box->text(), shown);
        QApplication::processEvents();
        EXPECT_EQ(prompt.Texts(), QStringList{CommaRefused});
        prompt.Clear();
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(Member(c.box), c.stored);
    }
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join(" | ").toStdString();
}

}  // namespace
