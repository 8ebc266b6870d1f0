/*
 * Reads and writes the radio's memory with binary commands through RadioComm: a command byte, then
 * an address byte and a count or data. Memory replies carry two bytes before the data, and the
 * version and status helpers take the reply's second byte. While a WritePlan is set, ReadBytes
 * asks it instead of the radio. A nonzero RadioErrorCode after an exchange makes readers return
 * empty data, 0 or dashes, while a reply too short for what is taken throws invalidArgument.
 */
#include "RadioCommands.h"

#include "Clock.h"
#include "LibraryContext.h"
#include "RadioComm.h"
#include "RadioMap.h"
#include "RuntimeError.h"
#include "VbNumbers.h"
#include "WritePlan.h"

#include <QChar>

using namespace RadioMap;

RadioCommands::RadioCommands(RadioComm& radio) : radio_(radio) {}

QString RadioCommands::FormatRadioVersion(const QByteArray& reply)
{
    if (reply.isEmpty()) return QString();
    // Byte 2 holds the version: a reply without it has no version to take.
    if (reply.size() < 2) throw RuntimeError::invalidArgument();
    const int v = uint8_t(reply[1]);
    // 0x23 formats as "2.3": each nibble becomes one hexadecimal digit.
    return vb::Hex(v >> 4) + QLatin1Char('.') + vb::Hex(v & 0x0F);
}

QString RadioCommands::ReadRadioVersion(SerialPort& port)
{
    const QByteArray reply = radio_.SendRadioCommand(QByteArray(1, char(Command::Version)), port);
    if (radio_.RadioErrorCode != 0) return QString();
    return FormatRadioVersion(reply);
}

QByteArray RadioCommands::ReadRadioMemory(SerialPort& port, int address, int count)
{
    QByteArray command;
    command.append(char(Command::ReadMemory)).append(vb::ByteChar(address)).append(vb::ByteChar(count));
    return radio_.SendRadioCommand(command, port);
}

void RadioCommands::WriteRadioMemory(SerialPort& port, int address, const QByteArray& data)
{
    QByteArray command;
    command.append(char(Command::WriteMemory)).append(vb::ByteChar(address)).append(data);
    radio_.SendRadioCommand(command, port);
}

QByteArray RadioCommands::ReadBytes(SerialPort& port, int address, int count)
{
    // While a plan is set, the plan answers instead of the radio.
    return plan_ ? plan_->ReadRadio(address, count, port) : ReadHeldBytes(port, address, count);
}

QByteArray RadioCommands::ReadHeldBytes(SerialPort& port, int address, int count)
{
    const QByteArray reply = ReadRadioMemory(port, address, count);
    if (radio_.RadioErrorCode != 0) return QByteArray();
    // A reply short of its data has no bytes to take at those positions.
    if (reply.size() < 2 + count) throw RuntimeError::invalidArgument();
    // Data starts after the reply's two leading bytes. A failed exchange gives an empty array,
    // which ReadByte and readWord turn into 0.
    return reply.mid(2, count);
}

int32_t RadioCommands::ReadByte(SerialPort& port, int address)
{
    const QByteArray data = ReadBytes(port, address, 1);
    return data.isEmpty() ? 0 : uint8_t(data[0]);
}

int32_t RadioCommands::readWord(SerialPort& port, int address)
{
    const QByteArray data = ReadBytes(port, address, 2);
    // Big-endian: the bytes 0x01 and 0x2C give 300.
    return data.isEmpty() ? 0 : uint8_t(data[0]) * 256 + uint8_t(data[1]);
}

QString RadioCommands::ReadRadioSerialNo(SerialPort& port)
{
    const QByteArray data = ReadBytes(port, SerialNo, 3);
    // A failed read gives six dashes; otherwise the three bytes become six hexadecimal digits.
    if (data.isEmpty()) return QStringLiteral("------");
    QString text;
    for (char b : data) text += vb::HexByte(uint8_t(b));
    return text;
}

void RadioCommands::FinishRadioWrite(SerialPort& port)
{
    radio_.SendRadioCommand(QByteArray(1, char(Command::Finish)), port);
    // After the finish command, the call blocks for Sleep(1000) on the context's clock before
    // returning.
    radio_.context().clock().Sleep(1000);
}

int32_t RadioCommands::SendStatusCommand(SerialPort& port, const QByteArray& command)
{
    const QByteArray reply = radio_.SendRadioCommand(command, port);
    // A failed exchange gives 0; otherwise the status is the reply's second byte.
    if (radio_.RadioErrorCode != 0) return 0;
    // A reply without its status byte must not pass for one that reports success.
    if (reply.size() < 2) throw RuntimeError::invalidArgument();
    return uint8_t(reply[1]);
}

int32_t RadioCommands::ReadRadioType(SerialPort& port) { return ReadByte(port, RadioType); }
int32_t RadioCommands::ReadRadioByte75(SerialPort& port) { return ReadByte(port, LowerTrimSpan); }
int32_t RadioCommands::ReadRadioByte76(SerialPort& port) { return ReadByte(port, UpperTrimSpan); }
int32_t RadioCommands::ReadRadioTrimGain(SerialPort& port) { return ReadByte(port, TrimGain); }
int32_t RadioCommands::ReadRadioTrimBase(SerialPort& port) { return signedByte(ReadByte(port, TrimBase)); }
int32_t RadioCommands::ReadRadioFreqTrim(SerialPort& port) { return signedByte(ReadByte(port, FreqTrim)); }
int32_t RadioCommands::ReadRadioPowerByte(SerialPort& port) { return ReadByte(port, Power); }

// A 17-bit divider: the word at Divider44, plus 65536 when bit 1 of HighBits is set. The TX
// divider uses bit 0 instead. Example: word 4660 with HighBits 0x02 gives 70196.
int32_t RadioCommands::ReadLumbrelRxDivider(SerialPort& port)
{
    const int32_t low = readWord(port, Divider44);
    const int32_t high = ReadByte(port, HighBits);
    return low + ((high & 0x02) ? 65536 : 0);
}

double RadioCommands::ReadLumbrelTxDivider(SerialPort& port)
{
    const int32_t low = readWord(port, Divider46);
    const int32_t high = ReadByte(port, HighBits);
    return low + ((high & 0x01) ? 65536 : 0);
}

// Only the low 12 bits of the word at Divider42 count.
double RadioCommands::ReadLumbrelRefDivider(SerialPort& port) { return readWord(port, Divider42) & 0xFFF; }

// An 18-bit value: the word at Divider46, with the low two bits of Divider45 as its top bits.
// ReadMoskarDividerA does the same with Divider42 and HighBits.
double RadioCommands::ReadMoskarDividerB(SerialPort& port)
{
    const int32_t low = readWord(port, Divider46);
    return low + (ReadByte(port, Divider45) & 3) * 65536.0;
}

double RadioCommands::ReadMoskarDividerA(SerialPort& port)
{
    const int32_t low = readWord(port, Divider42);
    return low + (ReadByte(port, HighBits) & 3) * 65536.0;
}

// An 11-bit count made from the word's low byte and three bits of its high byte: 0x0A05 gives 2 ×
// 256 + 5 = 517.
double RadioCommands::ReadRudvikCounterB1(SerialPort& port)
{
    const int32_t w = readWord(port, Divider45);
    return ((w >> 8) & 7) * 256 + (w & 0xFF);
}

double RadioCommands::ReadRudvikCounterB2(SerialPort& port)
{
    const int32_t w = readWord(port, Divider42);
    return ((w >> 8) & 7) * 256 + (w & 0xFF);
}

// The A counters are the low 7 bits of a single byte.
double RadioCommands::ReadRudvikCounterA1(SerialPort& port) { return ReadByte(port, Divider47) & 127; }
double RadioCommands::ReadRudvikCounterA2(SerialPort& port) { return ReadByte(port, Divider44) & 127; }
int32_t RadioCommands::ReadRudvikWord40(SerialPort& port) { return readWord(port, RudvikReference); }
