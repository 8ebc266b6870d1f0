// The main window as a technician who uses only the keyboard works it: what was
// typed is what the window shows, and what the window shows is what the modem
// reads back, the saved file holds and the printed sheet says.
#include "FormFixture.h"
#include "NumericBox.h"
#include "PdfWords.h"
#include "SqlFile.h"
#include "VellModem.h"
#include "WhileModal.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace {

const QString CommaRefused = QStringLiteral(
    "The text was not taken: this box takes only the digits 0 to 9, \".\" and \"-\", not \",\".\n"
    "Write the decimal point as \".\".");

class KeyboardTest : public FormFixture {
protected:
    KeyboardTest() { ShowActive(); }

    void ShowActive()
    {
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Ctrl and the key, where the focus is. No window of the program's own may open
    // meanwhile (the file and printer dialogs are scripted): one that does fails the
    // test and is closed.
    void Chord(Qt::Key key)
    {
        QTimer unexpected;
        QObject::connect(&unexpected, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a window opened: " << modal->metaObject()->className();
                modal->close();
            }
        });
        unexpected.start(20);
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at ? at : form.get(), key, Qt::ControlModifier);
        QApplication::processEvents();
        WindowManager();
    }
    // A window that the command showed and hid leaves the main window active again,
    // as the desktop's window manager does; the offscreen platform has none.
    void WindowManager()
    {
        QWidget* active = QApplication::activeWindow();
        if (!active || !active->isVisible()) QApplication::setActiveWindow(form.get());
        QApplication::processEvents();
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QApplication::processEvents();
    }
    void Keys(const QString& text)
    {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QApplication::processEvents();
    }
    // The focus put into a control, as Tab or a click puts it there.
    static void Focus(QWidget* control)
    {
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Home, Shift+End and BackSpace.
    void Empty(NumericBox* box)
    {
        Focus(box);
        Press(Qt::Key_Home);
        Press(Qt::Key_End, Qt::ShiftModifier);
        Press(Qt::Key_Backspace);
    }
    void ReadWithKeys()
    {
        Chord(Qt::Key_R);
        ASSERT_TRUE(form->Editor().VellModem1.Working()) << prompt.Texts().join('|').toStdString();
        ASSERT_TRUE(Ui().TransFreq->isEnabled());
        prompt.Clear();
    }
    // What the numeric boxes show.
    QStringList Shown() const
    {
        const MainControls ui = Ui();
        return {ui.TransFreq->text(), ui.RXFreq->text(), ui.TXDelay->text(), ui.PTTTime->text()};
    }
    int Writes() const
    {
        const auto& log = modem.CommandLog();
        return int(std::count_if(log.begin(), log.end(), [](const std::string& c) { return c.rfind("WN", 0) == 0; }));
    }
    // The saved file's values for the boxes, in the form the window shows them.
    static QStringList Saved(const QString& path)
    {
        const QList<QStringList> rows =
            SqlFile::Rows(path, QStringLiteral("SELECT TXFreq, RXFreq, TXDelay, PTTTimeout FROM ModemSetting"));
        if (rows.size() != 1) return {};
        const QStringList& r = rows.first();
        return {QString::number(r[0].toDouble(), 'f', 5), QString::number(r[1].toDouble(), 'f', 5), r[2], r[3]};
    }
    // The texts of the sheet that show the boxes' values.
    static QStringList Printed(const QStringList& shown)
    {
        return {shown[0] + QStringLiteral(" Mhz"), shown[1] + QStringLiteral(" Mhz"), shown[2] + QStringLiteral("mS"),
                QStringLiteral("Timeout: ") + shown[3]};
    }
};

// A read, edits with the keys (a comma typed in the lead-in delay, the transmit
// frequency selected with Ctrl+A and cut with Ctrl+X, the PTT timeout emptied and
// typed again), then Ctrl+W, Ctrl+S and Ctrl+P from the box being edited.
TEST_F(KeyboardTest, WhatTheWindowShowsIsWhatTheModemTheFileAndTheSheetHold)
{
    ReadWithKeys();
    const QString site = PathIn(QStringLiteral("site.mdb"));
    const QString pdf = PathIn(QStringLiteral("sheet.pdf"));

    Empty(Ui().TXDelay);
    Keys(QStringLiteral("12,"));
    EXPECT_EQ(prompt.Texts(), QStringList{CommaRefused});
    prompt.Clear();
    EXPECT_EQ(Ui().TXDelay->text(), "12") << "the comma joins no digits";
    Keys(QStringLiteral(".5"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Ui().TXDelay->text(), "12");

    Focus(Ui().TransFreq);
    Chord(Qt::Key_A);
    Chord(Qt::Key_X);
    EXPECT_EQ(Ui().TransFreq->text(), "");
    Keys(QStringLiteral("929.5"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Ui().TransFreq->text(), "929.50000");
    EXPECT_EQ(Ui().RXFreq->text(), "853.50000");

    Empty(Ui().PTTTime);
    Keys(QStringLiteral("45"));
    // Not committed yet: the commands take it first.
    Chord(Qt::Key_W);
    EXPECT_EQ(QApplication::focusWidget(), Ui().PTTTime);
    files.Answer(site);
    Chord(Qt::Key_S);
    printer.Answer(pdf);
    Chord(Qt::Key_P);
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join('|').toStdString();
    EXPECT_TRUE(ended.isEmpty());

    const QStringList shown = Shown();
    EXPECT_EQ(shown, (QStringList{"929.50000", "853.50000", "12", "45"}));
    EXPECT_EQ(Saved(site), shown);
    const PdfWords words(pdf);
    ASSERT_TRUE(words.Error().isEmpty()) << words.Error().toStdString();
    for (const QString& text : Printed(shown))
        EXPECT_TRUE(words.AllText().contains(text)) << text.toStdString();
    ReadWithKeys();
    EXPECT_EQ(Shown(), shown) << "read back from the modem";
}

// An emptied box holds no value: Write, Save and Print stop with the focus in it
// and say why, rather than use the value the box no longer shows. Once it holds
// a number again, the command uses that number.
TEST_F(KeyboardTest, AnEmptiedBoxStopsWriteSaveAndPrintUntilItHoldsANumber)
{
    ReadWithKeys();
    const QString site = PathIn(QStringLiteral("site.mdb"));
    const QString pdf = PathIn(QStringLiteral("sheet.pdf"));
    const struct {
        const char* name;
        Qt::Key key;
    } commands[] = {{"Write", Qt::Key_W}, {"Save", Qt::Key_S}, {"Print", Qt::Key_P}};
    int typed = 40;
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        const int writes = Writes();
        Empty(Ui().PTTTime);
        files.Answer(site);
        printer.Answer(pdf);
        Chord(c.key);
        EXPECT_EQ(prompt.Texts(), QStringList{"\"PTT Timeout\" is empty: type its value first."});
        prompt.Clear();
        EXPECT_EQ(Writes(), writes);
        EXPECT_TRUE(files.Shown.isEmpty());
        EXPECT_EQ(printer.Shown, 0);
        EXPECT_EQ(QApplication::focusWidget(), Ui().PTTTime);
        EXPECT_EQ(Ui().PTTTime->text(), "");

        const QString value = QString::number(++typed);
        Keys(value);
        Chord(c.key);
        EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join('|').toStdString();
        EXPECT_EQ(form->Editor().CurrentModem.PTTTimeout, typed);
        if (c.key == Qt::Key_W) {
            EXPECT_GT(Writes(), writes);
            ReadWithKeys();
            EXPECT_EQ(Ui().PTTTime->text(), value);
        } else if (c.key == Qt::Key_S) {
            EXPECT_EQ(Saved(site).value(3), value);
        } else {
            EXPECT_TRUE(PdfWords(pdf).AllText().contains(QStringLiteral("Timeout: ") + value));
        }
        files.Shown.clear();
        printer.Clear();
    }
}

// Write and Read switch the editors off while the modem works, and a refused value
// is rolled back: afterwards the focus is where it was, so the next arrow key moves
// the caret of that box, not one of Port A's options.
TEST_F(KeyboardTest, AfterACommandOrARefusalTheFocusIsWhereItWas)
{
    ReadWithKeys();
    const QList<QRadioButton*> options = form->findChildren<QRadioButton*>();
    auto chosen = [&] {
        QList<bool> on;
        for (QRadioButton* o : options) on << o->isChecked();
        return on;
    };
    const QList<bool> before = chosen();
    for (NumericBox* box : {Ui().PTTTime, Ui().TransFreq}) {
        SCOPED_TRACE(box->objectName().toStdString());
        Focus(box);
        Chord(Qt::Key_W);
        EXPECT_EQ(QApplication::focusWidget(), box) << "after Write";
        Press(Qt::Key_Down);
        Chord(Qt::Key_R);
        EXPECT_EQ(QApplication::focusWidget(), box) << "after Read";
        Press(Qt::Key_Down);
        Keys(box == Ui().PTTTime ? QStringLiteral("999") : QStringLiteral("9"));
        Press(Qt::Key_Return);
        EXPECT_EQ(prompt.Boxes().size(), 1) << "refused";
        prompt.Clear();
        EXPECT_EQ(QApplication::focusWidget(), box) << "after the refusal";
        Press(Qt::Key_Down);
        EXPECT_EQ(chosen(), before);
    }
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join('|').toStdString();
}

// Ctrl+X in a box cuts and Enter commits what was typed after it: the program runs
// on. Away from the boxes Ctrl+X asks whether to end, and Enter there answers Cancel.
TEST_F(KeyboardTest, CtrlXThenEnterLeavesTheProgramRunning)
{
    seams.prompt = nullptr;  // the program's own message boxes
    Reload();
    ShowActive();
    ReadWithKeys();
    Focus(Ui().TransFreq);
    const QString before = Ui().TransFreq->text();
    Chord(Qt::Key_X);
    Chord(Qt::Key_A);
    Chord(Qt::Key_X);
    EXPECT_EQ(QApplication::clipboard()->text(), before);
    Keys(QStringLiteral("929.5"));
    Press(Qt::Key_Return);
    // Emptied by a cut, Enter keeps the focus in the box and ends nothing either.
    Chord(Qt::Key_A);
    Chord(Qt::Key_X);
    Press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Ui().TransFreq);
    EXPECT_TRUE(ended.isEmpty());
    EXPECT_EQ(form->Editor().CurrentModem.TXRadio.TXFreq, 929.5);
    Keys(QStringLiteral("929.5"));
    Press(Qt::Key_Return);

    Focus(Ui().CPTTData);
    QString asked;
    const QString opened = WhileModal([&] { QTest::keyClick(Ui().CPTTData, Qt::Key_X, Qt::ControlModifier); },
                                      [&](QWidget* window) {
        asked = static_cast<QMessageBox*>(window)->text();
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Return);
    });
    EXPECT_EQ(asked, "Are you sure you want to exit program?");
    EXPECT_TRUE(ended.isEmpty()) << "Enter answered Cancel";
    EXPECT_TRUE(form->isVisible());
}

// Yes to writing the power and receive mute settings, with the arrow keys; a
// minimum signal copied from a spreadsheet cell (its line end, a minus sign of its
// own) pasted with Ctrl+V; the calibration started with Space. The modem reads back
// what the window shows, and the focus stays on the button that was pressed.
TEST_F(KeyboardTest, TheMinimumSignalPastedFromASheetIsWhatTheModemHolds)
{
    ReadWithKeys();
    Focus(Ui().WriteTxOff);
    Press(Qt::Key_Left);  // "Yes" stands left of "No"
    ASSERT_TRUE(Ui().WriteTxOn->isChecked());
    ASSERT_TRUE(Ui().RSSI->isEnabled());

    Focus(Ui().RSSI);
    Chord(Qt::Key_A);
    QApplication::clipboard()->setText(QStringLiteral("\u2212" "95\n"));
    Chord(Qt::Key_V);
    EXPECT_EQ(Ui().RSSI->text(), "-95");
    Press(Qt::Key_Return);
    EXPECT_EQ(form->Editor().CurrentModem.RSSI, -95);
    Chord(Qt::Key_W);
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join('|').toStdString();
    ReadWithKeys();
    EXPECT_EQ(Ui().RSSI->text(), "-95");

    Focus(Ui().WriteTxOff);
    Press(Qt::Key_Left);
    Focus(Ui().AutoRSSI);
    Press(Qt::Key_Space);
    WindowManager();
    ASSERT_EQ(prompt.Boxes().size(), 1) << "the calibration's question, answered OK";
    EXPECT_EQ(QApplication::focusWidget(), Ui().AutoRSSI);
}

}  // namespace
