#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

#include <sys/types.h>

class GuardedPort;
class QSocketNotifier;
class SerialPort;

// The power test's transmitter guard: a small process of its own that holds the
// serial port and the test's deadline from the test's start to the end of its
// stop. Meanwhile this program reaches the port only through the guard (Port()).
// The guard releases the transmitter itself when no power has been set for the
// hold time, whatever this program is doing then (stopped, paused, blocked on a
// display, dead), when this program goes without saying its stop is over, and
// when the stop left the release unsent.
class ReleaseGuard {
public:
    enum class State {
        Idle,      // no test: the device is this program's
        Holding,   // the test's bytes go through the guard
        Released,  // the guard released the transmitter; it took nothing since
        Lost,      // the guard went without releasing: the test's own stop is wanted
    };

    ReleaseGuard();
    // A guard still holding is let go as the process's end would let it go: it
    // sends the release, and is waited for.
    ~ReleaseGuard();
    ReleaseGuard(const ReleaseGuard&) = delete;
    ReleaseGuard& operator=(const ReleaseGuard&) = delete;

    // Starts the guard on the open device, whose line it takes as the release's,
    // and returns once it holds the port and the deadline. Raises a RuntimeError
    // when it does not come up.
    void Arm(SerialPort& device, const QList<QByteArray>& frames);
    // The test's stop is over (or has failed): the guard sends whatever release
    // the stop left unsent, and the device is this program's again.
    void End();

    State state();
    bool Holding() { return state() == State::Holding; }
    // The port as the test uses it while the guard holds the device.
    SerialPort& Port();

    // A power setting follows: the hold starts again.
    void Renew();
    // The test's own stop has begun.
    void Ending();
    // The guard sent the release frames itself in the last test.
    bool SentRelease() const { return sentRelease_; }
    // Told when the guard has gone: having released the transmitter, or without
    // (then the test's own stop is wanted). From the event loop or from inside a
    // wait of the test's port.
    std::function<void()> OnGone;

    // The hold, and the guard's program; tests shorten the one and replace the other.
    void SetHoldMs(int ms) { holdMs_ = ms; }
    void SetProgram(const QString& path) { program_ = path; }

    // The guard's program, installed beside this library.
    static QString ProgramPath();

    // For GuardedPort: a message to the guard (raises when the guard no longer
    // takes the test's bytes), and what the port has received so far, waiting up
    // to ms for more when there is nothing.
    void Send(char word, const QByteArray& payload = {});
    QByteArray& Received() { return received_; }
    bool WaitForData(int ms);
    // Why the test's bytes are refused now.
    QString RefusalText() const;

private:
    // Takes the guard's messages waiting now, or within ms.
    void pump(int ms);
    void gone(bool released);
    // Waits up to ms for the guard to end (then ends it); its exit status, or -1.
    int reap(int ms);

    pid_t pid_ = -1;
    int socket_ = -1;
    State state_ = State::Idle;
    bool sentRelease_ = false;
    QString refusal_;
    int holdMs_;
    QString program_;
    QByteArray received_;
    std::unique_ptr<GuardedPort> port_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
