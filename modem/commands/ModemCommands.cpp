/*
 * Talks to the modem through ModemComm in short text commands (SV, PV, CR, RA, SF and location
 * reads) and turns the replies into versions, types, frequencies, signal levels, alarm levels,
 * delays and port settings. Most readers go through ReadLocation, which takes hexadecimal digits
 * from ReadDigits. ReadDigits asks the modem, or asks the WritePlan while one is set. Methods that
 * send a command reset ModemErrorCode first and call CheckModemError after the exchange.
 * ReadModemType can write the derived type back and then repair the check word through
 * CheckModemCrc, so a read can change the modem's memory.
 */
#include "ModemCommands.h"

#include "CollisionOptions.h"
#include "LibraryContext.h"
#include "ModemComm.h"
#include "ModemMap.h"
#include "ModemSetting.h"
#include "PortSetting.h"
#include "ProgressView.h"
#include "RuntimeError.h"
#include "SettingDomain.h"
#include "VbNumbers.h"
#include "WritePlan.h"

using namespace ModemMap;

ModemCommands::ModemCommands(ModemComm& comm) : comm_(comm) {}

bool ModemCommands::CheckModemError() { return comm_.CheckModemError(); }

// A RuntimeError from the exchange is caught and returned as false, and CheckModemError is not
// called. Probing a silent port therefore gives false instead of an error.
bool ModemCommands::ProbeModemVersion(SerialPort& Comm)
{
    comm_.ModemErrorCode = ModemComm::NoError;
    try {
        return comm_.SendModemCommand(QStringLiteral("SV"), Comm).startsWith(QStringLiteral("SV:VA"));
    } catch (const RuntimeError&) {
        return false;
    }
}

// A configuration file holds every version text this reads.
static_assert(SettingDomain::ModemFirmwareLength == ModemComm::MaxReplyLength - 7, "SV:VA, the text, the checksum");

QString ModemCommands::ReadModemFirmware(SerialPort& Comm)
{
    comm_.ModemErrorCode = ModemComm::NoError;
    const QString reply = comm_.SendModemCommand(QStringLiteral("SV"), Comm);
    CheckModemError();
    if (!reply.startsWith(QStringLiteral("SV:VA"))) {
        comm_.context().MsgBox(QStringLiteral("Error Reading the firmware version of modem!"));
        comm_.ModemErrorCode = ModemComm::UnexpectedReply;
        return QString();
    }
    // Drops the five characters of the "SV:VA" prefix; a reply of only "SV:VA" gives an empty
    // string.
    return reply.mid(5);
}

QString ModemCommands::ReadModemProductVersion(SerialPort& Comm)
{
    comm_.ModemErrorCode = ModemComm::NoError;
    const QString reply = comm_.SendModemCommand(QStringLiteral("PV"), Comm);
    CheckModemError();
    // Unlike ReadModemFirmware, a wrong reply shows no message box: it only sets UnexpectedReply
    // and returns an empty string.
    if (!reply.startsWith(QStringLiteral("PV:"))) {
        comm_.ModemErrorCode = ModemComm::UnexpectedReply;
        return QString();
    }
    return reply.mid(3);
}

int16_t ModemCommands::ReadModemType(SerialPort& Comm)
{
    const int32_t stored = ReadLocation(ModemMap::ModemType.Address, 1, Comm);
    // Firmware 3 and later keeps the type; older firmware may not have stored it.
    if (ReadModemFirmware(Comm).left(1) >= QStringLiteral("3")) return int16_t(stored);
    CheckModemError();
    // On older firmware a stored 6 or 7 is taken as is. Any other value is treated as not stored,
    // and the type is derived from the synthesiser frequency.
    if (stored == 6 || stored == 7) return int16_t(stored);

    struct Band {
        double Low, High;
        int16_t Type;
    };
    // Each band is an inclusive range in MHz, the unit ReadSynthFrequency returns; 806.4 MHz falls
    // in the first band and gives type 6.
    static constexpr Band builtInBands[] = {{806, 810, 6}, {972, 976, 7}};
    const double f = ReadSynthFrequency(Comm);
    for (const Band& band : builtInBands) {
        if (f >= band.Low && f <= band.High) {
            // The derived type is stored so later reads find it. CheckModemCrc then brings the
            // check word back in line with the changed byte.
            comm_.WriteModemParameter(ModemMap::ModemType.Address, vb::HexByte(band.Type), Comm);
            CheckModemError();
            CheckModemCrc(Comm);
            CheckModemError();
            return band.Type;
        }
    }
    // A frequency outside both bands leaves the type unknown: 0 is returned with TypeNotDerived
    // set for the caller to see.
    comm_.ModemErrorCode = ModemComm::TypeNotDerived;
    return 0;
}

// The reference step is 12 MHz divided by R, the synthesiser count is 128 × N + A, and their
// product is turned into MHz. N is stored times 16 and A times 2, which is why they are divided
// here and multiplied again by ModemWrite::WriteSynthRegisters. Example: R = 600, N word 5040 and
// A byte 0 give a 20 kHz step and a count of 128 × 315 = 40320, so 806.4 MHz.
double ModemCommands::ReadSynthFrequency(SerialPort& Comm)
{
    const int32_t r = ReadSynthWordE2(Comm);
    const int32_t n = ReadSynthWordE5(Comm) / 16;
    const int32_t a = ReadSynthByteE4(Comm) / 2;
    if (r == 0) throw RuntimeError::divisionByZero();
    const int32_t count = 128 * n + a;
    return (12000000.0 / r) * count / 1000000.0;
}

// Sends CR and compares the four characters after "CR=" with F0B8. When they differ, the reported
// word is written to the check-word location and CR is sent again. The second reply must then end
// in F0B8, or the code becomes UnexpectedReply.
void ModemCommands::CheckModemCrc(SerialPort& Comm)
{
    static const QString good = QStringLiteral("F0B8");
    comm_.ModemErrorCode = ModemComm::NoError;
    const QString reply = comm_.SendModemCommand(QStringLiteral("CR"), Comm);
    CheckModemError();
    if (!reply.startsWith(QStringLiteral("CR="))) {
        comm_.ModemErrorCode = ModemComm::UnexpectedReply;
        return;
    }
    const QString residue = reply.mid(3, 4);
    if (residue == good) return;
    // The modem reports the word that makes its configuration consistent.
    comm_.WriteModemParameter(ModemMap::CheckWord.Address, residue, Comm);
    const QString again = comm_.SendModemCommand(QStringLiteral("CR"), Comm);
    if (!(again.startsWith(QStringLiteral("CR=")) && again.endsWith(good)))
        comm_.ModemErrorCode = ModemComm::UnexpectedReply;
}

// Works out A and N from the frequency as WriteSynthRegisters does, but sends them at once with SF
// instead of storing them. The SF command carries the digits read from SynthSf, then A and N in
// hexadecimal, with A not doubled and N not multiplied by 16. Example: 806.4 MHz with R = 600
// gives a 20 kHz step, q = 315, A = 0 and N = 315.
void ModemCommands::SetSynthFrequency(double frequency, SerialPort& Comm)
{
    const double f = frequency * 1000000.0;
    const int32_t r = ReadSynthWordE2(Comm);
    if (r == 0) throw RuntimeError::divisionByZero();
    const double step = 12000000.0 / r;
    const double q = f / (step * 128);
    // A is the fractional part of q in 128ths, kept below 256. N is the whole part, kept to its
    // low 12 bits, so an N above 4095 wraps.
    const int64_t a = int64_t(vb::Int((q - vb::Int(q)) * 128)) % 256;
    const int64_t n = int64_t(vb::Int(f / step / 128)) & 4095;
    const QString registers = comm_.ReadModemParameter(ModemMap::SynthSf.Address, ModemMap::SynthSf.Bytes, Comm);
    comm_.SendModemCommand(QStringLiteral("SF") + registers + vb::Hex(a) + vb::Hex(n), Comm);
}

int32_t ModemCommands::ReadRssiSample(int channel, SerialPort& Comm)
{
    // A channel outside 0 to 4 gives 0 without any exchange.
    if (channel < 0 || channel > 4) return 0;
    comm_.ModemErrorCode = ModemComm::NoError;
    const QString reply = comm_.SendModemCommand(QStringLiteral("RA") + QString::number(channel), Comm);
    CheckModemError();
    // The last two reply characters are the sample in hexadecimal, so one sample is 0 to 255.
    return vb::HexToLong(reply.right(2));
}

// Takes 20 samples from channel 1 and moves the progress bar to 5, 10, … 100 percent. It then
// scales the truncated mean by the signal calibration: mean / cal × 74 − offset. With the default
// calibration 175 and a mean of 175, this gives −64 for A (offset 138) and −60 for B (offset 134).
int32_t ModemCommands::averageRssi(double offset, SerialPort& Comm)
{
    constexpr int samples = 20;
    ProgressView& progress = comm_.context().progress();
    // Twenty samples of at most 255 sum to at most 5100, within the int16_t.
    int16_t sum = 0;
    for (int i = 1; i <= samples; ++i) {
        sum = vb::CInt(double(sum) + ReadRssiSample(1, Comm));
        progress.MoveTo(i * 100 / samples);
    }
    const int32_t average = sum / samples;
    const int32_t cal = ReadCalibration(ModemMap::SignalCal.Address, DefaultSignalCal, Comm);
    const int32_t result = vb::CLng(double(average) / cal * 74 - offset);
    progress.Hide();
    return result;
}

int32_t ModemCommands::AverageRssiA(SerialPort& Comm) { return averageRssi(138, Comm); }
int32_t ModemCommands::AverageRssiB(SerialPort& Comm) { return averageRssi(134, Comm); }

// Returns a copy without commas; the argument is left as it is.
QString ModemCommands::StripCommas(const QString& text) { return QString(text).remove(QLatin1Char(',')); }

int32_t ModemCommands::ReadLocation(int address, int bytes, SerialPort& Comm)
{
    return vb::HexToLong(ReadDigits(address, bytes, Comm));
}

QString ModemCommands::ReadDigits(int address, int bytes, SerialPort& Comm)
{
    // While a plan is set, reads see the plan's view of the location instead of the modem's. This
    // lets ModemWrite's read-modify-write steps build on earlier planned writes.
    return plan_ ? plan_->ReadDigits(address, bytes, Comm) : ReadHeldDigits(address, bytes, Comm);
}

// Asks the modem directly whether or not a plan is set, with the usual error reset and check.
QString ModemCommands::ReadHeldDigits(int address, int bytes, SerialPort& Comm)
{
    comm_.ModemErrorCode = ModemComm::NoError;
    const QString digits = comm_.ReadModemParameter(address, bytes, Comm);
    CheckModemError();
    return digits;
}

int32_t ModemCommands::readSignedByte(int address, SerialPort& Comm)
{
    const int32_t value = ReadLocation(address, 1, Comm);
    // Reads one byte as two's complement: 200 gives −56, and 127 stays 127.
    return value > 127 ? value - 256 : value;
}

bool ModemCommands::readBit(int address, int mask, SerialPort& Comm)
{
    return (ReadLocation(address, 1, Comm) & mask) != 0;
}

int32_t ModemCommands::ReadCalibration(int address, int fallback, SerialPort& Comm)
{
    if (!readBit(ModemMap::BuildOptions.Address, Bits::Calibrated, Comm)) return fallback;
    const int32_t cal = ReadLocation(address, 1, Comm);
    return (cal == 0 || cal == 255) ? fallback : cal;
}

// vb::Val reads the leading number of the version text, so "2.4" passes and "2.3" does not.
bool ModemCommands::FirmwareAbove23(SerialPort& Comm) { return vb::Val(ReadModemFirmware(Comm)) > 2.3; }

int32_t ModemCommands::ReadDiagsEditable(SerialPort& Comm) { return ReadLocation(DiagsEditable.Address, 1, Comm); }
int16_t ModemCommands::ReadTxFreqTrim(SerialPort& Comm) { return int16_t(readSignedByte(TxFreqTrim.Address, Comm)); }
int32_t ModemCommands::ReadDiagSid1(SerialPort& Comm) { return ReadLocation(DiagSid1.Address, 1, Comm); }
int32_t ModemCommands::ReadDiagSid2(SerialPort& Comm) { return ReadLocation(DiagSid2.Address, 1, Comm); }
bool ModemCommands::ReadPortBEnabled(SerialPort& Comm) { return readBit(PortBFlags.Address, Bits::PortBEnabled, Comm); }

int32_t ModemCommands::ReadPttTimeout(SerialPort& Comm)
{
    // The word holds the timeout times 100, so 3000 reads as 30, matching
    // ModemWrite::WritePttTimeout.
    return vb::CLng(ReadLocation(PttTimeout.Address, PttTimeout.Bytes, Comm) / 100.0);
}

QString ModemCommands::ReadModemSerialNo(SerialPort& Comm) { return ReadDigits(SerialNo.Address, SerialNo.Bytes, Comm); }

int32_t ModemCommands::ReadSynthWordE2(SerialPort& Comm) { return ReadLocation(SynthR.Address, SynthR.Bytes, Comm); }
int32_t ModemCommands::ReadSynthByteE4(SerialPort& Comm) { return ReadLocation(SynthA.Address, SynthA.Bytes, Comm); }
int32_t ModemCommands::ReadSynthWordE5(SerialPort& Comm) { return ReadLocation(SynthN.Address, SynthN.Bytes, Comm); }

// A zero alarm byte gives 0 without reading the calibration. Otherwise the result is 1000 × (a +
// 15)² / (b + 15)², truncated, where b is the alarm calibration. With the default 48 and a = 33,
// 2304 / 3969 × 1000 gives 580; a equal to b gives 1000.
int32_t ModemCommands::ReadPowerAlarm(SerialPort& Comm)
{
    const int32_t a = ReadLocation(PowerAlarm.Address, 1, Comm);
    if (a == 0) return 0;
    const int32_t b = ReadCalibration(AlarmCal.Address, DefaultAlarmCal, Comm);
    // The square of the alarm level is held in 16 bits: levels above 166 overflow.
    const int16_t levelSquared = vb::CInt(double(a + 15) * (a + 15));
    return vb::CLng(vb::Int(1000.0 * levelSquared / (double(b + 15) * (b + 15))));
}

int32_t ModemCommands::ReadByteF1(SerialPort& Comm) { return ReadLocation(AlarmCal.Address, 1, Comm); }
int32_t ModemCommands::ReadByteF3(SerialPort& Comm) { return ReadLocation(SignalCal.Address, 1, Comm); }

// Uses the same scale as averageRssi with the offset 134: a raw 175 with calibration 175 reads as
// −60. ModemWrite::writeRssiThreshold applies the inverse.
int32_t ModemCommands::readRssiThreshold(SerialPort& Comm)
{
    const int32_t raw = ReadLocation(RssiThreshold.Address, 1, Comm);
    const int32_t cal = ReadCalibration(SignalCal.Address, DefaultSignalCal, Comm);
    return vb::CLng(double(raw) / cal * 74 - 134);
}

int32_t ModemCommands::ReadRssiThresholdA(SerialPort& Comm) { return readRssiThreshold(Comm); }
int32_t ModemCommands::ReadRssiThresholdB(SerialPort& Comm) { return readRssiThreshold(Comm); }

// Delay = t × k × 1000 / baud. Here k is 9 when the high nibble of the collision byte is set and 8
// otherwise, and baud is 9600 or 4800 from RadioBaud. Example: t = 48, k = 8 and 9600 baud give
// 40.
int32_t ModemCommands::ReadTxDelay(SerialPort& Comm)
{
    const int32_t t = ReadLocation(TxDelay.Address, 1, Comm);
    const int k = ReadByteF8a(Comm) != 0 ? 9 : 8;
    const int baud = ReadLocation(RadioBaud.Address, 1, Comm) != 0 ? 9600 : 4800;
    return vb::CLng(double(t) * k * 1000 / baud);
}

int32_t ModemCommands::ReadNoOfSlot(SerialPort& Comm) { return ReadLocation(NoOfSlot.Address, 1, Comm); }
int32_t ModemCommands::ReadTimePerSlot(SerialPort& Comm) { return ReadLocation(TimePerSlot.Address, 1, Comm); }
// Takes the high nibble of the collision byte; ReadByteF8b takes the low nibble of the same byte.
int32_t ModemCommands::ReadByteF8a(SerialPort& Comm) { return ReadLocation(CollisionNibbles.Address, 1, Comm) >> 4; }
int32_t ModemCommands::ReadByteF8b(SerialPort& Comm) { return ReadLocation(CollisionNibbles.Address, 1, Comm) & 0x0F; }
bool ModemCommands::ReadBaudRate9600(SerialPort& Comm) { return readBit(RadioBaud.Address, Bits::BaudRate9600, Comm); }
bool ModemCommands::ReadDiagEnable(SerialPort& Comm) { return readBit(BuildOptions.Address, Bits::Calibrated, Comm); }
bool ModemCommands::ReadOptionFAbit1(SerialPort& Comm) { return readBit(BuildOptions.Address, Bits::ExtRF, Comm); }

bool ModemCommands::ReadBuildHdx(SerialPort& Comm)
{
    // The modem wants the location asked for once before it reports the build bit.
    comm_.SendModemCommand(QStringLiteral("RN1FA01"), Comm);
    return readBit(BuildOptions.Address, Bits::HDX, Comm);
}

bool ModemCommands::ReadSidCode(SerialPort& Comm) { return readBit(Options.Address, Bits::SIDCode, Comm); }
bool ModemCommands::ReadPowerHighLow(SerialPort& Comm) { return readBit(Options.Address, Bits::PowerHL, Comm); }

int32_t ModemCommands::ReadPttControl(SerialPort& Comm)
{
    // Bit 4 is shared with the collision options, so only bit 5 tells the keying.
    return readBit(Options.Address, Bits::PttFromRts, Comm) ? 2 : 0;
}

bool ModemCommands::ReadDiagRepeat(SerialPort& Comm) { return readBit(DiagRepeat.Address, Bits::DiagRepeat, Comm); }

// TryBeforeTX starts false. CollisionOptions::Decode then sets CAvoid and TryBeforeTX from the
// option byte and both collision nibbles.
void ModemCommands::ReadCollisionOptions(ModemSetting& ModemSet, SerialPort& Comm)
{
    ModemSet.TryBeforeTX = false;
    const int options = ReadLocation(Options.Address, 1, Comm);
    const int high = ReadByteF8a(Comm);
    const int low = ReadByteF8b(Comm);
    CollisionOptions::Decode(options, high, low, ModemSet.CAvoid, ModemSet.TryBeforeTX);
}

// At each location, port B's byte follows port A's one byte on, except the SID bytes, where port
// B's is two on. The format byte's speed code maps through CommSpeedOfCode, and parity comes out
// as 0 none, 1 odd, 2 even.
void ModemCommands::ReadModemPortSetting(PortSetting& Port, bool IsPortA, SerialPort& Comm)
{
    const int p = IsPortA ? 0 : 1;
    const int format = ReadLocation(PortFormat.Address + p, 1, Comm);
    Port.CommSpeed = int16_t(CommSpeedOfCode[format & PortFormatBit::SpeedMask]);
    Port.DataBit = (format & PortFormatBit::SevenDataBits) ? 7 : 8;
    Port.Parity = (format & PortFormatBit::ParityOn) ? ((format & PortFormatBit::Odd) ? 1 : 2) : 0;
    Port.StopBit = (format & PortFormatBit::TwoStopBits) ? 2 : 1;

    Port.SID1 = ReadLocation(PortSid1.Address + 2 * p, 1, Comm);
    Port.SID2 = ReadLocation(PortSid2.Address + 2 * p, 1, Comm);

    const int flags = ReadLocation(PortFlags.Address + p, 1, Comm);
    Port.SIDType = int16_t((flags & PortFlag::SidTypeMask) >> PortFlag::SidTypeShift);
    Port.ISLive = (flags & PortFlag::Live) != 0;
    Port.EOMEnable = (flags & PortFlag::EomEnable) != 0;

    // Port A has hardware flow control unless later firmware says it is off.
    auto portAHandShake = [&] {
        // The firmware is asked only when port A's handshake is needed, so the other paths make no
        // version exchange.
        const bool above23 = FirmwareAbove23(Comm);
        return int16_t(above23 && !(flags & PortFlag::Hardware) ? 1 : 2);
    };

    // A SLIP port has no frame settings: they are zeroed rather than read, and XON/XOFF is not
    // looked at.
    if (flags & PortFlag::Slip) {
        Port.ISSlip = true;
        Port.MaxFrame = 0;
        Port.CharTimer = 0;
        Port.EOMChar = 0;
        Port.HandShake = IsPortA ? portAHandShake() : int16_t(1);
        return;
    }
    Port.ISSlip = false;
    // With XON/XOFF set, the handshake is 0 on either port. Otherwise port B gets 1, and port A
    // follows portAHandShake.
    if (flags & PortFlag::XonXoff)
        Port.HandShake = 0;
    else
        Port.HandShake = IsPortA ? portAHandShake() : int16_t(1);

    Port.EOMChar = ReadLocation(PortEomChar.Address + p, 1, Comm);
    Port.CharTimer = ReadLocation(PortCharTimer.Address + p, 1, Comm);
    Port.MaxFrame = ReadLocation(PortMaxFrame.Address + p, 1, Comm);
}
