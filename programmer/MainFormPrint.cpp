// Printing the configuration sheet.
#include "MainForm.h"

#include "ConfigurationEditor.h"
#include "DataControl.h"
#include "ModemQueries.h"
#include "PrintSet.h"
#include "PrintSheet.h"
#include "QtPrinterDialog.h"
#include "RuntimeError.h"
#include "VellModem.h"

#include <QPrinter>

namespace {

// A port's two default packet presets of the modem's row; Null is no preset.
PrintSheet::Presets presetsOf(const DataControl& modemData, const QString& port)
{
    PrintSheet::Presets presets;
    // With no row to read, both presets stay empty.
    if (!modemData.HasRecords() || modemData.Eof()) return presets;
    const CheckedRow row = modemData.Row(ModemQueries::ModemTable);
    auto setting = [&](int i) -> std::optional<int16_t> {
        const QString field = port + QStringLiteral("PackDefSetting%1").arg(i);
        // A Null setting becomes nullopt. The matching text is read whether or not the setting is
        // Null.
        if (row.IsNull(field)) return std::nullopt;
        return row.Int16(field);
    };
    auto text = [&](int i) { return modemData.Field(port + QStringLiteral("PackDefText%1").arg(i)).toString(); };
    presets.Setting1 = setting(1);
    presets.Setting2 = setting(2);
    presets.Text1 = text(1);
    presets.Text2 = text(2);
    return presets;
}

}  // namespace

PrinterDialog& MainForm::printerDialog()
{
    // A printer dialog supplied through seams_ takes precedence. Otherwise one QtPrinterDialog is
    // created on the first call and reused afterwards.
    if (seams_.printer) return *seams_.printer;
    if (!ownPrinterDialog_) ownPrinterDialog_ = std::make_unique<QtPrinterDialog>(this);
    return *ownPrinterDialog_;
}

PrintSet& MainForm::printSet()
{
    if (!printSet_) {
        // Created once with this window as its parent, and Form_Load runs only at that creation.
        printSet_ = new PrintSet(this);
        printSet_->Form_Load();
    }
    return *printSet_;
}

void MainForm::Menu_Print_Click()
{
    if (editor_->Busy() || !editor_->VellModem1.Working() || !commandEnabled("TPrint")) return;
    // ResetAllText commits all five boxes, so the sheet shows what was typed. It also clears
    // StopWrite.
    ResetAllText();
    if (!boxesHoldValues()) return;
    try {
        // The matched packets are stored into CurrentModem before the sheet is built. They stay
        // stored even when printing is cancelled at the printer choice.
        editor_->CurrentModem.PortA.Packet = MatchPacket(editor_->CurrentModem.PortA);
        editor_->CurrentModem.PortB.Packet = MatchPacket(editor_->CurrentModem.PortB);
        const PrintSheet sheet(editor_->CurrentModem, presetsOf(*ModemData, QStringLiteral("A")),
                               presetsOf(*ModemData, QStringLiteral("B")));
        QPrinter printer(QPrinter::HighResolution);
        // Cancelling the printer dialog returns without filling or printing the sheet.
        if (!printerDialog().ChoosePrinter(printer)) return;
        printSet().Fill(sheet);
        printSet().PrintTo(printer);
    } catch (const RuntimeError& error) {
        ShowError(error);
    }
}
