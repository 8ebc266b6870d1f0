#pragma once

#include "SerialPort.h"

#include <termios.h>

class ReleaseGuard;

// The serial port as the power test uses it while its transmitter guard holds
// the device: every read, write and line setting goes through the guard, which
// refuses them once it has released the transmitter or has gone. The device stays
// open underneath, so no other program takes the port meanwhile.
class GuardedPort : public SerialPort {
public:
    // Takes the device's settings as they are now; descriptor is the device's.
    GuardedPort(ReleaseGuard& guard, const SerialPort& device, int descriptor);

    QString DeviceName() const override { return deviceName_; }
    bool PortOpen() const override { return open_; }
    void setPortOpen(bool open) override;

    int InBufferCount() override;
    void setInBufferCount(int count) override;
    // Each write is with the guard as soon as it is made.
    int OutBufferCount() override { return 0; }
    void setOutBufferCount(int count) override;

    QByteArray Input() override;
    void Output(const QByteArray& data) override;

    bool WaitForInput(int ms) override;
    bool WaitForOutput(int) override { return true; }

protected:
    void applyLineSettings() override { sendLine(false); }
    void applyModemLines() override { sendLine(false); }

private:
    void sendLine(bool flush);
    void requireHeld();

    ReleaseGuard& guard_;
    QString deviceName_;
    termios line_{};
    bool open_ = false;
};
