/*
 * A SerialPort whose reads, writes and line changes go to a ReleaseGuard as protocol messages
 * rather than to the device. The constructor copies the device's port settings and its current
 * termios. Each later change reaches the guard through sendLine, which rebuilds the whole line
 * state every time. Received bytes are buffered in the guard, and Input takes them from the front.
 */
#include "GuardedPort.h"

#include "DeviceAccess.h"
#include "DevicePort.h"
#include "GuardProtocol.h"
#include "ReleaseGuard.h"
#include "RuntimeError.h"

#include <algorithm>
#include <sys/ioctl.h>

GuardedPort::GuardedPort(ReleaseGuard& guard, const SerialPort& device, int descriptor)
    : guard_(guard), deviceName_(device.DeviceName())
{
    ::tcgetattr(descriptor, &line_);
    setCommPort(device.CommPort());
    setSettings(device.Settings());
    setInputMode(device.InputMode());
    setInputLen(device.InputLen());
    setRTSEnable(device.RTSEnable());
    setDTREnable(device.DTREnable());
    open_ = device.PortOpen();
}

void GuardedPort::requireHeld()
{
    if (!guard_.Holding()) throw RuntimeError(RuntimeError::DeviceUnavailable, guard_.RefusalText());
}

void GuardedPort::sendLine(bool flush)
{
    // The line of a guard that has let go is no longer the test's: the next read
    // or write says why.
    if (!guard_.Holding()) return;
    GuardProtocol::LineSettings line{};
    line.attributes = line_;
    DevicePort::ApplySettings(Settings(), line.attributes);
    // Each of DTR and RTS is in exactly one of raise and lower.
    line.raise = (DTREnable() ? TIOCM_DTR : 0) | (RTSEnable() ? TIOCM_RTS : 0);
    line.lower = (DTREnable() ? 0 : TIOCM_DTR) | (RTSEnable() ? 0 : TIOCM_RTS);
    line.flush = flush;
    guard_.Send(GuardProtocol::Line, QByteArray(reinterpret_cast<const char*>(&line), sizeof line));
    // A flushing message also empties the local receive buffer, so no bytes from before the open
    // are read.
    if (flush) guard_.Received().clear();
}

void GuardedPort::setPortOpen(bool open)
{
    if (open) {
        if (open_) throw DeviceAccess::PortAlreadyOpen();
        // The device stays open with the guard: opening is taking its line anew.
        sendLine(true);
    }
    open_ = open;
}

int GuardedPort::InBufferCount()
{
    requireHeld();
    return int(guard_.Received().size());
}

void GuardedPort::setInBufferCount(int count)
{
    // Only a count of zero on an open port does anything: the guard drops its input, and the local
    // buffer is cleared.
    if (count != 0 || !open_) return;
    guard_.Send(GuardProtocol::DropInput);
    guard_.Received().clear();
}

void GuardedPort::setOutBufferCount(int count)
{
    if (count != 0 || !open_) return;
    guard_.Send(GuardProtocol::DropOutput);
}

QByteArray GuardedPort::Input()
{
    if (!open_) throw DeviceAccess::PortNotOpen();
    requireHeld();
    QByteArray& received = guard_.Received();
    // An InputLen of 0 or less means every buffered byte. With InputLen 4 and 10 bytes buffered, 4
    // are returned and 6 stay.
    const qsizetype count = InputLen() > 0 ? std::min<qsizetype>(InputLen(), received.size()) : received.size();
    QByteArray units = received.left(count);
    received.remove(0, count);
    return units;
}

void GuardedPort::Output(const QByteArray& data)
{
    if (!open_) throw DeviceAccess::PortNotOpen();
    // Data goes out in chunks of at most MaxPacket − 1 bytes; an empty write sends nothing.
    for (qsizetype at = 0; at < data.size(); at += GuardProtocol::MaxPacket - 1)
        guard_.Send(GuardProtocol::Write, data.mid(at, GuardProtocol::MaxPacket - 1));
}

bool GuardedPort::WaitForInput(int ms) { return guard_.WaitForData(ms); }
