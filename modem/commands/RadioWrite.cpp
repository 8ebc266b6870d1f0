/*
 * Turns values for an external radio's memory and synthesiser into the bytes the radio takes, and
 * either sends them through RadioCommands or, while a WritePlan is set, records them in the plan
 * for Send to replay later. Every memory writer ends in writeBytes, which chooses between the
 * plan, a plain write and a trapped write. The divider writers also read the shared high-bits byte
 * back through RadioCommands::ReadBytes, which sees the plan's bytes while one is set. The
 * synthesiser loads and the set-output command go straight to the radio link, plan or not, and the
 * loads wait a second after their reply.
 */
#include "RadioWrite.h"

#include "Clock.h"
#include "LibraryContext.h"
#include "RadioComm.h"
#include "RadioCommands.h"
#include "RadioMap.h"
#include "RadioSpec.h"
#include "RuntimeError.h"
#include "VbNumbers.h"
#include "WritePlan.h"

using namespace RadioMap;

// Keeps the RadioComm the commands use, for its library context and for sending raw commands.
RadioWrite::RadioWrite(RadioCommands& commands) : commands_(commands), radio_(commands.radio()) {}

void RadioWrite::writeBytes(int address, const QByteArray& data, bool trapped, SerialPort& port)
{
    // A plan takes precedence and keeps the trapped flag, so Send later replays the frame with the
    // same error handling.
    if (plan_) {
        plan_->WriteRadio(address, data, trapped);
        return;
    }
    // An untrapped write lets a RuntimeError from the exchange reach the caller.
    if (!trapped) {
        commands_.WriteRadioMemory(port, address, data);
        return;
    }
    // A trapped write turns a RuntimeError into a message box with its number and description,
    // then returns normally so the caller carries on.
    try {
        commands_.WriteRadioMemory(port, address, data);
    } catch (const RuntimeError& e) {
        radio_.context().MsgBox(QStringLiteral("Rudvik Error Code: ") + QString::number(e.Number()) +
                                QStringLiteral("Description: ") + e.Description());
    }
}

void RadioWrite::writeByte(int address, int value, SerialPort& port)
{
    // Single-byte writes are never trapped; every caller in this file passes a value already
    // masked or clamped into 0..255.
    writeBytes(address, QByteArray(1, vb::ByteChar(value)), false, port);
}

void RadioWrite::Send(const WritePlan::RadioFrames& frames, SerialPort& port)
{
    // Sends only while this writer has no plan set; with a plan set, each frame would go back into
    // it.
    for (const WritePlan::RadioFrame& frame : frames) writeBytes(frame.Address, frame.Data, frame.Trapped, port);
}

void RadioWrite::check(Register r, int64_t value)
{
    // A value wider than its register would be stored as another value.
    if (!Holds(r, value)) throw RuntimeError::overflow();
}

// The low bytes go first, then the shared byte is read, so under a plan the read sees earlier
// planned changes to it. Only the bits in mask are replaced, and the rest of the byte is kept. For
// example, N = 0x2ABCD on the Moskar TX divider sends 0xAB 0xCD, and a shared 0xF5 becomes (0xF4 |
// 2) = 0xF6. An empty read (an error code) skips the high bits.
void RadioWrite::writeDivider(Register r, int highAddress, int32_t N, int mask, int highBits, SerialPort& port)
{
    check(r, N);
    QByteArray low;
    low.append(char((N >> 8) & 0xFF)).append(char(N & 0xFF));
    writeBytes(r.Address, low, false, port);
    const QByteArray shared = commands_.ReadBytes(port, highAddress, 1);
    if (shared.isEmpty()) return;
    writeByte(highAddress, (uint8_t(shared[0]) & ~mask) | (highBits & mask), port);
}

void RadioWrite::WriteRadioValueA(int32_t N, SerialPort& port)
{
    writeDivider(MoskarTxDivider, Divider45, N, 0x03, (N >> 16) & 3, port);
}

void RadioWrite::WriteRadioValueB(int32_t N, SerialPort& port)
{
    writeDivider(MoskarRxDivider, HighBits, N, 0x03, (N >> 16) & 3, port);
}

void RadioWrite::WriteRadioValueC(int32_t N, SerialPort& port)
{
    // Bit 16 is moved to bit 1 before masking with 0x02, so N = 0x1FFFF gives highBits 2 and
    // leaves bit 0, the TX bit, as it was.
    writeDivider(LumbrelRxDivider, HighBits, N, 0x02, ((N >> 16) & 1) << 1, port);
}

void RadioWrite::WriteRadioValueD(int32_t N, SerialPort& port)
{
    // Bit 16 stays in bit 0, so this writer and the RX writer share byte 0x41 without disturbing
    // each other's bit.
    writeDivider(LumbrelTxDivider, HighBits, N, 0x01, (N >> 16) & 1, port);
}

void RadioWrite::writeCounterB(Register r, int32_t B, bool trapped, SerialPort& port)
{
    check(r, B);
    QByteArray bytes;
    // The high byte keeps only bits 8-10 and its top five bits are sent as zero; B = 1500 (0x5DC)
    // is sent as 0x05 0xDC. The check has already made sure the mask loses nothing.
    bytes.append(char((B >> 8) & 7)).append(char(B & 0xFF));
    writeBytes(r.Address, bytes, trapped, port);
}

void RadioWrite::WriteRadioRegE(int32_t B, SerialPort& port) { writeCounterB(RudvikTxCounterB, B, false, port); }

// Only an error of the write's exchange is its own to report.
void RadioWrite::WriteRadioRegF(int32_t B, SerialPort& port) { writeCounterB(RudvikRxCounterB, B, true, port); }

void RadioWrite::WriteRadioRegG(int32_t A, SerialPort& port)
{
    check(RudvikRxCounterA, A);
    // The A counters fit in 7 bits, so the whole byte is the value.
    writeByte(RudvikRxCounterA.Address, A, port);
}

void RadioWrite::WriteRadioRegH(int32_t A, SerialPort& port)
{
    check(RudvikTxCounterA, A);
    writeByte(RudvikTxCounterA.Address, A, port);
}

void RadioWrite::WriteRadioRegI(int16_t& power, SerialPort& port)
{
    // The power is clamped in place, so the caller's variable shows what was written: 300 becomes
    // 255, and -5 becomes 0.
    if (power > 255) power = 255;
    if (power < 0) power = 0;
    writeByte(Power, power, port);
}

void RadioWrite::WriteRadioRegJ(int32_t trim, SerialPort& port)
{
    if (trim < -MaxTrim || trim > MaxTrim) throw RuntimeError::overflow();
    // A negative trim is stored as its two's-complement byte: -1 is written as 255, and -100 as
    // 156.
    writeByte(FreqTrim, trim < 0 ? 256 + trim : trim, port);
}

void RadioWrite::WriteRadioRegK(bool highPower, SerialPort& port)
{
    // Reads the power byte (0 on an error code) and clears bit 7, then sets it again only for low
    // power, keeping the other seven bits. A read of 0x45 becomes 0xC5 for low power and stays
    // 0x45 for high power.
    const int32_t byte = commands_.ReadByte(port, Power) & 0x7F;
    writeByte(Power, highPower ? byte : (byte | RudvikLowPower), port);
}

// Builds a six-byte load: the command, the high byte of SynthCtl, a control byte, N's bits 8-15
// and 0-7, and the lock time.
QByteArray RadioWrite::BlockACommand(const RadioSpec& spec, int32_t N, bool transmit)
{
    const int32_t sc = spec.SynthCtl;
    const bool bs = transmit ? spec.TXBs : spec.RXBs;
    QByteArray command;
    command.append(char(Command::SynthLoad));
    command.append(vb::ByteChar(sc / 256));
    // The control byte keeps SynthCtl's bits 4-7, sets bit 2 for transmit and bit 3 for the TXBs
    // or RXBs flag, and carries N's bits 16-17 in bits 0-1. SynthCtl 0x12A5, transmit, TXBs set
    // and N = 0x1ABCD give 03 12 AD AB CD.
    command.append(vb::ByteChar((sc & 0xF0) | (transmit ? 4 : 0) | (bs ? 8 : 0) | ((N / 65536) & 3)));
    command.append(char((N & 0xFF00) / 256));
    command.append(char(N & 0xFF));
    command.append(vb::ByteChar(spec.SynthLockTime));
    return command;
}

int32_t RadioWrite::WriteRadioBlockA(const RadioSpec& spec, int32_t N, bool transmit, SerialPort& port)
{
    const int32_t status = commands_.SendStatusCommand(port, BlockACommand(spec, N, transmit));
    // The status is taken before the one-second wait on the context's clock, and the wait runs
    // whatever the status.
    radio_.context().clock().Sleep(1000);
    return status;
}

int32_t RadioWrite::WriteRadioBlockB(const RadioSpec& spec, int32_t N, bool transmit, SerialPort& port)
{
    const int32_t sc = spec.SynthCtl;
    const int bs = (transmit ? spec.TXBs : spec.RXBs) ? 8 : 0;
    // The reference divider is the crystal over the phase frequency, rounded half to even; 12.8
    // over 0.0125 gives 1024.
    const int64_t r = int64_t(vb::RoundHalfEven(spec.RefCrystal / spec.PhaseFreq));
    // SynthCtl's bits 9-15, shifted down into one byte, are used in both halves of the command.
    const char control = char(((sc / 256) / 2) & 0x7F);
    // Packs a value into three bytes: bits 9-16, then bits 1-8, then bit 0 as the top bit ORed
    // with the given low bits. For r = 1024 this gives 0x02 0x00 0x28.
    auto word24 = [](int64_t value, int low) {
        QByteArray w;
        w.append(char((value / 512) & 0xFF)).append(char((value / 2) & 0xFF)).append(char(((value % 2) * 128) | low));
        return w;
    };
    // Fourteen bytes in all: the command, a control/mode/0x08 triple, the R word, the N word, a
    // second triple and the lock time.
    QByteArray command;
    command.append(char(Command::SynthLoad));
    command.append(control);
    // In transmit, the mode byte is SynthCtl halved and masked. In receive, it is SynthCtl's bits
    // 4 and 7 with bit 2 set, all halved, and the second mode byte keeps bits 4-7 instead.
    command.append(char(bs | (transmit ? ((sc / 2) & 0x4A) : (((sc & 0x90) | 4) / 2))));
    command.append(char(0x08));
    command.append(word24(r, 0x28));
    command.append(word24(N, 0x30));
    command.append(control);
    command.append(char(bs | (transmit ? ((sc / 2) & 0x7A) : (((sc & 0xF0) | 4) / 2))));
    command.append(char(0x08));
    command.append(vb::ByteChar(spec.SynthLockTime));
    const int32_t status = commands_.SendStatusCommand(port, command);
    radio_.context().clock().Sleep(1000);
    return status;
}

QByteArray RadioWrite::BlockCCommand(int selector, int value)
{
    QByteArray command;
    // Three bytes: the set-output command, the selector (SetOutputPower selects the power byte)
    // and the value.
    command.append(char(Command::SetOutput)).append(vb::ByteChar(selector)).append(vb::ByteChar(value));
    return command;
}

void RadioWrite::WriteRadioBlockC(int selector, int value, SerialPort& port)
{
    // Goes straight to RadioComm::SendRadioCommand, so a plan never holds it and no reply byte
    // comes back.
    radio_.SendRadioCommand(BlockCCommand(selector, value), port);
}
