/*
 * Plays the processor of one radio on the modem's radio link, one byte at a time. Receive echoes
 * each byte and collects the bytes between an ESC and a CR. HandleFrame then unstuffs the frame,
 * logs it and checks its XOR checksum, and passes it to Execute. Execute works on the memory of
 * the SimRadio given by the caller and on the unit's own state: the last load, the last
 * set-output, the transmitter and the finish count. The reply gets its checksum, is stuffed and
 * closed with a CR, and may be cut short by the silence fault. PowerCycle drops a half-received
 * frame and the live tuning.
 */
#include "SimRadioUnit.h"

namespace {

constexpr uint8_t Esc = 0x1B;
constexpr uint8_t Cr = 0x0D;
constexpr uint8_t Lf = 0x0A;
constexpr uint8_t Dle = 0x10;
constexpr size_t MaxFrame = 512;  // far above any command; noise does not pile up

constexpr uint8_t Version = 0x00;
constexpr uint8_t ReadMemory = 0x01;
constexpr uint8_t WriteMemory = 0x02;
constexpr uint8_t SynthLoad = 0x03;
constexpr uint8_t SetOutput = 0x09;
constexpr uint8_t Finish = 0x0A;
constexpr uint8_t Done = 0x00;
// A synthesiser load of the control word alone, and its bit that switches the transmitter off.
constexpr size_t ControlWordLoad = 4;
constexpr uint8_t TransmitterOff = 0x02;
constexpr uint8_t Unknown = 0xFF;

struct Escape {
    uint8_t Byte;
    uint8_t StandIn;
};
// Each of these framing bytes goes on the wire as a DLE followed by its StandIn: for example, 0x0D
// is sent as 0x10 0x0E.
constexpr Escape Escapes[] = {{Cr, 0x0E}, {Dle, 0x11}, {Esc, 0x1C}};

// False when the frame ends in a DLE with nothing to decode.
bool unstuff(const SimRadioUnit::Bytes& stuffed, SimRadioUnit::Bytes& bytes)
{
    for (size_t i = 0; i < stuffed.size(); ++i) {
        if (stuffed[i] != Dle) {
            bytes.push_back(stuffed[i]);
            continue;
        }
        // A DLE at the very end has no byte to decode, so the whole frame is rejected.
        if (++i == stuffed.size()) return false;
        uint8_t decoded = stuffed[i];  // an unknown stand-in is taken as it is
        for (const Escape& e : Escapes)
            if (e.StandIn == decoded) decoded = e.Byte;
        bytes.push_back(decoded);
    }
    return true;
}

// Returns a string so the result can be appended directly to the echo output.
std::string stuff(const SimRadioUnit::Bytes& bytes)
{
    std::string out;
    for (uint8_t b : bytes) {
        const Escape* escape = nullptr;
        for (const Escape& e : Escapes)
            if (e.Byte == b) escape = &e;
        if (escape) {
            out += char(Dle);
            out += char(escape->StandIn);
        } else {
            out += char(b);
        }
    }
    return out;
}

// An empty range gives 0. Example: a lone Version code 0x00 has checksum 0x00, so its frame body
// is 00 00.
uint8_t xorOf(SimRadioUnit::Bytes::const_iterator first, SimRadioUnit::Bytes::const_iterator last)
{
    uint8_t sum = 0;
    for (; first != last; ++first) sum ^= *first;
    return sum;
}

// A read or write of count bytes from the address stays inside the memory.
bool inMemory(size_t address, size_t count)
{
    // Zero-length accesses are refused. Address and count are single bytes from the frame, so
    // their size_t sum cannot overflow.
    return count > 0 && address + count <= SimProfile::RadioMemorySize;
}

}  // namespace

std::string SimRadioUnit::Receive(uint8_t byte, SimProfile::SimRadio& radio, SimProfile::SimFaults& faults)
{
    if (!radio.Present()) return {};
    if (byte == Esc) {
        inFrame_ = true;
        position_ = 0;
        frame_.clear();
    }
    // An ESC resets the position to 0, so it counts as 1 here and the bytes after it as 2, 3 and
    // so on. Outside a frame the position stays 0, so the wrong-echo fault, which needs a position
    // above 0, cannot hit those bytes.
    position_ = inFrame_ ? position_ + 1 : 0;
    std::string out = Echo(byte, faults);
    // The ESC itself is never stored in the frame. Bytes outside a frame get only their echo.
    if (!inFrame_ || byte == Esc) return out;
    if (byte == Cr) {
        inFrame_ = false;
        // The CR is not stored. The frame is handled before it is cleared.
        out += HandleFrame(radio, faults);
        frame_.clear();
    } else if (frame_.size() < MaxFrame) {
        frame_.push_back(byte);
    } else {
        // On the first byte past MaxFrame, the whole frame is dropped. Later bytes get only their
        // echo until the next ESC.
        inFrame_ = false;
        frame_.clear();
    }
    return out;
}

// The log and the finish count survive. The transmitter returns to on, with power -1.
void SimRadioUnit::PowerCycle()
{
    inFrame_ = false;
    position_ = 0;
    frame_.clear();
    lastLoad_.clear();
    lastSetOutput_.clear();
    transmitter_ = {};
}

std::string SimRadioUnit::Echo(uint8_t byte, const SimProfile::SimFaults& faults) const
{
    std::string echo(1, char(byte));
    // RadioWrongEcho names the frame position whose echo is bit-inverted: 2 corrupts the echo of
    // the first byte after the ESC, and 0 turns the fault off.
    if (faults.RadioWrongEcho > 0 && position_ == faults.RadioWrongEcho) echo[0] = char(~byte);
    if (byte == Esc) echo += char(faults.RadioEscWithoutCr ? Lf : Cr);
    return echo;
}

std::string SimRadioUnit::HandleFrame(SimProfile::SimRadio& radio, SimProfile::SimFaults& faults)
{
    Bytes bytes;
    // A frame shorter than a code plus a checksum is neither logged nor answered.
    if (!unstuff(frame_, bytes) || bytes.size() < 2) return {};
    const Bytes command(bytes.begin(), bytes.end() - 1);
    // The command is logged before the checksum test, so frames with a bad checksum appear in the
    // log too.
    log_.push_back(command);
    if (xorOf(command.begin(), command.end()) != bytes.back()) return {};
    Bytes reply = Execute(command, radio);
    if (reply.empty()) return {};
    // The checksum covers the unstuffed reply and is added before stuffing, so it may itself be
    // stuffed.
    reply.push_back(xorOf(reply.begin(), reply.end()));
    std::string out;
    // RadioSilenceAfter counts the wire bytes still allowed, including stuffing and the CR, across
    // all later frames; a negative value means no limit. Example: Finish replies 0A 00 0A then CR;
    // with a limit of 3, the CR is dropped and every later reply is lost.
    for (char c : stuff(reply) + char(Cr)) {
        // Spent: the radio has fallen silent but for its echoes.
        if (faults.RadioSilenceAfter == 0) break;
        if (faults.RadioSilenceAfter > 0) --faults.RadioSilenceAfter;
        out += c;
    }
    return out;
}

SimRadioUnit::Bytes SimRadioUnit::Execute(const Bytes& command, SimProfile::SimRadio& radio)
{
    // HandleFrame passes at least one byte, so the code is always present.
    const uint8_t code = command[0];
    const Bytes arguments(command.begin() + 1, command.end());
    const size_t count = arguments.size();
    switch (code) {
    case Version:
        if (count != 0) return {};
        return {code, radio.Version};
    case ReadMemory: {
        // The arguments are an address and a count of one byte each. The reply is the code, Done,
        // then the bytes read.
        if (count != 2 || !inMemory(arguments[0], arguments[1])) return {};
        Bytes reply{code, Done};
        reply.insert(reply.end(), radio.Memory.begin() + arguments[0],
                     radio.Memory.begin() + arguments[0] + arguments[1]);
        return reply;
    }
    case WriteMemory:
        // The first argument is the address and the rest are data, so count - 1 bytes are written.
        if (count < 2 || !inMemory(arguments[0], count - 1)) return {};
        std::copy(arguments.begin() + 1, arguments.end(), radio.Memory.begin() + arguments[0]);
        return {code, Done};
    case SynthLoad:
        // Any length is stored, including none. Four bytes set on or off from bit 0x02 of the
        // second byte: 00 02 00 00 switches the transmitter off. A longer load switches it on, and
        // a shorter one leaves it as it was.
        lastLoad_ = arguments;
        if (count == ControlWordLoad) transmitter_.on = (arguments[1] & TransmitterOff) == 0;
        else if (count > ControlWordLoad) transmitter_.on = true;
        return {code, radio.LoadStatus};
    case SetOutput:
        if (count != 2) return {};
        lastSetOutput_ = arguments;
        // The selector byte is kept only in lastSetOutput_. The value byte becomes the power, and
        // above 0 it keys a transmitter that is on.
        transmitter_.power = arguments[1];
        return {code, Done};
    case Finish:
        if (count != 0) return {};
        ++finishCount_;
        return {code, Done};
    default:
        // An unknown code gets the code and 0xFF. A known code with the wrong argument count gets
        // no reply at all.
        return {code, Unknown};
    }
}
