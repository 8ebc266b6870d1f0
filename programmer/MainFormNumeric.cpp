// The five numeric boxes: each commits its text into the configuration under
// the edit pattern and shows the stored value back.
#include "MainForm.h"

#include "ConfigurationEditor.h"
#include "DisplayFormat.h"
#include "NumericBox.h"
#include "RuntimeError.h"
#include "VbNumbers.h"

#include <utility>

namespace {

// The most characters a box keeps: commitBox cuts longer text to this length and writes the
// shorter text back into the box. For example, "123456789012" typed into a frequency box becomes
// "1234567890".
constexpr int FrequencyLength = 10;
constexpr int IntegerLength = 9;
// Subtracted from the transmit frequency for ModemType 6 and added to it for type 7, on a modem
// without ExtRF. For example, a TXFreq of 450 gives an RXFreq of 374 on type 6.
constexpr double BuiltInOffset = 76.0;

}  // namespace

bool MainForm::boxesHoldValues()
{
    // Each box with the caption beside it on the window.
    const std::pair<NumericBox*, const char*> boxes[] = {
        {TransFreq, "Transmit Frequency"}, {RXFreq, "Receive Frequency"},        {PTTTime, "PTT Timeout"},
        {TXDelay, "Transmitter Lead in Delay"}, {RSSI, "Minimum RX signal"},
    };
    for (const auto& [box, caption] : boxes) {
        // isEnabledTo ignores the central widget itself, so the check still holds while ShowBusy
        // has switched that widget off. A box switched off for this configuration, such as RXFreq,
        // is skipped.
        if (!box->isEnabledTo(centralWidget()) || !box->text().isEmpty()) continue;
        box->setFocus(Qt::OtherFocusReason);
        MsgBox(NumericBox::EmptyBoxText(QLatin1String(caption)), MsgButtons::OK);
        return false;
    }
    return true;
}

void MainForm::commitEditedBox()
{
    auto* box = dynamic_cast<NumericBox*>(focusWidget());
    // Only the box holding the focus has text that may not yet be committed. Any other focus
    // widget, or a box without a Commit callback, is left alone.
    if (box && box->isEnabled() && box->Commit) box->Commit();
}

template <typename Store>
void MainForm::commitBox(NumericBox* box, int length, Store store)
{
    // The backup comes before the store, so a value the member refuses can be undone through
    // Restore.
    editor_->Backup();
    QString text = box->text();
    if (text.size() > length) {
        text = text.left(length);
        box->setText(text);
    }
    // Empty text stores nothing and keeps the focus on the box. boxesHoldValues reports the empty
    // box before a write or a print.
    if (text.isEmpty()) {
        box->setFocus();
    } else {
        try {
            store(text);
        } catch (const RuntimeError& error) {
            // A number the member cannot hold is refused like a value out of limits.
            ShowError(error);
            editor_->Restore();
            SetDisplay();
            // StopWrite makes Menu_Write_Click skip the write. ResetAllText clears it before
            // committing the boxes again. This early return also skips Validate.
            editor_->StopWrite = true;
            return;
        }
    }
    editor_->Validate();
}

void MainForm::TransFreq_LostFocus()
{
    commitBox(TransFreq, FrequencyLength, [this](const QString& text) {
        ModemSetting& m = editor_->CurrentModem;
        m.TXRadio.TXFreq = vb::Val(text);
        TransFreq->setText(DisplayFormat::Frequency(m.TXRadio.TXFreq));
        // A built-in radio pair receives a fixed distance from where it transmits.
        if (!m.ExtRF && m.ModemType == 6) {
            m.RXRadio.RXFreq = m.TXRadio.TXFreq - BuiltInOffset;
            RXFreq->setText(DisplayFormat::Frequency(m.RXRadio.RXFreq));
        } else if (!m.ExtRF && m.ModemType == 7) {
            m.RXRadio.RXFreq = m.TXRadio.TXFreq + BuiltInOffset;
            RXFreq->setText(DisplayFormat::Frequency(m.RXRadio.RXFreq));
        }
    });
}

void MainForm::RXFreq_LostFocus()
{
    commitBox(RXFreq, FrequencyLength, [this](const QString& text) {
        editor_->CurrentModem.RXRadio.RXFreq = vb::Val(text);
        RXFreq->setText(DisplayFormat::FrequencyWithZero(editor_->CurrentModem.RXRadio.RXFreq));
    });
}

void MainForm::PTTTime_LostFocus()
{
    commitBox(PTTTime, IntegerLength, [this](const QString& text) {
        // The box then shows the stored number rather than the typed text, so what is displayed
        // matches what will be written.
        editor_->CurrentModem.PTTTimeout = vb::CLng(vb::Val(text));
        PTTTime->setText(QString::number(editor_->CurrentModem.PTTTimeout));
    });
}

void MainForm::TXDelay_LostFocus()
{
    commitBox(TXDelay, IntegerLength, [this](const QString& text) {
        editor_->CurrentModem.TXRadio.TXDelay = vb::CLng(vb::Val(text));
        TXDelay->setText(QString::number(editor_->CurrentModem.TXRadio.TXDelay));
    });
}

void MainForm::RSSI_LostFocus()
{
    commitBox(RSSI, IntegerLength, [this](const QString& text) {
        editor_->CurrentModem.RSSI = vb::CLng(vb::Val(text));
        RSSI->setText(QString::number(editor_->CurrentModem.RSSI));
    });
}
