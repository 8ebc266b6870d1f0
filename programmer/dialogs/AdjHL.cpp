/*
 * A dialog that switches a transmitter between high and low power. Each time it is shown,
 * SetDisplay checks the radio button that matches PowerHL. The newly checked button's toggled
 * signal runs choose, which backs up the configuration, writes PowerHL, zeroes txpower and
 * validates. If the matching button is already checked, setChecked emits nothing and nothing is
 * written. Finish only hides the dialog.
 */
#include "AdjHL.h"

#include "ConfigurationEditor.h"
#include "OuterSize.h"
#include "Twips.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

AdjHL::AdjHL(ConfigurationEditor& editor, QWidget* parent) : QDialog(parent), editor_(editor)
{
    setObjectName(QStringLiteral("AdjHL"));
    setWindowTitle(QStringLiteral("Adjust Transmitter Power"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Frame1 = new QGroupBox(QStringLiteral("TX Power"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    TransHigh = new QRadioButton(QStringLiteral("High"), Frame1);
    TransHigh->setObjectName(QStringLiteral("TransHigh"));
    TransLow = new QRadioButton(QStringLiteral("Low"), Frame1);
    TransLow->setObjectName(QStringLiteral("TransLow"));
    auto* options = new QVBoxLayout(Frame1);
    options->addWidget(TransHigh);
    options->addWidget(TransLow);
    // The group makes the options exclusive, so only the newly checked button reports true.
    auto* group = new QButtonGroup(this);
    group->addButton(TransHigh);
    group->addButton(TransLow);
    Finish = new QPushButton(QStringLiteral("Finish"), this);
    Finish->setObjectName(QStringLiteral("Finish"));
    Finish->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Finish, 0, Qt::AlignHCenter);

    // Only the true half of a toggle acts, so one choice makes exactly one write; the other
    // button's false signal is ignored.
    connect(TransHigh, &QRadioButton::toggled, this, [this](bool on) {
        if (on) TransHigh_Click();
    });
    connect(TransLow, &QRadioButton::toggled, this, [this](bool on) {
        if (on) TransLow_Click();
    });
    connect(Finish, &QPushButton::clicked, this, [this] { hide(); });
    // The outer size is 3600 by 2400 twips, converted to pixels.
    new OuterSize(this, Twips::ToPixels(QSize(3600, 2400)));
}

void AdjHL::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    SetDisplay();
}

void AdjHL::SetDisplay()
{
    if (editor_.CurrentModem.TXRadio.PowerHL) TransHigh->setChecked(true);
    else TransLow->setChecked(true);
}

void AdjHL::TransHigh_Click() { choose(true); }

void AdjHL::TransLow_Click() { choose(false); }

void AdjHL::choose(bool high)
{
    // The backup is taken before any field changes, so the prior configuration can be restored.
    editor_.Backup();
    editor_.CurrentModem.TXRadio.PowerHL = high;
    // Any change of level also resets the numeric power to 0.
    editor_.CurrentModem.TXRadio.txpower = 0;
    editor_.Validate();
}
