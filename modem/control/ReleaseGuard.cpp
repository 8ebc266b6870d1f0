/*
 * Runs the power test's transmitter guard as a separate spawned process and talks to it over a
 * packet socket pair. Arm spawns it with the hold time and each release frame in hex as arguments,
 * hands it copies of the device's descriptor and one socket end, and waits for its Up word before
 * building the GuardedPort that Port() returns. While Holding, Send writes words to the guard, and
 * pump collects Data packets into received_ or notices Released, end of stream or an error. gone
 * turns those into Released or Lost, reaps the child and calls OnGone. End sends Stopped, closes
 * the socket and reads from the exit status whether the guard sent the release.
 */
#include "ReleaseGuard.h"

#include "GuardProtocol.h"
#include "GuardedPort.h"
#include "RuntimeError.h"
#include "SerialPort.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Passed to posix_spawn so the guard gets this process's environment.
extern char** environ;

namespace {

// The guard says it is up within this, or the test does not start.
constexpr int UpWaitMs = 3000;
// Longer than the guard's release can take: held output retried, then every
// byte of the frames waiting out its echo's second.
constexpr int EndWaitMs = 30000;
// How long a guard that has already gone, or was just killed, is waited for before reap kills it.
constexpr int GoneWaitMs = 1000;

// Builds the error that every failure path of Arm throws, naming the program and the reason.
RuntimeError notStarted(const QByteArray& program, const QString& why)
{
    return {RuntimeError::DeviceUnavailable,
            QStringLiteral("The power test cannot start: its transmitter guard %1 did not start (%2)")
                .arg(QFile::decodeName(program), why)};
}

}  // namespace

ReleaseGuard::ReleaseGuard() : holdMs_(GuardProtocol::HoldMs) {}

ReleaseGuard::~ReleaseGuard()
{
    // Nothing was spawned, or it was already reaped: reap sets pid_ to -1.
    if (pid_ <= 0) return;
    // The socket's end tells the guard that the program is going: it releases what
    // the test left keyed. The port stays as it is until it has.
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
    reap(EndWaitMs);
}

QString ReleaseGuard::ProgramPath()
{
    Dl_info info{};
    // dladdr on this function's own address finds the file of the library that holds it. When that
    // fails, only the bare name is returned, which posix_spawn takes as a path relative to the
    // working directory.
    if (::dladdr(reinterpret_cast<void*>(&ReleaseGuard::ProgramPath), &info) == 0 || !info.dli_fname)
        return QString::fromLatin1(GuardProtocol::ProgramName);
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath() + QLatin1Char('/') +
           QLatin1String(GuardProtocol::ProgramName);
}

void ReleaseGuard::Arm(SerialPort& device, const QList<QByteArray>& frames)
{
    // A guard left from an earlier test is ended first, so pid_ only ever tracks one child.
    if (pid_ > 0) End();
    sentRelease_ = false;
    refusal_.clear();
    const QByteArray program = QFile::encodeName(program_.isEmpty() ? ProgramPath() : program_);
    // The arguments are the program, the hold in decimal milliseconds, then each frame as hex:
    // bytes 0x1A 0xFF become "1aff".
    QList<QByteArray> arguments{program, QByteArray::number(holdMs_)};
    for (const QByteArray& frame : frames) arguments << frame.toHex();
    std::vector<char*> argv;
    // argv points into the buffers of arguments, which must therefore outlive posix_spawn.
    for (QByteArray& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);

    // Packets keep the words apart; telling a guard that has gone raises no SIGPIPE.
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) != 0)
        throw notStarted(program, QString::fromLocal8Bit(std::strerror(errno)));
    // Above the guard's own numbers, so that placing one cannot overwrite the other.
    const int port = ::fcntl(device.Descriptor(), F_DUPFD_CLOEXEC, 10);
    // fds[0] is closed at once; only its copy reaches the child. dup2 onto PortFd and ProgramFd
    // clears close-on-exec there, so the child keeps those two while the copies at 10 and above
    // close at exec.
    const int theirs = ::fcntl(fds[0], F_DUPFD_CLOEXEC, 10);
    ::close(fds[0]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The guard's input and output go to /dev/null; its error output stays this process's.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, port, GuardProtocol::PortFd);
    posix_spawn_file_actions_adddup2(&actions, theirs, GuardProtocol::ProgramFd);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A session of its own: the terminal's Ctrl+C and hang-up, and whoever ends
    // this program's process group, leave it alone.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);

    pid_t pid = -1;
    // A failed duplicate is reported as EBADF, and nothing is spawned.
    const int failed = port < 0 || theirs < 0
                           ? EBADF
                           : ::posix_spawn(&pid, program.constData(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // These copies are only for the spawn; the child has its own after dup2.
    if (port >= 0) ::close(port);
    if (theirs >= 0) ::close(theirs);
    if (failed != 0) {
        ::close(fds[1]);
        throw notStarted(program, QString::fromLocal8Bit(std::strerror(failed)));
    }
    // pid_ and socket_ are set only once the spawn has succeeded, so the failure paths above leave
    // them untouched.
    pid_ = pid;
    socket_ = fds[1];

    // Nothing is keyed before the guard holds the deadline.
    pollfd up{socket_, POLLIN, 0};
    char word = 0;
    // A signal meanwhile (Ctrl+Z, a child's end) does not cut the wait short.
    const auto upBy = std::chrono::steady_clock::now() + std::chrono::milliseconds(UpWaitMs);
    int ready = -1;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(upBy - std::chrono::steady_clock::now());
        // The time left is worked out again on each pass and clamped at 0, so a pass that comes
        // late polls without waiting.
        ready = ::poll(&up, 1, int(std::max<int64_t>(left.count(), 0)));
        if (ready >= 0 || errno != EINTR) break;
    }
    // Up must be the first word. Any other word, a timeout or a closed socket counts as not up.
    const bool isUp = ready == 1 && ::recv(socket_, &word, 1, MSG_DONTWAIT) == 1 && word == GuardProtocol::Up;
    if (!isUp) {
        ::close(socket_);
        socket_ = -1;
        ::kill(pid_, SIGKILL);
        reap(GoneWaitMs);
        throw notStarted(program, QStringLiteral("it did not answer"));
    }
    state_ = State::Holding;
    received_.clear();
    // GuardedPort is handed the device's own descriptor number.
    port_ = std::make_unique<GuardedPort>(*this, device, device.Descriptor());
    if (QCoreApplication::instance()) {
        // The guard's going is noticed while the test waits on the user.
        notifier_ = std::make_unique<QSocketNotifier>(socket_, QSocketNotifier::Read);
        // A notifier is made only when a Qt application exists; pump(0) reads what is waiting
        // without blocking.
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { pump(0); });
    }
}

void ReleaseGuard::End()
{
    if (state_ == State::Holding) {
        const char word = GuardProtocol::Stopped;
        ::send(socket_, &word, 1, MSG_NOSIGNAL);
        if (notifier_) notifier_->setEnabled(false);
        ::close(socket_);
        socket_ = -1;
        const int status = reap(EndWaitMs);
        // Both exit statuses, ReleaseSent and ReleaseUnconfirmed, count as the guard having sent
        // the release.
        sentRelease_ = status == GuardProtocol::ReleaseSent || status == GuardProtocol::ReleaseUnconfirmed;
    } else if (pid_ > 0) {
        reap(GoneWaitMs);
    }
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
    notifier_.reset();
    port_.reset();
    received_.clear();
    state_ = State::Idle;
}

ReleaseGuard::State ReleaseGuard::state()
{
    // Reads without waiting, so a guard that has gone is seen before the state is reported;
    // Holding, Ending and Send all come through here.
    if (state_ == State::Holding) pump(0);
    return state_;
}

SerialPort& ReleaseGuard::Port() { return *port_; }

void ReleaseGuard::Renew() { Send(GuardProtocol::Renew); }

void ReleaseGuard::Ending()
{
    if (state() == State::Holding) Send(GuardProtocol::Ending);
}

void ReleaseGuard::Send(char word, const QByteArray& payload)
{
    if (state() != State::Holding) throw RuntimeError(RuntimeError::DeviceUnavailable, RefusalText());
    const QByteArray packet = word + payload;
    ssize_t n;
    do n = ::send(socket_, packet.constData(), size_t(packet.size()), MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        // A waiting Released word is read first, so the end counts as a release; only a guard
        // still marked Holding is taken as lost.
        pump(0);
        if (state_ == State::Holding) gone(false);
        throw RuntimeError(RuntimeError::DeviceUnavailable, RefusalText());
    }
}

bool ReleaseGuard::WaitForData(int ms)
{
    // Waits only when nothing is already buffered, and only while the guard holds the device.
    if (received_.isEmpty() && state_ == State::Holding) pump(ms);
    return !received_.isEmpty();
}

QString ReleaseGuard::RefusalText() const
{
    return refusal_.isEmpty() ? QStringLiteral("The power test has ended.") : refusal_;
}

void ReleaseGuard::pump(int ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    char packet[GuardProtocol::MaxPacket];
    while (state_ == State::Holding) {
        const ssize_t n = ::recv(socket_, packet, sizeof packet, MSG_DONTWAIT);
        if (n > 0) {
            // The first byte is the word; for Data the rest is the payload.
            if (packet[0] == GuardProtocol::Data) received_.append(packet + 1, n - 1);
            else if (packet[0] == GuardProtocol::Released) gone(true);
            // Whatever came is taken; a wait ends with the first data.
            if (!received_.isEmpty()) ms = 0;
            continue;
        }
        // 0 means the guard closed its end. Any error other than EAGAIN or EINTR also ends it as
        // lost.
        if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            gone(false);
            return;
        }
        // Rounded up, so a fraction of a millisecond still left is polled for 1 ms rather than 0.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        // With ms at 0 the loop returns once the socket is drained.
        if (ms == 0 || left <= 0) return;
        pollfd in{socket_, POLLIN, 0};
        ::poll(&in, 1, int(left));
    }
}

void ReleaseGuard::gone(bool released)
{
    state_ = released ? State::Released : State::Lost;
    sentRelease_ = released;
    // Whole seconds by integer division: a hold of 2500 ms reads "2 seconds".
    refusal_ = released ? QStringLiteral("The transmitter guard ended the power test: no power was set for %1 "
                                         "seconds.")
                              .arg(holdMs_ / 1000)
                        : QStringLiteral("The power test's transmitter guard has stopped.");
    if (notifier_) notifier_->setEnabled(false);
    ::close(socket_);
    socket_ = -1;
    reap(GoneWaitMs);
    // Runs last, so the callback sees the final state with the socket closed and the child reaped.
    if (OnGone) OnGone();
}

int ReleaseGuard::reap(int ms)
{
    if (pid_ <= 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        // Stops once the child is collected, or when waitpid fails for any reason other than
        // EINTR.
        if (done == pid_ || (done < 0 && errno != EINTR)) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            // A guard that hangs is not left holding the port.
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            break;
        }
        // Checks again every 5 ms until the deadline.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
    // The exit code when the guard exited normally; -1 when a signal ended it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
