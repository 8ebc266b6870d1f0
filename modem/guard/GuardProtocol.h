#pragma once

// How the program and the power test's transmitter guard talk, declared once for
// both. The guard is started with the serial port at PortFd and one end of a
// sequenced-packet socket at ProgramFd; its arguments are the hold time in
// milliseconds, then each release frame in hexadecimal, in the order they go out.
//
// Every message is one packet: a word, then its payload. From the moment the
// guard says Up until the program says Stopped, the program reaches the port only
// through the guard: its writes as Write, its line settings as Line, and what the
// port receives comes back as Data.
//
// Plain C++ and the C library only: the guard links nothing else.

#include "RadioLine.h"

#include <termios.h>

namespace GuardProtocol {

inline constexpr const char* ProgramName = "halvex-txguard";
inline constexpr int PortFd = 3;
inline constexpr int ProgramFd = 4;

// The longest packet either side sends.
inline constexpr int MaxPacket = 1024;

// Program to guard.
inline constexpr char Line = 'L';        // a LineSettings follows
inline constexpr char Write = 'W';       // bytes for the port
inline constexpr char DropInput = 'I';   // what the port has received is dropped
inline constexpr char DropOutput = 'O';  // what the port has not sent is dropped
inline constexpr char Renew = 'P';       // a power setting follows: the hold starts again
inline constexpr char Ending = 'E';      // the program's stop has begun
inline constexpr char Stopped = 'S';     // the stop is over: release what it left, then go

// Guard to program.
inline constexpr char Up = 'U';        // holding the port and the deadline
inline constexpr char Data = 'D';      // bytes the port received
inline constexpr char Released = 'R';  // the deadline passed: released, nothing more is taken

struct LineSettings {
    termios attributes;
    int raise;  // modem lines (TIOCM_*) to raise
    int lower;  // and to lower
    bool flush;  // the port was opened anew: nothing received or unsent survives
};

// The hold: the transmitter stays keyed at most this long after the test's start
// or its last power setting...
inline constexpr int HoldMs = 10000;
// ...and a little longer for the program's own time-out to begin its stop (a
// timer fires late on a loaded machine), and for that stop, begun, to send its
// power 0 (a second: it reopens the line twice). Then the guard takes over; its
// power 0 goes out within a tenth of a second, so the transmitter is keyed at most
// twelve seconds.
inline constexpr int GraceMs = 1400;
inline constexpr int StopGraceMs = 1800;
// Once the program's power 0 has gone out, the rest of its stop may take this long.
inline constexpr int AfterPowerZeroMs = 3000;

// The radio link's pacing, as the program's link keeps it.
inline constexpr int EchoMs = RadioLine::ByteTimeoutMs;
// Output held up (flow control, a full buffer) is retried this long in all.
inline constexpr int HeldOutputMs = 10000;

// The guard's exit status.
inline constexpr int NothingSent = 0;          // the program's stop had released the transmitter
inline constexpr int ReleaseSent = 3;          // the guard sent the release, every byte echoed
inline constexpr int ReleaseUnconfirmed = 4;   // sent, but not every byte was echoed or went out
inline constexpr int BadArguments = 2;

}  // namespace GuardProtocol
