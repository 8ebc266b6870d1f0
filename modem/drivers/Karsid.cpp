/*
 * Drives a modem that has a transmit radio and a receive radio on one serial port, reaching the
 * modem's commands, writer and port switching through ModemLinks. CreatModem detects the radio
 * types when none are given and builds a RadioDriver for each radio from that radio's row in the
 * specification database. Reads, writes, frequency and power calls then switch the port to the
 * right radio before handing off to that radio's driver. Working records whether the latest
 * operation succeeded, and a RuntimeError reaching a public entry point ends in unrecoverable,
 * which closes the port.
 */
#include "Karsid.h"

#include "LibraryContext.h"
#include "Lumbrel.h"
#include "ModemLinks.h"
#include "ModemSetting.h"
#include "Moskar.h"
#include "PexarHigh.h"
#include "PexarLow.h"
#include "ProgressView.h"
#include "RadioSpec.h"
#include "RadioTypes.h"
#include "Rudvik.h"
#include "SerialPort.h"
#include "RuntimeError.h"
#include "ValidationRules.h"
#include "WriteJournal.h"
#include "WritePlanning.h"

Karsid::Karsid(ModemLinks& links) : links_(links) {}

Karsid::~Karsid() = default;

RadioDriver& Karsid::txDriver() const
{
    // Both accessors raise instead of returning null when CreatModem has not built the driver, so
    // callers can use the result directly.
    if (!TXRadioDriver) throw RuntimeError(91, QStringLiteral("Object variable or With block variable not set"));
    return *TXRadioDriver;
}

RadioDriver& Karsid::rxDriver() const
{
    if (!RXRadioDriver) throw RuntimeError(91, QStringLiteral("Object variable or With block variable not set"));
    return *RXRadioDriver;
}

void Karsid::setProgress(int percent) const { links_.context().progress().MoveTo(percent); }

// Shared handler for a RuntimeError at a public entry point: it marks the operation failed, closes
// the modem port and tells the user whom to contact.
void Karsid::unrecoverable(SerialPort& Comm)
{
    Working = false;
    links_.Comm.CloseModemPort(Comm);
    links_.context().MsgBox(QStringLiteral("Unrecoverable Error, Contact ") + links_.context().ContactName +
                            QStringLiteral(" for help"));
}

std::unique_ptr<RadioDriver> Karsid::CreatRadio(int16_t RadioType)
{
    const LibraryContext& context = links_.context();
    RadioSpec spec(RadioSpecSource{context.DatabasePath, context.ContactName, &context.prompt(),
                                   LibraryContext::DefaultTitle});
    spec.GetRadioSpec(RadioType);
    // A non-zero error code from the spec ends creation with Working false and no driver, and no
    // message is shown from here.
    if (spec.ErrorCode) {
        Working = false;
        return nullptr;
    }
    // Every refusal shows its text followed by the contact name and leaves Working false, so
    // CreatModem does not build the second driver.
    auto refuse = [&](const QString& text) -> std::unique_ptr<RadioDriver> {
        context.MsgBox(text + context.ContactName);
        Working = false;
        return nullptr;
    };
    const QString unknownRadio = QStringLiteral("Error, un-recognised Radio Type, Call ");
    const RadioTypes::Model model = RadioTypes::Describe(RadioType).model;
    // An external model is accepted only for type numbers 10 through 255; type 7, for example, is
    // refused as an unrecognised modem.
    if (model == RadioTypes::Model::External && (RadioType < 10 || RadioType > 255))
        return refuse(QStringLiteral("Error, un-recognised modem type, Call "));
    // Without its row a radio has no limits to work to, built in or not.
    if (spec.SynthType == RadioSpec::NoRow) return refuse(unknownRadio);

    std::unique_ptr<RadioDriver> driver;
    // The two Pexar models are chosen by model alone. Every other model is chosen by the row's
    // SynthType of 0, 1 or 2, and any other value is refused.
    if (model == RadioTypes::Model::PexarHigh) {
        driver = std::make_unique<PexarHigh>(links_);
    } else if (model == RadioTypes::Model::PexarLow) {
        driver = std::make_unique<PexarLow>(links_);
    } else {
        switch (spec.SynthType) {
        case 0: driver = std::make_unique<Moskar>(links_); break;
        case 1: driver = std::make_unique<Lumbrel>(links_); break;
        case 2: driver = std::make_unique<Rudvik>(links_); break;
        default: return refuse(unknownRadio);
        }
    }
    // Initialize runs only on a driver that was built, and it gets the type that the driver was
    // created for.
    driver->Initialize(RadioType);
    return driver;
}

void Karsid::CreatModem(int16_t, int16_t& TXRadioType, int16_t& RXRadioType, SerialPort& Comm)
{
    try {
        // Zero for both types means the hardware is asked. The port is switched to the transmit
        // radio to read its type, then back to the modem to ask about half duplex. A half-duplex
        // build uses the transmit type for receive too; otherwise the receive radio is selected
        // and read the same way.
        if (TXRadioType == 0 && RXRadioType == 0) {
            links_.Comm.SelectTxRadio(Comm);
            links_.Radio.OpenRadioPort(Comm);
            TXRadioType = int16_t(links_.RadioCmds.ReadRadioType(Comm));
            links_.Comm.OpenModemPort(Comm);
            if (!links_.Commands.ReadBuildHdx(Comm)) {
                links_.Comm.SelectRxRadio(Comm);
                links_.Radio.OpenRadioPort(Comm);
                RXRadioType = int16_t(links_.RadioCmds.ReadRadioType(Comm));
                links_.Comm.OpenModemPort(Comm);
            } else {
                RXRadioType = TXRadioType;
            }
        }
        // Working is set first, so a refusal while creating the transmit driver, which clears it,
        // keeps the receive driver from being built.
        Working = true;
        TXRadioDriver = CreatRadio(TXRadioType);
        if (Working) RXRadioDriver = CreatRadio(RXRadioType);
    } catch (const RuntimeError&) {
        unrecoverable(Comm);
    }
}

bool Karsid::QuerySetting(ModemSetting& Setting, bool& DisplayError)
{
    // Failures holds one entry per broken rule; an empty entry still counts as a rejection but is
    // not shown.
    const QStringList failures = ValidationRules::Failures(Setting);
    if (DisplayError) {
        for (const QString& message : failures)
            if (!message.isEmpty()) links_.context().MsgBox(message, MsgButtons::OK, MsgIcon::None, ValidationRules::Title);
    }
    bool rejected = !failures.isEmpty();
    // Both radios are always asked, so their messages follow the modem's.
    if (TXRadioDriver) rejected = TXRadioDriver->QuerySetting(Setting.TXRadio, DisplayError, 0) || rejected;
    if (RXRadioDriver) rejected = RXRadioDriver->QuerySetting(Setting.RXRadio, DisplayError, 1) || rejected;
    return rejected;
}

int16_t Karsid::ReadModemSetting(SerialPort& Comm, ModemSetting& ModemSet)
{
    try {
        readSetting(Comm, ModemSet);
    } catch (const RuntimeError&) {
        unrecoverable(Comm);
    }
    // The result is always 0; success shows only through Working and the filled setting.
    return 0;
}

void Karsid::readSetting(SerialPort& Comm, ModemSetting& ModemSet)
{
    ModemComm& comm = links_.Comm;
    ModemCommands& commands = links_.Commands;
    // Working starts true on each read, so an earlier failure does not linger.
    ModemSet.ModemID = 0;
    Working = true;
    comm.OpenModemPort(Comm);
    ModemSet.Firmware = commands.ReadModemFirmware(Comm);
    ModemSet.ModemType = commands.ReadModemType(Comm);
    ModemSet.SerialNo = commands.ReadModemSerialNo(Comm);
    commands.ReadModemPortSetting(ModemSet.PortA, true, Comm);
    commands.ReadCollisionOptions(ModemSet, Comm);
    setProgress(10);
    ModemSet.PortBEnabled = commands.ReadPortBEnabled(Comm);
    commands.ReadModemPortSetting(ModemSet.PortB, false, Comm);
    setProgress(20);
    ModemSet.PTTControl = commands.ReadPttControl(Comm);
    ModemSet.SIDCode = commands.ReadSidCode(Comm);
    ModemSet.HDX = commands.ReadBuildHdx(Comm);
    ModemSet.ExtRF = commands.ReadOptionFAbit1(Comm);
    ModemSet.DiagEnable = commands.ReadDiagEnable(Comm);
    ModemSet.BaudRate9600 = commands.ReadBaudRate9600(Comm);
    // Only the top bit, 0x80, of the answer marks the diagnostics as editable.
    ModemSet.DiagsEditable = (commands.ReadDiagsEditable(Comm) & 0x80) != 0;
    // The receive radio type already held in ModemSet, from before this read, picks which RSSI
    // threshold location is read.
    ModemSet.RSSI = RadioTypes::SignalScaleB(ModemSet.RXRadio.RadioType) ? commands.ReadRssiThresholdB(Comm)
                                                                         : commands.ReadRssiThresholdA(Comm);
    setProgress(30);
    ModemSet.PTTTimeout = commands.ReadPttTimeout(Comm);
    ModemSet.DiagSID1 = commands.ReadDiagSid1(Comm);
    ModemSet.DiagSID2 = commands.ReadDiagSid2(Comm);
    ModemSet.DiagRepeat = commands.ReadDiagRepeat(Comm);
    setProgress(40);
    ModemSet.NoOfSlot = commands.ReadNoOfSlot(Comm);
    ModemSet.TimePerSlot = commands.ReadTimePerSlot(Comm);
    // WriteTxPwr starts false after a read, so a later write leaves the RSSI threshold alone
    // unless the caller sets it.
    ModemSet.WriteTxPwr = false;
    setProgress(50);

    // Only with external RF is the port switched to the transmit radio before its driver reads.
    if (ModemSet.ExtRF) comm.SelectTxRadio(Comm);
    // A failed transmit read skips the receive radio entirely; the port is closed on either path.
    if (!txDriver().ReadRadioSetting(Comm, ModemSet.TXRadio, 0)) {
        Working = false;
        comm.CloseModemPort(Comm);
        return;
    }
    // On a half-duplex build the port stays on the transmit radio, since CreatModem gives both
    // sides the same radio type there.
    if (ModemSet.ExtRF && !ModemSet.HDX) comm.SelectRxRadio(Comm);
    if (!rxDriver().ReadRadioSetting(Comm, ModemSet.RXRadio, 1)) Working = false;
    comm.CloseModemPort(Comm);
}

bool Karsid::WriteModemSetting(SerialPort& Comm, ModemSetting& ModemSet)
{
    try {
        return writeSetting(Comm, ModemSet);
    } catch (const RuntimeError&) {
        unrecoverable(Comm);
    }
    // Reached only after an unrecoverable error.
    return false;
}

// The modem's own locations of a write in their order, with the bar's steps; true
// when the modem carries the diagnostics settings.
bool Karsid::planModemLocations(SerialPort& Comm, const ModemSetting& ModemSet, WritePlan& plan)
{
    // Called only under WritePlanning in writeSetting, so these writer calls build the steps that
    // Send replays later, with the progress marks in between.
    ModemWrite& writer = links_.Writer;
    writer.WriteModemPortSetting(ModemSet.PortA, true, Comm);
    plan.SetProgress(15);
    writer.WritePortBEnabled(ModemSet.PortBEnabled, Comm);
    writer.WriteModemPortSetting(ModemSet.PortB, false, Comm);
    plan.SetProgress(30);
    writer.WriteNoOfSlot(ModemSet.NoOfSlot, Comm);
    writer.WriteTimePerSlot(ModemSet.TimePerSlot, Comm);
    // The RSSI threshold is written only when WriteTxPwr asks for it, at the location that matches
    // the receive radio's signal scale, as in the read.
    if (ModemSet.WriteTxPwr) {
        if (RadioTypes::SignalScaleB(ModemSet.RXRadio.RadioType))
            writer.WriteRssiThresholdB(ModemSet.RSSI, Comm);
        else
            writer.WriteRssiThresholdA(ModemSet.RSSI, Comm);
    }
    writer.WriteOptionFBb(ModemSet.PTTControl, Comm);
    plan.SetProgress(40);
    writer.WritePttTimeout(ModemSet.PTTTimeout, Comm);
    writer.WriteCollisionOptions(ModemSet, Comm);
    // This read reaches the modem during planning. Diagnostics are written only when the modem
    // carries them and the setting marks them editable, and the returned flag lets writeSetting
    // warn about a mismatch either way.
    const bool carriesDiagnostics = (links_.Commands.ReadDiagsEditable(Comm) & 0x80) != 0;
    if (carriesDiagnostics && ModemSet.DiagsEditable) {
        writer.WriteDiagSid1(ModemSet.DiagSID1, ModemSet.DiagSID2, Comm);
        writer.WriteDiagRepeat(ModemSet.DiagRepeat, Comm);
        writer.WriteOptionFBc(ModemSet.SIDCode, Comm);
    }
    plan.SetProgress(50);
    return carriesDiagnostics;
}

bool Karsid::writeSetting(SerialPort& Comm, ModemSetting& ModemSet)
{
    ModemComm& comm = links_.Comm;
    ModemCommands& commands = links_.Commands;
    ModemWrite& writer = links_.Writer;
    const LibraryContext& context = links_.context();

    // As a read does: Working tells how this write ended, whatever an earlier one left.
    Working = true;
    comm.OpenModemPort(Comm);
    // Everything the write will send is worked out first, with the reads it
    // needs: a value that cannot be written refuses the whole write before its
    // first frame, and the modem keeps what it held.
    WritePlan plan(links_);
    WritePlan::Steps modemSteps;
    std::optional<RadioWritePlan> txPlan;
    std::optional<RadioWritePlan> rxPlan;
    bool carriesDiagnostics = false;
    {
        WritePlanning planning(links_, plan);
        carriesDiagnostics = planModemLocations(Comm, ModemSet, plan);
        // Take hands over the modem's steps gathered so far, before the radio plans use the same
        // plan.
        modemSteps = plan.Take();
        // The radios are reached for their reads as they are for their writes.
        const bool ownRx = ModemSet.ExtRF && !ModemSet.HDX;
        plan.UseRadio(TxRadio, [&](SerialPort& port) {
            if (ModemSet.ExtRF) comm.SelectTxRadio(port);
        });
        txPlan = txDriver().PlanRadioWrite(Comm, ModemSet.TXRadio, 0, plan);
        // The receive radio is planned only when the transmit plan came out, so a transmit refusal
        // is not followed by a receive message.
        if (txPlan) {
            if (ownRx) plan.UseRadio(RxRadio, [&](SerialPort& port) { comm.SelectRxRadio(port); });
            rxPlan = rxDriver().PlanRadioWrite(Comm, ModemSet.RXRadio, 1, plan);
        }
    }
    // A radio whose share cannot be worked out has shown its own message.
    if (!txPlan || !rxPlan) {
        // Nothing has been sent yet, so the modem still holds its previous configuration.
        Working = false;
        comm.CloseModemPort(Comm);
        return false;
    }

    // From the first location on, the modem holds part of this configuration until
    // it has checked the whole.
    if (context.Journal) context.Journal->Begin(Comm.DeviceName());
    // Send replays the modem steps recorded during planning, before either radio's share.
    writer.Send(modemSteps, Comm);
    bool trimTX = true;
    bool trimRX = true;
    if (ModemSet.ExtRF) comm.SelectTxRadio(Comm);
    // trimTX and trimRX start true, and the drivers may clear them to report that the frequency
    // trim was not written.
    if (!txDriver().SendRadioWrite(Comm, ModemSet.TXRadio, 0, *txPlan, trimTX)) {
        Working = false;
        comm.CloseModemPort(Comm);
        return false;
    }
    if (ModemSet.ExtRF && !ModemSet.HDX) comm.SelectRxRadio(Comm);
    // At this point the modem's locations and the transmit radio have already been written.
    if (!rxDriver().SendRadioWrite(Comm, ModemSet.RXRadio, 1, *rxPlan, trimRX)) {
        Working = false;
        comm.CloseModemPort(Comm);
        return false;
    }
    // The CRC check sets ModemErrorCode, which is read just below, before the port closes.
    commands.CheckModemCrc(Comm);
    if (context.Journal) context.Journal->End(Comm.DeviceName());
    // The values are in, but the modem does not take them as a whole: the user has to write again.
    const bool checked = comm.ModemErrorCode == ModemComm::NoError;
    comm.CloseModemPort(Comm);

    // Both trim flags feed one message, so it does not say which radio missed its trim.
    if (!trimTX || !trimRX)
        context.MsgBox(QStringLiteral("The Frequency Trim has not been written to this radio,\r"
                                      " it is only written if you have read this particular radio first."));
    // Compares what the modem carries, read during planning, with the setting's flag. One message
    // covers editable values that could not be written, the other values the modem has but the
    // source lacks.
    if (!carriesDiagnostics && ModemSet.DiagsEditable)
        context.MsgBox(QStringLiteral(
            "\"Orvane Diagnostics Processor settings\" in \"Edit SID\" have not been overwritten."));
    else if (carriesDiagnostics && !ModemSet.DiagsEditable)
        context.MsgBox(QStringLiteral("The \"Orvane Diagnostics Processor\" setting in \"Edit SID\" are not available "
                                      "from source, please configure separately."));
    // Working is cleared and the modem's error shown only after the other messages.
    if (!checked) {
        Working = false;
        comm.ShowModemError();
    }
    return checked;
}

bool Karsid::TXState(bool TurnOn, SerialPort& PortDriver)
{
    // Each call asks the modem afresh for its external-RF and half-duplex options, rather than
    // using a stored setting.
    const bool extRF = links_.Commands.ReadOptionFAbit1(PortDriver);
    const bool hdx = links_.Commands.ReadBuildHdx(PortDriver);
    // The port is switched to the transmit radio only when both options are set; otherwise the
    // driver is called with the port as it stands.
    if (extRF && hdx) links_.Comm.SelectTxRadio(PortDriver);
    return txDriver().TXState(TurnOn, PortDriver);
}

bool Karsid::WriteRXFreq(double freq, SerialPort& PortDriver)
{
    const bool extRF = links_.Commands.ReadOptionFAbit1(PortDriver);
    const bool hdx = links_.Commands.ReadBuildHdx(PortDriver);
    // The receive radio is selected only with external RF on a full-duplex build, matching the
    // read's switching.
    if (extRF && !hdx) links_.Comm.SelectRxRadio(PortDriver);
    return rxDriver().WriteRXFreq(freq, PortDriver);
}

// The transmit frequency goes straight to the transmit driver, with no port switching.
bool Karsid::WriteTXFreq(double freq, SerialPort& PortDriver) { return txDriver().WriteTXFreq(freq, PortDriver); }

void Karsid::WritePower(int16_t Value, SerialPort& PortDriver)
{
    // During a power test the port stays on the radio link: the modem is not asked.
    if (!PowerTestMode && links_.Commands.ReadOptionFAbit1(PortDriver)) links_.Comm.SelectTxRadio(PortDriver);
    // The driver's second argument is true only outside power test mode.
    txDriver().WritePower(Value, !PowerTestMode, PortDriver);
}

QList<QByteArray> Karsid::ReleaseFrames() const
{
    QList<QByteArray> frames;
    // Each release command of the transmit driver becomes one frame from RadioComm::Frame, in the
    // driver's order.
    for (const QByteArray& command : txDriver().ReleaseCommands()) frames << RadioComm::Frame(command);
    return frames;
}

void Karsid::TestPowerMode(bool Enable, SerialPort& PortDriver)
{
    // The flag is stored first, so later WritePower calls know not to ask the modem.
    PowerTestMode = Enable;
    // Only enabling switches the port; disabling leaves the port where it is.
    if (Enable && links_.Commands.ReadOptionFAbit1(PortDriver)) links_.Comm.SelectTxRadio(PortDriver);
    txDriver().TestPowerMode(Enable, PortDriver);
}
