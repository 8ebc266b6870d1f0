// The ports' presets, custom choices and handshakes, and the packet presets.
#include "MainForm.h"

#include "ConfigurationEditor.h"
#include "DataControl.h"
#include "ModemQueries.h"
#include "RuntimeError.h"
#include "StartModule.h"
#include "VellModem.h"

#include <QPushButton>
#include <QRadioButton>

// The column name is the port prefix, then the name, then the format number. For example, port B,
// "Speed" and format 2 read "BCommDefSpeed2" from the modem row. A failed read throws
// RuntimeError, which the callers catch.
int16_t MainForm::charFormatField(bool portB, const char* name, int format) const
{
    const QString column = (portB ? QStringLiteral("BCommDef") : QStringLiteral("ACommDef")) + QLatin1String(name) +
                           QString::number(format);
    return ModemData->Row(ModemQueries::ModemTable).Int16(column);
}

int16_t MainForm::packetPresetField(bool portB, int preset) const
{
    // For example, port A with preset 1 reads column "APackDefSetting1".
    const QString column = (portB ? QStringLiteral("BPackDefSetting") : QStringLiteral("APackDefSetting")) +
                           QString::number(preset);
    return ModemData->Row(ModemQueries::ModemTable).Int16(column);
}

// Returns a reference into CurrentModem, so every assignment through it changes the configuration
// directly.
PortSetting& MainForm::port(bool portB) { return portB ? editor_->CurrentModem.PortB : editor_->CurrentModem.PortA; }

bool MainForm::customAllowed(bool portB) const
{
    // Nothing to customise before a configuration is loaded; port B only while it is on.
    return editor_->VellModem1.Working() && (!portB || editor_->CurrentModem.PortBEnabled);
}

// The change button is enabled only while the custom option is ticked, so choosing a preset
// switches it off. If a read throws, the fields assigned before it keep their new values. Validate
// still runs after the error is shown.
void MainForm::CharDef_Click(bool portB, int preset)
{
    editor_->Backup();
    (portB ? BChangeChar : AChangeChar)->setEnabled((portB ? BCharCustom : ACharCustom)->isChecked());
    try {
        auto column = [&](const char* name) { return charFormatField(portB, name, preset); };
        PortSetting& p = port(portB);
        p.CommSpeed = column("Speed");
        p.DataBit = column("Data");
        p.Parity = column("Parity");
        p.StopBit = column("Stop");
    } catch (const RuntimeError& error) {
        ShowError(error);
    }
    editor_->Validate();
}

void MainForm::CharCustom_Click(bool portB)
{
    // A refused click returns before Backup, so Validate is not run either.
    if (!customAllowed(portB)) return;
    editor_->Backup();
    (portB ? BChangeChar : AChangeChar)->setEnabled((portB ? BCharCustom : ACharCustom)->isChecked());
    // While the display is setting the controls (SettingPage), the custom dialog is not opened.
    if (!editor_->SettingPage) ChangeChar_Click(portB);
    editor_->Validate();
}

void MainForm::PackDef_Click(bool portB, int preset)
{
    editor_->Backup();
    (portB ? BChangePack : AChangePack)->setEnabled((portB ? BPackCustom : APackCustom)->isChecked());
    try {
        PortSetting& p = port(portB);
        // SetPacket then copies that preset's six packet fields into the same port.
        p.Packet = packetPresetField(portB, preset);
        SetPacket(p, p.Packet);
    } catch (const RuntimeError& error) {
        ShowError(error);
    }
    editor_->Validate();
}

void MainForm::PackCustom_Click(bool portB)
{
    if (!customAllowed(portB)) return;
    editor_->Backup();
    (portB ? BChangePack : AChangePack)->setEnabled((portB ? BPackCustom : APackCustom)->isChecked());
    if (!editor_->SettingPage) ChangePack_Click(portB);
    editor_->Validate();
}

void MainForm::Hand_Click(bool portB, int16_t handShake)
{
    editor_->Backup();
    port(portB).HandShake = handShake;
    editor_->Validate();
}

void MainForm::SetPacket(PortSetting& Port, int16_t& PacketID)
{
    // A PacketID of 0 means no preset, and the port is left untouched.
    if (PacketID == 0) return;
    PacketData->RecordSource = ModemQueries::PacketById(PacketID);
    PacketData->Refresh();
    // A missing row is reported and returns without touching the port.
    if (!PacketData->HasRecords()) {
        MsgBox(QStringLiteral("An internal error has occured with in the program, contact ") + StartModule::ContactName,
               MsgButtons::OK);
        return;
    }
    // Read all six first, so a bad row leaves the port as it was.
    const CheckedRow row = PacketData->Row(ModemQueries::PacketTable);
    const int32_t charTimer = row.Int32(QStringLiteral("InputTimer"));
    const int32_t eomChar = row.Int32(QStringLiteral("EOMChar"));
    const bool eomEnable = row.Boolean(QStringLiteral("ISEOMEnable"));
    const bool slip = row.Boolean(QStringLiteral("Slip"));
    const bool live = row.Boolean(QStringLiteral("ISLive"));
    const int32_t maxFrame = row.Int32(QStringLiteral("MaxFrame"));
    Port.CharTimer = charTimer;
    Port.EOMChar = eomChar;
    Port.EOMEnable = eomEnable;
    Port.ISSlip = slip;
    Port.ISLive = live;
    Port.MaxFrame = maxFrame;
}

// An error is shown and turned into 0, the same value as "no match".
int16_t MainForm::MatchPacket(const PortSetting& Port)
{
    try {
        return matchingPacket(Port);
    } catch (const RuntimeError& error) {
        ShowError(error);
        return 0;
    }
}

int16_t MainForm::matchingPacket(const PortSetting& Port)
{
    // The query is built from the port's own fields. The PacketID of the first matching row is
    // returned, or 0 when no row matches.
    PacketData->RecordSource = ModemQueries::MatchingPacket(Port);
    PacketData->Refresh();
    if (!PacketData->HasRecords()) return 0;
    PacketData->MoveFirst();
    return PacketData->Row(ModemQueries::PacketTable).Int16(QStringLiteral("PacketID"));
}
