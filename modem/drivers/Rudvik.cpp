/*
 * Supplies the step tables and the divider arithmetic for the Rudvik radio, which runs on the
 * shared synthesised-radio step runner. A divider N is split into counters B = N / Prescaler and A
 * = N % Prescaler, and is read back as A + B × Prescaler. Its tables have no frequency trim,
 * reference divider or power-level step, so the stored channel step is used throughout.
 * WriteRXFreq alone bypasses the tables and loads the synthesiser directly over the radio link.
 */
#include "Rudvik.h"

#include "RuntimeError.h"

#include "ModemLinks.h"
#include "RadioMap.h"
#include "VbNumbers.h"

namespace {

using Step = SynthesisedRadio::Step;
using enum SynthesisedRadio::Op;

constexpr Step ReadTx[] = {
    {OpenRadio}, {SerialNo}, {Progress, 10}, {Check}, {TrimGain}, {Check}, {RadioType}, {Check}, {Progress, 10},
    {PowerSwitch}, {Check}, {Divider}, {Firmware}, {Check}, {Progress, 5}, {OpenModem}, {PowerAlarm}, {TxDelay},
};
constexpr Step ReadRx[] = {
    {OpenRadio}, {Check}, {SerialNo}, {Progress, 10}, {Check}, {RadioType}, {Check}, {Progress, 15}, {Firmware},
    {Check}, {Divider}, {Check}, {OpenModem},
};
constexpr Step WriteTx[] = {
    {OpenRadio}, {Check}, {Progress, 10}, {Divider}, {Check}, {Progress, 10}, {PowerSwitch}, {Check}, {Finish},
    {OpenModem}, {Progress, 5}, {TxDelay},
};
constexpr Step WriteRx[] = {
    {OpenRadio}, {Check}, {Progress, 10}, {Divider}, {Check}, {Progress, 10}, {Finish}, {OpenModem},
};

// Both flags are false, so this family has no trim and no transmit power-level rule.
constexpr SynthesisedRadio::Family RudvikFamily{ReadTx, ReadRx, WriteTx, WriteRx, false, false, ""};

}  // namespace

Rudvik::Rudvik(ModemLinks& links) : SynthesisedRadio(links, RudvikFamily) {}

// Leaves the fractional part of a non-negative value by repeated subtraction: 123.4 loses 100,
// then 10 twice, then 1 three times, giving 0.4; a negative value comes back unchanged.
double Rudvik::ComputeSynthWord(double x)
{
    while (x >= 100) x -= 100;
    while (x >= 10) x -= 10;
    while (x >= 1) x -= 1;
    return x;
}

double Rudvik::readDivider(Side side, SerialPort& port)
{
    RadioCommands& radio = links_.RadioCmds;
    const bool tx = side == Side::Transmit;
    const double B = tx ? radio.ReadRudvikCounterB1(port) : radio.ReadRudvikCounterB2(port);
    const double A = tx ? radio.ReadRudvikCounterA1(port) : radio.ReadRudvikCounterA2(port);
    // Equals A + B × Prescaler, the inverse of the split in writeDividers.
    return (A / Prescaler + B) * Prescaler;
}

void Rudvik::writeDividers(int32_t N, Side side, SerialPort& port)
{
    RadioWrite& writer = links_.RadioWriter;
    const int32_t B = N / Prescaler;
    const int32_t A = N % Prescaler;
    // Only a transmit radio has registers E and H written.
    if (side == Side::Transmit) {
        writer.WriteRadioRegE(B, port);
        writer.WriteRadioRegH(A, port);
    }
    // A transmit radio's receive counters get the transmit value too.
    writer.WriteRadioRegF(B, port);
    writer.WriteRadioRegG(A, port);
}

bool Rudvik::WriteTXFreq(double, SerialPort&) { return false; }
bool Rudvik::TXState(bool, SerialPort&) { return false; }
void Rudvik::WritePower(int16_t, bool, SerialPort&) {}
void Rudvik::TestPowerMode(bool, SerialPort&) {}

bool Rudvik::WriteRXFreq(double freq, SerialPort& PortDriver)
{
    links_.Radio.OpenRadioPort(PortDriver);
    // Reads the stored word, shifts it left by one place and sets bit 0.
    const int64_t W = int64_t(links_.RadioCmds.ReadRudvikWord40(PortDriver)) * 2 | 1;
    if (RadSpec.PhaseFreq == 0) throw RuntimeError::divisionByZero();
    // A zero channel step stops the load before any frame is built; y is the divider in units of
    // Prescaler, whose whole part becomes B and whose fraction becomes A64.
    const double y = dividerOf(freq, Side::Receive) / Prescaler;
    // The counters are whole numbers well inside 32 bits; anything else cannot be loaded.
    if (!(y >= 0 && y < 2147483648.0)) throw RuntimeError::overflow();
    const int64_t B = int64_t(vb::Int(y));
    // The fraction is scaled by 4096 and rounded: y = 12.5 gives B = 12 and A64 = 2048, so D = 12
    // × 8192 | 2048 = 100352.
    const int64_t A64 = int64_t(vb::RoundHalfEven(64 * (ComputeSynthWord(y) * 64)));
    const int64_t D = (B * 8192) | A64;
    QByteArray command;
    // The frame is the command byte, then W in two bytes and D in three bytes, each high byte
    // first, then the lock time as one byte.
    command.append(char(RadioMap::Command::SynthLoad));
    command.append(char((W >> 8) & 0xFF)).append(char(W & 0xFF));
    command.append(char((D >> 16) & 0xFF)).append(char((D >> 8) & 0xFF)).append(char(D & 0xFF));
    command.append(char(vb::CByte(RadSpec.SynthLockTime)));
    // The status in the reply is of no use here, and no wait follows.
    links_.RadioCmds.SendStatusCommand(PortDriver, command);
    // The port always ends on the modem link after a load that did not throw.
    links_.Comm.OpenModemPort(PortDriver);
    // Returns false even though the load was sent.
    return false;
}
