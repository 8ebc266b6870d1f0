/*
 * Builds the program's main window on the fixture's test doubles and drives it the way a user
 * would. SetUp points the seams at the fake clock, the scripted prompt and the loopback port,
 * takes the data folder from the database path, and sets the end hook to record the exit code in
 * ended; it then loads and shows the form. TearDown hides every modal window before the form is
 * destroyed. Click, Type, Paste and PressKey send real mouse and key events through QTest.
 * TakeMessages empties the prompt's record, so each check sees only the boxes shown since the
 * previous call.
 */
#include "MainWindowFixture.h"

#include "NumericBox.h"
#include "StartModule.h"
#include "VellModem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

void MainWindowFixture::SetUp()
{
    seams.clock = &clock;
    seams.prompt = &prompt;
    seams.port = &port;
    seams.dataDir = QFileInfo(QStringLiteral(MODEM_DATABASE_PATH)).absolutePath();
    // The end hook only stores the code, so a test can check the exit code the program asked for.
    seams.end = [this](int code) { ended = code; };
    form.reset(StartModule::LoadMainForm(seams));
    ASSERT_TRUE(form);
    form->show();
    // Running the event loop once lets the shown window handle its pending events before a test
    // touches it.
    QApplication::processEvents();
}

void MainWindowFixture::TearDown()
{
    // No window may stay open for the next test.
    while (QWidget* modal = QApplication::activeModalWidget()) modal->hide();
    form.reset();
}

void MainWindowFixture::SetMemory(int address, const std::vector<uint8_t>& bytes)
{
    modem.SetMemory(address, bytes);
    // The modem gives the check word that is correct for the memory as just changed, and it is
    // stored at 0xFD high byte first: 0x1234 becomes the bytes 0x12 then 0x34.
    const uint16_t word = modem.CorrectCheckWord();
    modem.SetMemory(0xFD, {uint8_t(word >> 8), uint8_t(word)});
}

void MainWindowFixture::ReadModem()
{
    form->Menu_Read_Click();
    ASSERT_TRUE(form->Editor().VellModem1.Working()) << TakeMessages().join('\n').toStdString();
    ASSERT_TRUE(Ui().TransFreq->isEnabled());
    // A successful read's messages are dropped, so each test starts with an empty record.
    TakeMessages();
}

void MainWindowFixture::Click(QWidget* control)
{
    auto* button = qobject_cast<QAbstractButton*>(control);
    // Push buttons are clicked directly. Radio buttons and check boxes instead get a mouse press
    // and release, so their own hit area decides as it does for a real mouse.
    if (button && !qobject_cast<QRadioButton*>(button) && !qobject_cast<QCheckBox*>(button)) {
        if (button->isEnabled()) button->setFocus(Qt::MouseFocusReason);
        button->click();
        return;
    }
    QPoint at = control->rect().center();
    if (button) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const auto element = qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonIndicator
                                                                 : QStyle::SE_CheckBoxIndicator;
        // The click point is the centre of the indicator as the current style lays it out, not the
        // centre of the whole widget with its label.
        at = button->style()->subElementRect(element, &option, button).center();
    }
    QTest::mouseClick(control, Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

void MainWindowFixture::Type(NumericBox* box, const QString& text)
{
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    // Selecting all and deleting first empties the box, so the typed text replaces the old value
    // instead of extending it.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

void MainWindowFixture::Paste(NumericBox* box, const QString& text)
{
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
}

void MainWindowFixture::PressKey(QWidget* window, int key)
{
    // The key goes to the window's focused child if there is one, as a real key press would.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, Qt::Key(key));
}

QStringList MainWindowFixture::TakeMessages()
{
    QStringList texts;
    for (const ScriptedPrompt::Box& box : prompt.Boxes())
        texts << (box.Title == QLatin1String(InvalidSetting) ? box.Text : box.Title + QStringLiteral(": ") + box.Text);
    prompt.Clear();
    return texts;
}
