/*
 * Keeps the bytes a write plan will leave in the modem's configuration memory and in each radio's
 * memory, and answers reads from them, going to the device only for bytes it does not yet know.
 * Modem reads merge planned bytes with the bytes the modem holds. Radio reads fetch missing bytes
 * once, after opening that radio's link, and cache them. The port stays on the radio link opened
 * last until a modem read or LeaveRadio puts it back on the modem.
 */
#include "WritePlan.h"

#include "ModemLinks.h"
#include "VbNumbers.h"

#include <utility>

WritePlan::WritePlan(ModemLinks& links) : links_(links) {}

QString WritePlan::ReadDigits(int address, int bytes, SerialPort& Comm)
{
    bool anyPlanned = false;
    bool allPlanned = true;
    for (int i = 0; i < bytes; ++i) {
        const bool planned = planned_.count(address + i) != 0;
        anyPlanned = anyPlanned || planned;
        allPlanned = allPlanned && planned;
    }
    // Only a read with some byte unplanned goes to the modem, and that first returns the port to
    // the modem's link.
    if (!allPlanned) LeaveRadio(Comm);
    if (!anyPlanned) return links_.Commands.ReadHeldDigits(address, bytes, Comm);
    // The held value is split big-endian, and each unplanned byte is taken from it. For 2 bytes at
    // 0x10, with 0x11 planned as 0x7F and the modem holding 12AB, the result is 127F.
    const int32_t held = allPlanned ? 0 : vb::HexToLong(links_.Commands.ReadHeldDigits(address, bytes, Comm));
    QString digits;
    for (int i = 0; i < bytes; ++i) {
        const auto byte = planned_.find(address + i);
        digits += vb::HexByte(byte != planned_.end() ? byte->second : (held >> (8 * (bytes - 1 - i))) & 0xFF);
    }
    return digits;
}

int32_t WritePlan::Read(int address, int bytes, SerialPort& Comm)
{
    return vb::HexToLong(ReadDigits(address, bytes, Comm));
}

void WritePlan::Write(int address, const QString& data)
{
    // A later write to the same address overrides the planned byte, while every write stays in the
    // steps in its order.
    for (int i = 0; i + 1 < data.size(); i += 2) planned_[address + i / 2] = data.mid(i, 2).toInt(nullptr, 16);
    steps_.push_back({address, data});
}

void WritePlan::SetProgress(int percent) { steps_.push_back({NoLocation, {}, percent, false}); }

void WritePlan::AddProgress(int percent) { steps_.push_back({NoLocation, {}, percent, true}); }

WritePlan::Steps WritePlan::Take() { return std::exchange(steps_, {}); }

void WritePlan::UseRadio(int radio, Route route)
{
    radio_ = radio;
    // Replaces the route on each call; the radio's known bytes survive a repeated call with the
    // same number.
    radios_[radio].route = std::move(route);
}

void WritePlan::reachRadio(SerialPort& port)
{
    // The radio is recorded as open only after its port opened without an error code, so a failed
    // open is tried again on the next read.
    if (open_ == radio_) return;
    LeaveRadio(port);
    const Route& route = radios_[radio_].route;
    if (route) route(port);
    links_.Radio.OpenRadioPort(port);
    if (links_.Radio.RadioErrorCode != RadioComm::NoError) throw Unreached{};
    open_ = radio_;
}

QByteArray WritePlan::ReadRadio(int address, int count, SerialPort& port)
{
    std::map<int, uint8_t>& known = radios_[radio_].bytes;
    bool allKnown = true;
    for (int i = 0; i < count; ++i) allKnown = allKnown && known.count(address + i) != 0;
    if (!allKnown) {
        reachRadio(port);
        const QByteArray held = links_.RadioCmds.ReadHeldBytes(port, address, count);
        // An empty read (an error code) is returned as it is, and nothing is cached.
        if (held.isEmpty()) return held;
        // What the plan writes stays as planned.
        for (int i = 0; i < count; ++i) known.emplace(address + i, uint8_t(held[i]));
    }
    QByteArray bytes;
    for (int i = 0; i < count; ++i) bytes.append(char(known.at(address + i)));
    return bytes;
}

void WritePlan::WriteRadio(int address, const QByteArray& data, bool trapped)
{
    std::map<int, uint8_t>& known = radios_[radio_].bytes;
    for (int i = 0; i < data.size(); ++i) known[address + i] = uint8_t(data[i]);
    // The frame carries no radio number: frames for all radios go into one list in planned order.
    frames_.push_back({address, data, trapped});
}

WritePlan::RadioFrames WritePlan::TakeRadio() { return std::exchange(frames_, {}); }

void WritePlan::LeaveRadio(SerialPort& port)
{
    // Reopens the modem port only when a radio link is open.
    if (open_ == NoRadio) return;
    open_ = NoRadio;
    links_.Comm.OpenModemPort(port);
}
