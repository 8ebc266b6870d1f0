/*
 * Picks a port's character settings (speed, parity, data bits and stop bits) from four frames of
 * clickable labels. A label's index is the code stored in the port setting. pick backs up, greys
 * that label, stores the code and has the change checked. SetDisplay shows the current setting by
 * replaying a click for each frame, and the check's redisplay does the same under Quietly.
 */
#include "PortSel.h"

#include "BackColor.h"
#include "ClickLabel.h"
#include "FontScale.h"
#include "PortSetting.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One label: the code stored when it is clicked, and its caption.
struct Caption {
    int index;
    const char* text;
};

}  // namespace

PortSel::PortSel(ConfigurationEditor& editor, QWidget* parent)
    : EditDialog(editor, QStringLiteral("PortSel"), QStringLiteral("Select Character Layer Setting"), parent)
{
    LayOutToFit();
    QVBoxLayout* layout = Contents();

    // Each array in its frame, its labels in rows as the user reads them.
    auto addArray = [&](const QString& frameName, const QString& caption, const QString& name,
                        std::map<int, ClickLabel*>& labels, std::initializer_list<std::initializer_list<Caption>> rows,
                        void (PortSel::*handler)(int)) {
        QGroupBox* frame = Frame(frameName, caption, this);
        auto* grid = new QGridLayout(frame);
        grid->setHorizontalSpacing(6);
        int row = 0;
        for (const auto& captions : rows) {
            int column = 0;
            for (const Caption& c : captions) {
                // Each label is named after its array and code, as in "DataRate(6)".
                auto* label = new ClickLabel(QStringLiteral("%1(%2)").arg(name).arg(c.index),
                                             QString::fromLatin1(c.text), frame);
                label->setFrameShape(QFrame::Panel);
                label->setFrameShadow(QFrame::Raised);
                label->setFixedWidth(FontScale::Scaled(56));
                label->setCursor(Qt::PointingHandCursor);
                BackColor::Set(label, BackColor::ButtonFace);
                const int index = c.index;
                // The index is copied, so each label calls the handler with its own code.
                label->Click = [this, handler, index] { (this->*handler)(index); };
                labels[c.index] = label;
                grid->addWidget(label, row, column++);
            }
            ++row;
        }
        // Column 4 lies past the widest row of four labels, so the spare width goes there and the
        // labels stay packed to the left.
        grid->setColumnStretch(4, 1);
        layout->addWidget(frame);
    };
    // Codes are not in speed order: 110, 300 and 600 are 6, 7 and 8, and 1200 to 19200 are 1 to 5;
    // the rows show them in speed order.
    addArray(QStringLiteral("Frame1"), QStringLiteral("Data Speed"), QStringLiteral("DataRate"), DataRate,
             {{{6, "110"}, {7, "300"}, {8, "600"}, {1, " 1200"}}, {{2, " 2400"}, {3, " 4800"}, {4, " 9600"}, {5, "19200"}}},
             &PortSel::DataRate_Click);
    addArray(QStringLiteral("Frame2"), QStringLiteral("Parity"), QStringLiteral("Parity"), Parity,
             {{{0, "None"}, {1, " Odd"}, {2, "Even"}}}, &PortSel::Parity_Click);
    addArray(QStringLiteral("Frame3"), QStringLiteral("Data Bit"), QStringLiteral("DataBit"), DataBit,
             {{{7, "    7"}, {8, "    8"}}}, &PortSel::DataBit_Click);
    addArray(QStringLiteral("Frame4"), QStringLiteral("Stop Bit"), QStringLiteral("StopBit"), StopBit,
             {{{1, "    1"}, {2, "    2"}}}, &PortSel::StopBit_Click);

    Finish = Button(QStringLiteral("Finish"), QStringLiteral("Finish"), this);
    connect(Finish, &QPushButton::clicked, this, [this] { Finish_Click(); });
    Foot()->addStretch();
    Foot()->addWidget(Finish);
}

void PortSel::GetSetting()
{
    // SetDisplay runs the four clicks, each taking a backup and a check, before the modal loop
    // starts.
    SetDisplay();
    ShowModal();
}

void PortSel::SetDisplay()
{
    if (!OldSetting) return;
    // Each value is stored back as it is, so only the marks change.
    DataBit_Click(OldSetting->DataBit);
    StopBit_Click(OldSetting->StopBit);
    Parity_Click(OldSetting->Parity);
    DataRate_Click(OldSetting->CommSpeed);
}

void PortSel::PortValidate()
{
    CheckChange([this] { SetDisplay(); });
}

void PortSel::mark(const std::map<int, ClickLabel*>& labels, int Index)
{
    // All labels are reset first, so only one label of the array stays grey.
    for (const auto& [index, label] : labels) BackColor::Set(label, BackColor::ButtonFace);
    // A code without a label marks none.
    if (auto it = labels.find(Index); it != labels.end()) BackColor::Set(it->second, BackColor::Grey);
}

void PortSel::pick(const std::map<int, ClickLabel*>& labels, int Index, int16_t PortSetting::*member)
{
    if (!OldSetting) return;
    // The backup comes before the store, so a refusal restores the value from before this click.
    TakeBackup();
    mark(labels, Index);
    OldSetting->*member = static_cast<int16_t>(Index);
    PortValidate();
}

void PortSel::DataRate_Click(int Index) { pick(DataRate, Index, &PortSetting::CommSpeed); }
void PortSel::Parity_Click(int Index) { pick(Parity, Index, &PortSetting::Parity); }
void PortSel::DataBit_Click(int Index) { pick(DataBit, Index, &PortSetting::DataBit); }
void PortSel::StopBit_Click(int Index) { pick(StopBit, Index, &PortSetting::StopBit); }

void PortSel::Finish_Click() { hide(); }
