/*
 * Writes the modem's configuration locations. Each writer turns a setting into hexadecimal digits
 * and hands them to WriteLocation, which either sends them through send or records them in the
 * WritePlan while one is set. Send later replays the recorded steps. The reads that
 * read-modify-write steps need go through ModemCommands, which sees planned bytes only when its
 * own plan pointer is set to the same plan.
 */
#include "ModemWrite.h"

#include "CollisionOptions.h"
#include "ModemComm.h"
#include "ModemCommands.h"
#include "ModemMap.h"
#include "LibraryContext.h"
#include "ModemSetting.h"
#include "PortSetting.h"
#include "ProgressView.h"
#include "RuntimeError.h"
#include "VbNumbers.h"

using namespace ModemMap;

ModemWrite::ModemWrite(ModemCommands& commands) : commands_(commands), comm_(commands.comm()) {}

void ModemWrite::send(int address, const QString& data, SerialPort& Comm)
{
    comm_.ModemErrorCode = ModemComm::NoError;
    comm_.WriteModemParameter(address, data, Comm);
    comm_.CheckModemError();
}

void ModemWrite::WriteLocation(int address, const QString& data, SerialPort& Comm)
{
    if (plan_)
        plan_->Write(address, data);
    else
        send(address, data, Comm);
}

// Steps without a location move the progress bar: Added steps move it by Percent, others move it
// to Percent. Located steps go through send, so each keeps the per-write error reset and check.
void ModemWrite::Send(const WritePlan::Steps& steps, SerialPort& Comm)
{
    ProgressView& progress = comm_.context().progress();
    for (const WritePlan::Step& step : steps) {
        if (step.Address != WritePlan::NoLocation) {
            send(step.Address, step.Data, Comm);
            continue;
        }
        if (step.Added)
            progress.MoveBy(step.Percent);
        else
            progress.MoveTo(step.Percent);
    }
}

// The value is converted by vb::CByte and sent as two hexadecimal digits, so callers can pass
// computed doubles directly.
void ModemWrite::WriteByte(int address, double value, SerialPort& Comm)
{
    WriteLocation(address, vb::HexByte(vb::CByte(value)), Comm);
}

// A read-modify-write on one byte: only the mask bits change, and the rest of the byte is written
// back as read.
void ModemWrite::writeBit(int address, int mask, bool set, SerialPort& Comm)
{
    const int byte = commands_.ReadLocation(address, 1, Comm);
    WriteByte(address, set ? (byte | mask) : (byte & ~mask), Comm);
}

void ModemWrite::WriteTxFreqTrim(int trim, SerialPort& Comm)
{
    // A trim outside the signed byte would be stored as another trim.
    if (trim < -128 || trim > 127) throw RuntimeError::overflow();
    // Negative trims are stored in two's complement: −5 becomes 251.
    WriteByte(TxFreqTrim.Address, trim < 0 ? 256 + trim : trim, Comm);
}

void ModemWrite::WriteDiagSid1(int32_t DiagSID1, int32_t DiagSID2, SerialPort& Comm)
{
    // Both SIDs go in one four-digit write starting at DiagSid1, with the second SID in the next
    // byte.
    WriteLocation(DiagSid1.Address, vb::HexByte(vb::CByte(DiagSID1)) + vb::HexByte(vb::CByte(DiagSID2)), Comm);
}

void ModemWrite::WritePortBEnabled(bool enabled, SerialPort& Comm)
{
    writeBit(PortBFlags.Address, Bits::PortBEnabled, enabled, Comm);
}

int64_t ModemWrite::pttTimeoutWord(int32_t seconds)
{
    // A word that does not fit its two bytes would run over the serial number.
    const int64_t stored = int64_t(seconds) * 100;
    // Example: 30 seconds becomes 3000, while 656 seconds would be 65600 and throws.
    if (stored < 0 || stored > 0xFFFF) throw RuntimeError::overflow();
    return stored;
}

void ModemWrite::WritePttTimeout(int32_t seconds, SerialPort& Comm)
{
    WriteLocation(PttTimeout.Address, vb::HexWord(pttTimeoutWord(seconds)), Comm);
}

// Stores the values ReadSynthFrequency reads back: A doubled in its byte, and N times 16 in its
// word. With R = 600, 806.4 MHz gives A = 0, N = 315 and a word of 5040. An N above 4095 pushes
// the word past 0xFFFF and throws overflow before anything is written.
void ModemWrite::WriteSynthRegisters(double frequency, SerialPort& Comm)
{
    const int32_t r = commands_.ReadSynthWordE2(Comm);
    if (r == 0) throw RuntimeError::divisionByZero();
    const double step = 12000000.0 / r;
    const double q = frequency * 1000000.0 / (step * 128);
    const double a = vb::Int((q - vb::Int(q)) * 128);
    const double n = vb::Int(frequency * 1000000.0 / step / 128);
    const double word = 16 * n;
    if (!(word >= 0 && word <= 0xFFFF)) throw RuntimeError::overflow();
    WriteByte(SynthA.Address, 2 * a, Comm);
    WriteLocation(SynthN.Address, vb::HexWord(int64_t(word)), Comm);
}

void ModemWrite::writeRssiThreshold(int32_t dBm, SerialPort& Comm)
{
    commands_.ReadLocation(RssiThreshold.Address, 1, Comm);
    const int32_t cal = commands_.ReadCalibration(SignalCal.Address, ModemCommands::DefaultSignalCal, Comm);
    // Inverse of the reader's scale, (dBm + 134) × cal / 74: −60 with calibration 175 stores 175.
    WriteByte(RssiThreshold.Address, double(dBm + 134) * cal / 74, Comm);
}

void ModemWrite::WriteRssiThresholdA(int32_t dBm, SerialPort& Comm) { writeRssiThreshold(dBm, Comm); }
void ModemWrite::WriteRssiThresholdB(int32_t dBm, SerialPort& Comm) { writeRssiThreshold(dBm, Comm); }

// Reads the collision byte and the one after it as one two-byte value, with the collision byte
// high. It stores ms × rate / k, where k is 9 or 8 from the first byte's high nibble and rate is
// 9.6 or 4.8 from the second's. Example: 40 ms with both nibbles clear stores 40 × 4.8 / 8 = 24.
void ModemWrite::WriteTxDelay(int32_t milliseconds, SerialPort& Comm)
{
    const int32_t both = commands_.ReadLocation(CollisionNibbles.Address, 2, Comm);
    const int f8 = both >> 8;
    const int f9 = both & 0xFF;
    const int k = (f8 >> 4) != 0 ? 9 : 8;
    const double perMs = (f9 >> 4) != 0 ? 9.6 : 4.8;
    WriteByte(TxDelay.Address, milliseconds * perMs / k, Comm);
}

void ModemWrite::WriteNoOfSlot(int32_t NoOfSlot, SerialPort& Comm) { WriteByte(ModemMap::NoOfSlot.Address, NoOfSlot, Comm); }
void ModemWrite::WriteTimePerSlot(int32_t time, SerialPort& Comm) { WriteByte(TimePerSlot.Address, time, Comm); }

void ModemWrite::WriteByteF8(int high, int low, SerialPort& Comm)
{
    // Expects each nibble in 0 to 15: high 1 and low 3 give 0x13.
    WriteByte(CollisionNibbles.Address, high * 16 + low, Comm);
}

void ModemWrite::WriteOptionFBa(bool PowerHL, SerialPort& Comm) { writeBit(Options.Address, Bits::PowerHL, PowerHL, Comm); }

void ModemWrite::WriteOptionFBb(int32_t PTTControl, SerialPort& Comm)
{
    // The whole PTT field is cleared, and PttFromRts is set only for control 2. Any other value
    // leaves the field clear, which ReadPttControl reads as 0.
    const int byte = commands_.ReadLocation(Options.Address, 1, Comm) & ~Bits::PttField;
    WriteByte(Options.Address, PTTControl == 2 ? (byte | Bits::PttFromRts) : byte, Comm);
}

void ModemWrite::WriteOptionFBc(bool SIDCode, SerialPort& Comm) { writeBit(Options.Address, Bits::SIDCode, SIDCode, Comm); }

void ModemWrite::WriteDiagRepeat(bool repeat, SerialPort& Comm)
{
    writeBit(DiagRepeat.Address, Bits::DiagRepeat, repeat, Comm);
}

void ModemWrite::WriteCollisionOptions(const ModemSetting& ModemSet, SerialPort& Comm)
{
    const int options = commands_.ReadLocation(Options.Address, 1, Comm);
    const auto encoding = CollisionOptions::Encode(ModemSet.CAvoid, ModemSet.TryBeforeTX);
    // Without an encoding, the option byte is written back unchanged, so the write still happens,
    // or is planned, but changes nothing.
    if (!encoding) {
        WriteByte(Options.Address, options, Comm);
        return;
    }
    WriteByteF8(encoding->High, encoding->Low, Comm);
    // The nibbles are written before the option byte, and only the FbMask bits of the option byte
    // are replaced.
    WriteByte(Options.Address, (options & ~CollisionOptions::FbMask) | encoding->FbBits, Comm);
}

void ModemWrite::WriteModemPortSetting(const PortSetting& Port, bool IsPortA, SerialPort& Comm)
{
    const int p = IsPortA ? 0 : 1;
    // The firmware is read before any write, so the version exchange happens for port B too.
    const bool above23 = commands_.FirmwareAbove23(Comm);

    // Mirrors ReadModemPortSetting: parity 1 sets ParityOn and Odd, while parity 2 sets only
    // ParityOn.
    int format = CodeOfCommSpeed(Port.CommSpeed);
    if (Port.StopBit != 1) format |= PortFormatBit::TwoStopBits;
    if (Port.Parity != 0) format |= PortFormatBit::ParityOn;
    if (Port.Parity == 1) format |= PortFormatBit::Odd;
    if (Port.DataBit == 7) format |= PortFormatBit::SevenDataBits;
    WriteByte(PortFormat.Address + p, format, Comm);

    WriteByte(PortSid1.Address + 2 * p, Port.SID1, Comm);
    WriteByte(PortSid2.Address + 2 * p, Port.SID2, Comm);

    int flags = commands_.ReadLocation(PortFlags.Address + p, 1, Comm);
    // SIDType is shifted into its field and masked, so bits beyond the field are dropped.
    flags = (flags & ~PortFlag::SidTypeMask) | ((Port.SIDType << PortFlag::SidTypeShift) & PortFlag::SidTypeMask);
    flags = Port.ISLive ? (flags | PortFlag::Live) : (flags & ~PortFlag::Live);
    flags = Port.EOMEnable ? (flags | PortFlag::EomEnable) : (flags & ~PortFlag::EomEnable);
    // Translated and repeated streams, and SLIP, are never live.
    if (Port.ISSlip || Port.SIDType == 1 || Port.SIDType == 3) flags &= ~PortFlag::Live;

    if (Port.ISSlip) {
        flags = (flags & ~PortFlag::XonXoff) | PortFlag::Slip;
    } else {
        flags &= ~PortFlag::Slip;
        flags = Port.HandShake == 0 ? (flags | PortFlag::XonXoff) : (flags & ~PortFlag::XonXoff);
    }
    // Only port A on firmware above 2.3 touches Hardware. The flag is set unless the handshake is
    // 1, and the reader gives 1 only when the flag is clear.
    if (IsPortA && above23)
        flags = Port.HandShake != 1 ? (flags | PortFlag::Hardware) : (flags & ~PortFlag::Hardware);
    WriteByte(PortFlags.Address + p, flags, Comm);
    // SLIP ports keep their stored frame bytes, which ReadModemPortSetting does not read for them.
    if (Port.ISSlip) return;

    WriteByte(PortEomChar.Address + p, Port.EOMChar, Comm);
    WriteByte(PortCharTimer.Address + p, Port.CharTimer, Comm);
    WriteByte(PortMaxFrame.Address + p, Port.MaxFrame, Comm);
}
