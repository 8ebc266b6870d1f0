/*
 * Connects the port interface to an in-process SimModem run by a FakeClock. Each access first
 * advances the modem to the clock's time and moves its output into received_, which is kept only
 * while the port is open. Writes go to the modem byte by byte with the current baud rate and time.
 * WaitForInput moves the fake clock to the modem's next event or to the deadline, so a wait takes
 * no real time.
 */
#include "LoopbackPort.h"

#include "FakeClock.h"
#include "RuntimeError.h"
#include "SimModem.h"

LoopbackPort::LoopbackPort(SimModem& modem, FakeClock& clock) : modem_(modem), clock_(clock) {}

void LoopbackPort::setPortOpen(bool open)
{
    // failOpen_ fails one open only, since it is cleared before the throw.
    if (open && (failOpen_ || vanished_)) {
        failOpen_ = false;
        open_ = false;
        throw RuntimeError(RuntimeError::InvalidPortNumber, QStringLiteral("Invalid port number"));
    }
    if (open && !open_) {
        ++opens_;
        // What the modem sent while the port was closed never arrived.
        modem_.Advance(clock_.NowMs());
        modem_.TakeOutput();
    }
    open_ = open;
    // Closing drops the bytes not yet read.
    if (!open) received_.clear();
}

void LoopbackPort::pump()
{
    modem_.Advance(clock_.NowMs());
    const std::string out = modem_.TakeOutput();
    if (open_) received_.append(out.data(), qsizetype(out.size()));
}

int LoopbackPort::InBufferCount()
{
    pump();
    return int(received_.size());
}

void LoopbackPort::setInBufferCount(int count)
{
    pump();
    // Only a count of 0 clears the buffer; any other count just collects pending output.
    if (count == 0) received_.clear();
}

QByteArray LoopbackPort::Input()
{
    if (vanished_) throw RuntimeError::deviceUnavailable();
    if (!open_) throw RuntimeError(RuntimeError::PortNotOpen, QStringLiteral("Port not open"));
    pump();
    // A positive InputLen caps the read; otherwise everything buffered is returned.
    const int n = InputLen() > 0 ? InputLen() : int(received_.size());
    QByteArray data = received_.left(n);
    received_.remove(0, data.size());
    return data;
}

void LoopbackPort::Output(const QByteArray& data)
{
    if (vanished_) throw RuntimeError::deviceUnavailable();
    if (!open_) throw RuntimeError(RuntimeError::PortNotOpen, QStringLiteral("Port not open"));
    sent_.append(data);
    // A strict line: a radio byte sent before the last one's echo was taken is lost.
    modem_.SetStrictPacing(true);
    for (char c : data) modem_.Receive(uint8_t(c), BaudRate(), clock_.NowMs());
    pump();
}

bool LoopbackPort::WaitForInput(int ms)
{
    const int64_t deadline = clock_.NowMs() + ms;
    pump();
    while (received_.isEmpty()) {
        const int64_t next = modem_.NextEventMs();
        // When nothing is due before the deadline, the clock jumps to it, output is collected once
        // and the wait ends.
        if (next < 0 || next > deadline) {
            clock_.AdvanceTo(deadline);
            pump();
            break;
        }
        // A modem that promises output it then holds back must not stall the clock.
        clock_.AdvanceTo(next > clock_.NowMs() ? next : clock_.NowMs() + 1);
        pump();
    }
    return !received_.isEmpty();
}
