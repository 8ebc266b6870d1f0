#pragma once

#include "RadioMap.h"
#include "WritePlan.h"

#include <QByteArray>

#include <cstdint>

class RadioCommands;
class RadioComm;
class RadioSpec;
class SerialPort;

// The writers of an external radio's memory and its synthesiser loads. A value
// wider than its register raises an overflow. While a plan is set the memory
// writers send nothing: their writes go into the plan, and their reads see what
// the plan has written before them.
class RadioWrite {
public:
    explicit RadioWrite(RadioCommands& commands);

    void Plan(WritePlan* plan) { plan_ = plan; }
    // Sends planned memory writes.
    void Send(const WritePlan::RadioFrames& frames, SerialPort& port);

    void WriteRadioValueA(int32_t N, SerialPort& port);
    void WriteRadioValueB(int32_t N, SerialPort& port);
    void WriteRadioValueC(int32_t N, SerialPort& port);
    void WriteRadioValueD(int32_t N, SerialPort& port);
    void WriteRadioRegE(int32_t B, SerialPort& port);
    void WriteRadioRegF(int32_t B, SerialPort& port);
    void WriteRadioRegG(int32_t A, SerialPort& port);
    void WriteRadioRegH(int32_t A, SerialPort& port);
    void WriteRadioRegI(int16_t& power, SerialPort& port);
    // The trim register's value, from -MaxTrim to MaxTrim.
    void WriteRadioRegJ(int32_t trim, SerialPort& port);
    static constexpr int32_t MaxTrim = 255;
    void WriteRadioRegK(bool highPower, SerialPort& port);
    int32_t WriteRadioBlockA(const RadioSpec& spec, int32_t N, bool transmit, SerialPort& port);
    static QByteArray BlockACommand(const RadioSpec& spec, int32_t N, bool transmit);
    int32_t WriteRadioBlockB(const RadioSpec& spec, int32_t N, bool transmit, SerialPort& port);
    void WriteRadioBlockC(int selector, int value, SerialPort& port);
    static QByteArray BlockCCommand(int selector, int value);

private:
    using Register = RadioMap::Register;
    static void check(Register r, int64_t value);
    // The two low bytes of a divider, then its high bits into the shared byte.
    void writeDivider(Register r, int highAddress, int32_t N, int mask, int highBits, SerialPort& port);
    // A trapped write shows an error of its exchange and goes on.
    void writeBytes(int address, const QByteArray& data, bool trapped, SerialPort& port);
    void writeByte(int address, int value, SerialPort& port);
    void writeCounterB(Register r, int32_t B, bool trapped, SerialPort& port);

    RadioCommands& commands_;
    RadioComm& radio_;
    WritePlan* plan_ = nullptr;
};
