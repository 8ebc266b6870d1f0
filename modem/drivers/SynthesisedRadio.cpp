/*
 * Runs the synthesised radios from step tables. Each family gives a list of operations per side
 * for reading and for writing, and this driver interprets them, switching between the radio link
 * and the modem link as the steps direct. A read walks the list straight into a RadioSetting and
 * stops at the first failed Check. A write is planned step by step, with each step's radio frames
 * stored at the same index in RadioWritePlan::Frames, and is then sent by replaying the same list,
 * so planning must come first. RadSpec.PhaseFreq is shared state that a RefDivider step replaces
 * with the measured step.
 */
#include "SynthesisedRadio.h"

#include "LibraryContext.h"
#include "ModemLinks.h"
#include "RadioMap.h"
#include "RadioSetting.h"
#include "RuntimeError.h"
#include "ValidationRules.h"
#include "VbNumbers.h"

#include <cmath>

namespace {

const QString InvalidTitle = QStringLiteral("Error, Invalid setting!");

QString num(double value) { return vb::ShortestDecimal(value); }
QString num(int value) { return QString::number(value); }

// A divider that is not a whole number of channel steps.
bool offChannel(double x) { return std::fabs(x - vb::RoundHalfEven(x)) > 0.000001; }

}  // namespace

SynthesisedRadio::SynthesisedRadio(ModemLinks& links, const Family& family)
    : RadioDriver(links, family.unrecoverableSuffix), family_(family)
{
}

// Gives the divider for a frequency in MHz and a step in Hz, with the receive side working on the
// frequency minus FirstIF: 450 MHz receive, a 45 MHz FirstIF and a 12500 Hz step give 405000000 /
// 12500 = 32400.
double SynthesisedRadio::dividerAt(double freq, Side side, double step) const
{
    const double offset = side == Side::Receive ? RadSpec.FirstIF : 0.0;
    return (freq - offset) * 1000000 / step;
}

// Converts milliwatts to the radio's power setting; the PowerLevel read undoes it as (byte +
// TXPowB)² / TXPowA.
double SynthesisedRadio::powerSetting(double mW) const { return std::sqrt(mW * RadSpec.TXPowA) - RadSpec.TXPowB; }

// Calls the given RadioWrite loader on the radio link and returns its status after going back to
// the modem link.
int32_t SynthesisedRadio::loadSynth(SynthLoad load, int32_t N, bool transmit, SerialPort& port)
{
    links_.Radio.OpenRadioPort(port);
    const int32_t status = (links_.RadioWriter.*load)(RadSpec, N, transmit, port);
    links_.Comm.OpenModemPort(port);
    return status;
}

void SynthesisedRadio::sendPower(int16_t Value, bool OpenPort, SerialPort& port, int (*toByte)(double setting))
{
    // With OpenPort false, the caller must already be on the radio link, and the port stays there.
    if (OpenPort) links_.Radio.OpenRadioPort(port);
    links_.Radio.SendRadioCommand(powerCommand(Value, toByte), port);
    if (OpenPort) links_.Comm.OpenModemPort(port);
}

QByteArray SynthesisedRadio::powerCommand(int16_t Value, int (*toByte)(double setting)) const
{
    return RadioWrite::BlockCCommand(RadioMap::SetOutputPower, toByte(powerSetting(Value)));
}

// Enabling leaves the port on the radio link for the test; disabling returns it to the modem link.
void SynthesisedRadio::TestPowerMode(bool Enable, SerialPort& PortDriver)
{
    if (Enable)
        links_.Radio.OpenRadioPort(PortDriver);
    else
        links_.Comm.OpenModemPort(PortDriver);
}

bool SynthesisedRadio::CheckReadError(SerialPort& PortDriver)
{
    // A zero error code is taken as no error, and the port is left where it is.
    if (links_.Radio.RadioErrorCode == 0) return false;
    // On an error, the port goes back to the modem link before the message is shown, and true
    // tells the caller to stop.
    links_.Comm.OpenModemPort(PortDriver);
    links_.context().MsgBox(QStringLiteral("Fatal Error Occured when reading Radio Data, Contact ") +
                            links_.context().ContactName);
    return true;
}

double SynthesisedRadio::measuredStep(SerialPort& port)
{
    // The channel step is the reference crystal divided by the divider read from the radio.
    const double R = links_.RadioCmds.ReadLumbrelRefDivider(port);
    // A divider of 0 gives no step at all: the operation fails as on a link error.
    if (R == 0) throw RuntimeError::divisionByZero();
    return RadSpec.RefCrystal / R;
}

bool SynthesisedRadio::ReadRadioSetting(SerialPort& Comm, RadioSetting& RadioSet, int TXRX)
{
    try {
        RadioSet.CanFreqTrim = family_.trims;
        RadioSet.TrimAdjustable = family_.trims;
        // For a side other than 0 or 1, only the trim flags are set, and the read still reports
        // success.
        if (TXRX != 0 && TXRX != 1) return true;
        const Side side = TXRX == 0 ? Side::Transmit : Side::Receive;
        for (const Step& step : side == Side::Transmit ? family_.readTx : family_.readRx)
            if (!readStep(step, side, Comm, RadioSet)) return false;
        // A freshly read setting never asks for a power write.
        RadioSet.WriteTxPwr = false;
        return true;
    } catch (const RuntimeError&) {
        unrecoverable(Comm);
        return false;
    }
}

bool SynthesisedRadio::readStep(const Step& step, Side side, SerialPort& port, RadioSetting& set)
{
    RadioCommands& radio = links_.RadioCmds;
    const bool tx = side == Side::Transmit;
    switch (step.op) {
    case Op::OpenRadio: links_.Radio.OpenRadioPort(port); break;
    case Op::OpenModem: links_.Comm.OpenModemPort(port); break;
    // Check is the only step that can stop the list; every other step returns true.
    case Op::Check: return !CheckReadError(port);
    case Op::Progress: AddProgress(step.percent); break;
    case Op::SerialNo: set.SerialNo = radio.ReadRadioSerialNo(port); break;
    case Op::PowerLimits:
        set.MaxTXPower = RadSpec.MaxTXPower;
        set.MinTXPower = RadSpec.MinTXPower;
        break;
    case Op::MinTCT: {
        const int32_t t = radio.ReadRadioTrimBase(port);
        // The lowest trim is minus the sum of the trim base and ReadRadioByte75: a base of 10 and
        // a byte of 6 give −16.
        set.MinTCT = vb::CInt(-(t + radio.ReadRadioByte75(port)));
        break;
    }
    case Op::MaxTCT: {
        const int32_t span = radio.ReadRadioByte76(port);
        // The highest trim is 255 less ReadRadioByte76, less the trim base: 230 and 10 give 15.
        set.MaxTCT = vb::CInt((255 - span) - radio.ReadRadioTrimBase(port));
        break;
    }
    case Op::TrimGain: (tx ? set.TXTrimGain : set.RXTrimGain) = vb::CInt(radio.ReadRadioTrimGain(port)); break;
    case Op::RadioType: set.RadioType = vb::CInt(radio.ReadRadioType(port)); break;
    case Op::Firmware: set.Firmware = radio.ReadRadioVersion(port); break;
    case Op::FreqTrim: {
        const int32_t stored = radio.ReadRadioFreqTrim(port);
        (tx ? set.TXFreqTrim : set.RXFreqTrim) = vb::CInt(stored - radio.ReadRadioTrimBase(port));
        break;
    }
    case Op::PowerLevel: {
        const double p = radio.ReadRadioPowerByte(port) + RadSpec.TXPowB;
        set.txpower = vb::CInt(p * p / RadSpec.TXPowA);
        break;
    }
    case Op::PowerSwitch:
        set.txpower = 0;
        // PowerHL is true when the low-power bit is clear; txpower is zeroed because this step
        // reads no power level.
        set.PowerHL = (radio.ReadRadioPowerByte(port) & RadioMap::RudvikLowPower) == 0;
        break;
    case Op::Divider: {
        // The divider times the channel step gives MHz, and the receive side adds FirstIF back,
        // the inverse of dividerAt.
        const double mhz = readDivider(side, port) * RadSpec.PhaseFreq / 1000000;
        if (tx)
            set.TXFreq = mhz;
        else
            set.RXFreq = mhz + RadSpec.FirstIF;
        break;
    }
    // Overwrites the stored step, so any later Divider step of this read uses the measured value.
    case Op::RefDivider: RadSpec.PhaseFreq = measuredStep(port); break;
    case Op::PowerAlarm: set.PowerAlarm = links_.Commands.ReadPowerAlarm(port); break;
    case Op::TxDelay: set.TXDelay = links_.Commands.ReadTxDelay(port); break;
    case Op::Finish: break;
    }
    return true;
}

std::optional<RadioWritePlan> SynthesisedRadio::PlanRadioWrite(SerialPort& Comm, const RadioSetting& RadioSet,
                                                              int TXRX, WritePlan& plan)
{
    RadioWritePlan planned;
    if (TXRX != 0 && TXRX != 1) return planned;
    const Side side = TXRX == 0 ? Side::Transmit : Side::Receive;
    try {
        // Each step's radio frames are taken right after it is planned, so Frames[i] belongs to
        // step i when SendRadioWrite replays the list.
        for (const Step& step : writeSteps(side)) {
            planStep(step, side, Comm, RadioSet, planned);
            planned.Frames.push_back(plan.TakeRadio());
        }
        plan.LeaveRadio(Comm);
    } catch (const WritePlan::Unreached&) {
        // An Unreached plan ends as a failed read: CheckReadError shows its message only when the
        // radio has reported an error code, and nothing is returned either way.
        CheckReadError(Comm);
        return std::nullopt;
    } catch (const RuntimeError&) {
        unrecoverable(Comm);
        return std::nullopt;
    }
    planned.Modem = plan.Take();
    return planned;
}

void SynthesisedRadio::planStep(const Step& step, Side side, SerialPort& port, const RadioSetting& set,
                                RadioWritePlan& planned)
{
    const bool tx = side == Side::Transmit;
    RadioWrite& writer = links_.RadioWriter;
    switch (step.op) {
    case Op::RefDivider: planned.PhaseFreq = measuredStep(port); break;
    case Op::Divider: {
        // A step measured by an earlier RefDivider step of this plan takes precedence over the
        // stored one, and RadSpec itself is left alone while planning.
        const double step = planned.PhaseFreq != 0 ? planned.PhaseFreq : RadSpec.PhaseFreq;
        // The divider is converted to a whole number by vb::CLng before it is split into counters.
        writeDividers(vb::CLng(dividerAt(tx ? set.TXFreq : set.RXFreq, side, step)), side, port);
        break;
    }
    case Op::FreqTrim: {
        // The trim belongs to one radio: a record of another radio keeps it out.
        planned.FreqTrimWritten = set.SerialNo == links_.RadioCmds.ReadRadioSerialNo(port) && set.TrimAdjustable;
        if (!planned.FreqTrimWritten) break;
        const int32_t trim = tx ? set.TXFreqTrim : set.RXFreqTrim;
        // Held in 64 bits so the sum cannot overflow before the range check: a trim of −3 with a
        // base of 10 stores 7.
        const int64_t stored = int64_t(trim) + links_.RadioCmds.ReadRadioTrimBase(port);
        // A trim this radio's register cannot hold is kept out as another
        // radio's would be, rather than refusing the write.
        planned.FreqTrimWritten = stored >= -RadioWrite::MaxTrim && stored <= RadioWrite::MaxTrim;
        if (planned.FreqTrimWritten) writer.WriteRadioRegJ(int32_t(stored), port);
        break;
    }
    case Op::PowerLevel:
        if (set.WriteTxPwr) {
            int16_t p = vb::CInt(powerSetting(set.txpower));
            writer.WriteRadioRegI(p, port);
        }
        break;
    case Op::PowerSwitch:
        if (set.WriteTxPwr) writer.WriteRadioRegK(set.PowerHL, port);
        break;
    case Op::TxDelay: links_.Writer.WriteTxDelay(set.TXDelay, port); break;
    default: break;
    }
}

bool SynthesisedRadio::SendRadioWrite(SerialPort& Comm, const RadioSetting&, int TXRX,
                                      const RadioWritePlan& planned, bool& FreqTrimWritten)
{
    try {
        // Reset on each call; only a FreqTrim step can change it.
        FreqTrimWritten = true;
        if (TXRX != 0 && TXRX != 1) return true;
        const Steps steps = writeSteps(TXRX == 0 ? Side::Transmit : Side::Receive);
        // Steps and Frames are matched by index, because PlanRadioWrite built them from the same
        // list.
        for (size_t i = 0; i < steps.size(); ++i)
            if (!sendStep(steps[i], Comm, planned, planned.Frames.at(i), FreqTrimWritten)) return false;
        return true;
    } catch (const RuntimeError&) {
        unrecoverable(Comm);
        return false;
    }
}

bool SynthesisedRadio::sendStep(const Step& step, SerialPort& port, const RadioWritePlan& planned,
                                const WritePlan::RadioFrames& frames, bool& FreqTrimWritten)
{
    switch (step.op) {
    case Op::OpenRadio: links_.Radio.OpenRadioPort(port); break;
    case Op::OpenModem: links_.Comm.OpenModemPort(port); break;
    // A failed Check stops the send before this step's frames go out.
    case Op::Check: return !CheckReadError(port);
    case Op::Progress: AddProgress(step.percent); break;
    // The measured step becomes the stored one only here, at send time.
    case Op::RefDivider: RadSpec.PhaseFreq = planned.PhaseFreq; break;
    case Op::FreqTrim: FreqTrimWritten = planned.FreqTrimWritten; break;
    case Op::Finish: links_.RadioCmds.FinishRadioWrite(port); break;
    // The TxDelay step is where the modem's share goes out, as the planned modem steps in one
    // batch.
    case Op::TxDelay: links_.Writer.Send(planned.Modem, port); break;
    default: break;
    }
    // After the step's own action, the radio frames planned for that step follow.
    links_.RadioWriter.Send(frames, port);
    return true;
}

void SynthesisedRadio::invalid(const QString& text) const
{
    links_.context().MsgBox(text, MsgButtons::OK, MsgIcon::None, InvalidTitle);
}

bool SynthesisedRadio::QuerySetting(RadioSetting& RadioSet, bool& DisplayError, int TXorRX)
{
    const RadioSpec& s = RadSpec;
    bool rejected = false;
    // Every rule is tested, also after one has failed.
    auto rule = [&](bool broken, const QString& text) {
        if (!broken) return;
        rejected = true;
        if (DisplayError) invalid(text);
    };
    auto channel = [&](double freq, Side side) {
        // An off-channel frequency breaks the raster rule.
        if (!offChannel(dividerOf(freq, side))) return;
        rejected = true;
        // Shown whatever DisplayError says: the frequency cannot be tuned at all.
        invalid(QStringLiteral("Invalid frequency.  Check Frequency Licence/Assignment"));
    };

    if (TXorRX == 0) {
        rule(ValidationRules::Outside(RadioSet.TXFreq, s.MinTXFreq, s.MaxTXFreq),
             QStringLiteral("The transmit freq of modem is limited to between ") + num(s.MinTXFreq) +
                 QStringLiteral("Mhz and ") + num(s.MaxTXFreq) + QStringLiteral(" Mhz"));
        channel(RadioSet.TXFreq, Side::Transmit);
        // The same 0 to 200 limit that the built-in radio uses.
        rule(RadioSet.TXDelay < 0 || RadioSet.TXDelay > 200,
             QStringLiteral("TX lead in delay must be between 0 and 200!!"));
        rule(RadioSet.PowerAlarm < s.MinAlarmPow || RadioSet.PowerAlarm > s.MaxAlarmPow,
             QStringLiteral("Tx Power Alarm must be between ") + num(s.MinAlarmPow) + QStringLiteral(" and ") +
                 num(s.MaxAlarmPow) + QStringLiteral("mW!!"));
        // Only families with the power-level rule check txpower; an out-of-range value is set to
        // 1000 without marking the setting rejected.
        if (family_.powerLevelRule && (RadioSet.txpower > s.MaxTXPower || RadioSet.txpower < s.MinTXPower)) {
            // Corrected rather than rejected.
            if (DisplayError) {
                // Two carriage returns separate the lines of the message.
                const QString cr2(2, QChar(13));
                invalid(QStringLiteral("ERROR - Tx Power Level.") + cr2 + QStringLiteral("The Tx Power Range is ") +
                        num(s.MinTXPower) + QStringLiteral("mW to ") + num(s.MaxTXPower) + QStringLiteral("mW") + cr2 +
                        QStringLiteral("Tx power is currently set to ") + num(RadioSet.txpower) + QStringLiteral("mW"));
            }
            RadioSet.txpower = 1000;
        }
    } else if (TXorRX == 1) {
        // The receive side has only the band and raster rules, and any other TXorRX returns false.
        rule(ValidationRules::Outside(RadioSet.RXFreq, s.MinRXFreq, s.MaxRXFreq),
             QStringLiteral("The Receive freq of modem is limited to between ") + num(s.MinRXFreq) +
                 QStringLiteral(" and ") + num(s.MaxRXFreq));
        channel(RadioSet.RXFreq, Side::Receive);
    }
    return rejected;
}
