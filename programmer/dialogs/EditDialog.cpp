/*
 * Base of the configuration dialogs: a change is backed up with TakeBackup, made, then checked
 * with CheckChange, which on a refusal restores the backup and redisplays under Quietly. While
 * Quietly's counter is raised, both steps do nothing, so controls set back from code start no
 * second round. Escape and the close box go to the subclass's Leave, and each showing made by the
 * program runs Form_Activate first.
 */
#include "EditDialog.h"

#include "ConfigurationEditor.h"
#include "FocusReturn.h"
#include "NumericBox.h"
#include "Prompt.h"
#include "RuntimeError.h"
#include "StartModule.h"
#include "VbNumbers.h"

#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <QShowEvent>

namespace {

// Longer texts are cut, so "1234567890" is read as "123456789".
constexpr int WholeNumberLength = 9;

}  // namespace

EditDialog::EditDialog(ConfigurationEditor& editor, const QString& name, const QString& caption, QWidget* parent)
    : QDialog(parent), Editor(editor)
{
    setObjectName(name);
    setWindowTitle(caption);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void EditDialog::ShowModal() { exec(); }

void EditDialog::reject() { Leave(); }

void EditDialog::showEvent(QShowEvent* event)
{
    // Shown by the program, not given back by the window system. The showing's
    // contents come first, so that the window is placed for the size they take.
    if (!event->spontaneous()) {
        Form_Activate();
        if (parts_.Outer) parts_.Outer->Apply();
        else if (layout()) layout()->activate();
    }
    QDialog::showEvent(event);
}

void EditDialog::TakeBackup()
{
    if (!Redisplaying()) Editor.Backup();
}

bool EditDialog::CheckChange(const std::function<void()>& redisplay)
{
    // While a redisplay runs, no refusal is reported, so the controls it sets cannot roll back
    // again.
    if (Redisplaying() || !Editor.Refused(true)) return false;
    // The redisplay switches boxes off and on: the focus stays where the user was.
    const FocusReturn focus(this);
    Editor.Restore();
    Quietly(redisplay);
    return true;
}

void EditDialog::Quietly(const std::function<void()>& body)
{
    // This is a counter, not a flag, so a Quietly inside another keeps checks off until the outer
    // one ends.
    ++redisplaying_;
    body();
    --redisplaying_;
}

void EditDialog::StoreWhole(NumericBox* box, int32_t& member, EmptyText empty)
{
    QString text = box->text();
    if (text.size() > WholeNumberLength) {
        text.truncate(WholeNumberLength);
        box->setText(text);
    }
    if (text.isEmpty()) {
        // KeepFocus leaves the member as it was and puts the user back in the box.
        if (empty == EmptyText::KeepFocus) {
            box->setFocus();
            return;
        }
        text = QStringLiteral("0");
    }
    try {
        // For example "12.7kg" reads as 12.7 and stores 13; if the value is refused, the member
        // keeps its old value, which is shown back below.
        member = vb::CLng(vb::Val(text));
    } catch (const RuntimeError& error) {
        // Pasted text can hold what no key the filter lets through could type.
        Editor.ShowError(error);
    }
    box->setText(QString::number(member));
}

void EditDialog::LayOutToFit() { parts_ = OuterSize::LayOut(this); }

ModemSetting& EditDialog::Modem() { return Editor.CurrentModem; }

QPushButton* EditDialog::Button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Without auto-default, a focused button is not made the dialog's default, so Enter is not
    // taken as its click.
    button->setAutoDefault(false);
    return button;
}

NumericBox* EditDialog::Box(const QString& name, QWidget* parent, std::function<void()> commit)
{
    auto* box = new NumericBox(name, parent);
    box->Commit = std::move(commit);
    box->Refused = [this](const QString& message) {
        Editor.MessagePrompt().Show(message, StartModule::ApplicationTitle, MsgButtons::OK, MsgIcon::None);
    };
    return box;
}

QGroupBox* EditDialog::Frame(const QString& name, const QString& caption, QWidget* parent)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    return frame;
}
