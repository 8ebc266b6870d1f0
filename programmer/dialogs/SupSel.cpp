/*
 * Edits the remote unit's collision-avoidance back-off: slot count, time per slot and the
 * transmit-attempt choice. The constructor lays out two headings, the slot boxes and two radio
 * buttons. RefreshDisplay copies NoOfSlot, TimePerSlot and TryBeforeTX into these widgets. Each
 * edit takes a backup, writes the modem and runs Validate, which hands RefreshDisplay to
 * CheckChange. Finish, which Leave also reaches, commits both boxes and hides the dialog only when
 * neither box is empty.
 */
#include "SupSel.h"

#include "ConfigurationEditor.h"
#include "FontScale.h"
#include "ModemSetting.h"
#include "NumericBox.h"
#include "Prompt.h"
#include "StartModule.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace {

QLabel* label(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // Texts from files, databases and modems are shown as they are, never as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

}  // namespace

SupSel::SupSel(ConfigurationEditor& editor, QWidget* parent)
    : EditDialog(editor, QStringLiteral("SupSel"), QStringLiteral("Adjusting Advance Collision Avoidance Setting"),
                 parent)
{
    LayOutToFit();
    QVBoxLayout* layout = Contents();
    Label1[0] = label(QStringLiteral("Label1(0)"), QStringLiteral("Collision Avoidance"), this);
    Label1[1] = label(QStringLiteral("Label1(1)"), QStringLiteral("Remote Unit Back Off Timer"), this);
    // Both headings are centred, bold and 1.4 times the default point size.
    for (QLabel* heading : Label1) {
        QFont f = heading->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.4);
        heading->setFont(f);
        heading->setAlignment(Qt::AlignCenter);
        layout->addWidget(heading);
    }

    Frame1 = Frame(QStringLiteral("Frame1"), QStringLiteral("Sliding Window"), this);
    auto* window = new QGridLayout(Frame1);
    MaxSlot = Box(QStringLiteral("MaxSlot"), Frame1, [this] { MaxSlot_LostFocus(); });
    SlotTime = Box(QStringLiteral("SlotTime"), Frame1, [this] { SlotTime_LostFocus(); });
    for (NumericBox* box : {MaxSlot, SlotTime}) box->setFixedWidth(FontScale::Scaled(60));
    window->addWidget(label(QStringLiteral("Label2"), QStringLiteral("-Max No. of Slot(s)"), Frame1), 0, 0);
    window->addWidget(MaxSlot, 0, 1);
    window->addWidget(label(QStringLiteral("Label3"), QStringLiteral("Slots"), Frame1), 0, 2);
    window->addWidget(label(QStringLiteral("Label4"), QStringLiteral("-Time Per Slot"), Frame1), 1, 0);
    window->addWidget(SlotTime, 1, 1);
    window->addWidget(label(QStringLiteral("Label5"), QStringLiteral("ms"), Frame1), 1, 2);
    window->setColumnStretch(0, 1);
    layout->addWidget(Frame1);

    Frame2 = Frame(QStringLiteral("Frame2"), QString(), this);
    auto* attempts = new QVBoxLayout(Frame2);
    // DelayBefore is captioned "Retry After TX Attempt" and stores TryBeforeTX true. DelayAfter is
    // captioned "Delay Before TX Attempt" and stores false.
    DelayBefore = new QRadioButton(QStringLiteral("Retry After TX Attempt"), Frame2);
    DelayBefore->setObjectName(QStringLiteral("DelayBefore"));
    DelayAfter = new QRadioButton(QStringLiteral("Delay Before TX Attempt"), Frame2);
    DelayAfter->setObjectName(QStringLiteral("DelayAfter"));
    attempts->addWidget(DelayBefore);
    attempts->addWidget(DelayAfter);
    auto* group = new QButtonGroup(this);
    group->addButton(DelayBefore);
    group->addButton(DelayAfter);
    layout->addWidget(Frame2);

    Finish = Button(QStringLiteral("Finish"), QStringLiteral("Finish"), this);
    Foot()->addStretch();
    Foot()->addWidget(Finish);

    connect(DelayBefore, &QRadioButton::toggled, this, [this](bool on) {
        if (on) DelayBefore_Click();
    });
    connect(DelayAfter, &QRadioButton::toggled, this, [this](bool on) {
        if (on) DelayAfter_Click();
    });
    connect(Finish, &QPushButton::clicked, this, [this] { Finish_Click(); });
}

void SupSel::RefreshDisplay()
{
    ModemSetting& m = Modem();
    MaxSlot->setText(QString::number(m.NoOfSlot));
    SlotTime->setText(QString::number(m.TimePerSlot));
    // Only a remote unit of plain collision avoidance keeps the choice in the
    // modem; in every other mode the modem reads it back as "Delay Before TX
    // Attempt", which is shown, kept, and not offered.
    const bool kept = m.CAvoid == RetryKeptIn;
    // For example, CAvoid 7 keeps TryBeforeTX as read and enables both buttons. CAvoid 3 sets it
    // false, checks DelayAfter and disables both. This write to the modem takes no backup.
    if (!kept) m.TryBeforeTX = false;
    (m.TryBeforeTX ? DelayBefore : DelayAfter)->setChecked(true);
    DelayBefore->setEnabled(kept);
    DelayAfter->setEnabled(kept);
}

void SupSel::Validate()
{
    CheckChange([this] { RefreshDisplay(); });
}

void SupSel::delay(QRadioButton* option, bool tryBefore)
{
    // A button that is not checked stores nothing, so a call made while it is off takes no backup
    // and runs no Validate.
    if (!option->isChecked()) return;
    TakeBackup();
    Modem().TryBeforeTX = tryBefore;
    Validate();
}

void SupSel::DelayBefore_Click() { delay(DelayBefore, true); }
void SupSel::DelayAfter_Click() { delay(DelayAfter, false); }

void SupSel::MaxSlot_LostFocus()
{
    TakeBackup();
    // An empty box is passed on with EmptyText::KeepFocus. Finish_Click checks for empty boxes
    // separately after committing.
    StoreWhole(MaxSlot, Modem().NoOfSlot, EmptyText::KeepFocus);
    Validate();
}

void SupSel::SlotTime_LostFocus()
{
    TakeBackup();
    StoreWhole(SlotTime, Modem().TimePerSlot, EmptyText::KeepFocus);
    Validate();
}

// Commits MaxSlot first, then SlotTime. Form_Unload calls this without any check for empty boxes.
void SupSel::CommitText()
{
    MaxSlot_LostFocus();
    SlotTime_LostFocus();
}

void SupSel::Finish_Click()
{
    // Committing comes before the emptiness check, so a filled box's value is stored even when the
    // other box keeps the window open.
    CommitText();
    // An emptied box holds no number: the window stays, with the focus in the box,
    // rather than leave with the old value that the box no longer shows.
    for (auto [box, caption] : {std::pair{MaxSlot, "Max No. of Slot(s)"}, std::pair{SlotTime, "Time Per Slot"}}) {
        if (!box->text().isEmpty()) continue;
        box->setFocus(Qt::OtherFocusReason);
        Editor.MessagePrompt().Show(NumericBox::EmptyBoxText(QLatin1String(caption)), StartModule::ApplicationTitle,
                                    MsgButtons::OK, MsgIcon::None);
        return;
    }
    hide();
}
