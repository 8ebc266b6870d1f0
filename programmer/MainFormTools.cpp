// The wizard, the frequency trims, the transmitter power and the RSSI calibration.
#include "MainForm.h"

#include "ConfigurationEditor.h"
#include "AdjHL.h"
#include "AdjPower.h"
#include "FreqTrim.h"
#include "NumericBox.h"
#include "RuntimeError.h"
#include "StartModule.h"
#include "VellModem.h"
#include "WizardForm.h"

#include <QPushButton>

void MainForm::connectToolHandlers()
{
    // Each call adds one more connection per button, so calling this twice would run every handler
    // twice per click.
    connect(TXFreqAdjust, &QPushButton::clicked, this, [this] { TXFreqAdjust_Click(); });
    connect(RXFreqAdjust, &QPushButton::clicked, this, [this] { RXFreqAdjust_Click(); });
    connect(PowAdjust, &QPushButton::clicked, this, [this] { PowAdjust_Click(); });
    connect(AutoRSSI, &QPushButton::clicked, this, [this] { AutoRSSI_Click(); });
}

WizardForm& MainForm::Wizard()
{
    if (!wizard_) {
        // Created on first use and bound to CurrentModem and prompt_. AppFolder is set only at
        // that creation.
        wizard_ = new WizardForm(editor_->CurrentModem, *prompt_, this);
        wizard_->AppFolder = StartModule::DataFolder(seams_);
    }
    return *wizard_;
}

FreqTrim& MainForm::FreqTrimForm()
{
    if (!freqTrim_) freqTrim_ = new FreqTrim(this);
    return *freqTrim_;
}

AdjHL& MainForm::AdjHLForm()
{
    if (!adjHL_) adjHL_ = new AdjHL(*editor_, this);
    return *adjHL_;
}

AdjPower& MainForm::AdjPowerForm()
{
    if (!adjPower_) adjPower_ = new AdjPower(*editor_, this);
    return *adjPower_;
}

void MainForm::Menu_Wizard_Click()
{
    if (!editor_->VellModem1.Working() || editor_->Busy() || !commandEnabled("TWizard")) return;
    // What the wizard leaves is shown in every box: a text being typed is taken first.
    commitEditedBox();
    // The FocusReturn object puts the focus back when the function leaves, on every return path
    // below.
    const FocusReturn focus(this);
    // The backup taken here is what Restore goes back to if the wizard fails, the control throws,
    // or the modem refuses the configuration.
    editor_->Backup();
    WizardForm& wizard = Wizard();
    int16_t buildType = editor_->CurrentModem.ModemType;
    int16_t startPage = 0;
    wizard.StartUpWizard(buildType, startPage);
    // The wizard is shown only if starting it did not fail. Failed is checked again afterwards, so
    // a failure inside the dialog is also undone.
    if (!wizard.Failed()) wizard.exec();
    if (wizard.Failed()) {
        // The wizard has reported the fault of its database; nothing of it stays.
        editor_->Restore();
        SetDisplay();
        return;
    }
    bool rejected = true;
    try {
        bool displayError = false;
        // QuerySetting reports true when the modem refuses the configuration.
        rejected = editor_->VellModem1.QuerySetting(editor_->CurrentModem, displayError);
    } catch (const RuntimeError& error) {
        ShowError(error);
        editor_->Restore();
        SetDisplay();
        return;
    }
    if (rejected) {
        MsgBox(QStringLiteral("The Wizard's Configuration is imcompatible with your modem, press Ok to Restore Old "
                              "Configuration."),
               MsgButtons::OK);
        editor_->Restore();
        SetDisplay();
    } else {
        // Only an accepted configuration switches the editors on.
        EnableScreen();
        SetDisplay();
    }
}

void MainForm::TXFreqAdjust_Click()
{
    if (editor_->Busy()) return;
    FreqTrim& trim = FreqTrimForm();
    // The dialog edits TXRadio in place through this pointer, with RXRadio given as its partner.
    trim.Setting = &editor_->CurrentModem.TXRadio;
    trim.TXRX = 0;
    trim.HDX = editor_->CurrentModem.HDX;
    trim.Partner = &editor_->CurrentModem.RXRadio;
    trim.Adjustable = editor_->CurrentModem.TXRadio.TrimAdjustable;
    trim.setWindowTitle(QStringLiteral("Adjusting Transmit Frequency Trim"));
    trim.exec();
    // In half duplex, the receive trim follows the transmit trim. For example, a TXFreqTrim of 5
    // left by the dialog sets RXFreqTrim to 5.
    if (editor_->CurrentModem.HDX) editor_->CurrentModem.RXRadio.RXFreqTrim = editor_->CurrentModem.TXRadio.TXFreqTrim;
}

void MainForm::RXFreqAdjust_Click()
{
    if (editor_->Busy()) return;
    FreqTrim& trim = FreqTrimForm();
    trim.Setting = &editor_->CurrentModem.RXRadio;
    trim.HDX = editor_->CurrentModem.HDX;
    // Only the receive radio is edited, so no partner is passed.
    trim.Partner = nullptr;
    trim.TXRX = 1;
    trim.Adjustable = editor_->CurrentModem.RXRadio.TrimAdjustable;
    trim.setWindowTitle(QStringLiteral("Adjusting Recieve frequency trim"));
    trim.exec();
}

void MainForm::PowAdjust_Click()
{
    if (editor_->Busy()) return;
    editor_->Backup();
    // A txpower of 0 opens the AdjHL dialog. Any other value opens AdjPower on the whole modem
    // setting. Backup and Validate wrap both dialogs.
    if (editor_->CurrentModem.TXRadio.txpower == 0) {
        AdjHLForm().exec();
    } else {
        AdjPower& power = AdjPowerForm();
        power.Setting = &editor_->CurrentModem;
        power.exec();
    }
    editor_->Validate();
}

void MainForm::AutoRSSI_Click()
{
    // Without a working control there is no modem to measure.
    if (editor_->Busy() || !editor_->VellModem1.Working()) return;
    const ModemSetting& m = editor_->CurrentModem;
    const QString cr(QChar(13));
    const QString text = QStringLiteral("Attach SIGNAL GENERATOR to modem antenna.") + cr +
                         QStringLiteral("      Apply 'ENOUGH RF' input signal") + cr +
                         QStringLiteral("       at a frequency of ") + QString::number(m.RXRadio.RXFreq, 'g', 15) +
                         QStringLiteral("MHz") + cr +
                         QStringLiteral("(Typically a level of -110dBm to -105dBm would be used)") + cr;
    if (prompt_->Show(text, QStringLiteral("Automatic Calibration of RSSI Level"), MsgButtons::OKCancel,
                      MsgIcon::None) != MsgResult::OK)
        return;

    int16_t radioType = m.RXRadio.RadioType;
    double freq = m.RXRadio.RXFreq;
    // A separate radio is selected only with ExtRF and not half duplex.
    bool selectRadio = m.ExtRF && !m.HDX;
    int32_t level = 0;
    editor_->setBusy(true);
    try {
        level = editor_->VellModem1.AutoRssi(radioType, freq, selectRadio);
    } catch (const RuntimeError& error) {
        // Busy is cleared before the error message on this path, and just below on the normal
        // path.
        editor_->setBusy(false);
        ShowError(error);
        return;
    }
    editor_->setBusy(false);
    if (!editor_->VellModem1.Working()) {
        // The control lost the modem and has said so: the program goes on, with
        // the configuration kept and the editors off until the next read.
        closeControlPort();
        DisableScreen();
        return;
    }
    RSSI->setText(QString::number(level));
    // The measured level goes through the RSSI box's commit path, so it is cut, stored and
    // validated like a typed value.
    RSSI_LostFocus();
}
