/*
 * Serves the modem on a pseudo-terminal from one ppoll loop, keeping time in microseconds since
 * construction and giving the modem milliseconds. Each pass advances the modem's clock and hands
 * over received bytes whose wire time has passed. It then moves the modem's output into pending_
 * and writes whatever is due. Finally it sleeps on the signalfd, the slave watch and the master
 * until the next modem event, byte or reopen check. With throttle, bytes in both directions take
 * 10 bits' time at the host's baud (at least 50). Without it, input goes straight to the modem and
 * output goes out as fast as the line takes it.
 */
#include "PtyServer.h"

#include "SimModem.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <stdexcept>
#include <sys/signalfd.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int64_t NoTimeout = -1;
// Without a watch on the slave, how often to look whether a host has opened it.
constexpr int64_t ReopenCheckUs = 50'000;
// At 9600 baud a byte takes 10 * 1'000'000 / 9600 = 1041 µs, with integer division.
constexpr int64_t BitsPerByte = 10;  // start, 8 data, stop

// "12345.6": microseconds as milliseconds with one decimal.
std::string millisecondsText(int64_t us)
{
    // Example: 12345678 µs gives "12345" + '.' + "6".
    return std::to_string(us / 1000) + '.' + std::to_string(us / 100 % 10);
}

std::string hexByte(int value)
{
    static const char digits[] = "0123456789ABCDEF";
    // Only the low 8 bits are shown: 0x3F gives "3F".
    return {digits[(value >> 4) & 15], digits[value & 15]};
}

int64_t steadyUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

PtyServer::PtyServer(SimModem& modem, PtyLine& line, int signalFd, Options options)
    : modem_(modem), line_(line), signalFd_(signalFd), options_(std::move(options)), startUs_(steadyUs())
{
    modem_.SetStrictPacing(options_.strictPacing);
    if (!options_.logPath.empty()) {
        log_.open(options_.logPath, std::ios::app);
        if (!log_) throw std::runtime_error(options_.logPath + ": cannot be written");
    }
}

int64_t PtyServer::NowUs() const { return steadyUs() - startUs_; }

void PtyServer::Run()
{
    for (;;) {
        int64_t now = NowUs();
        // The modem's clock is in milliseconds, so the microseconds are truncated.
        modem_.Advance(now / 1000);
        DeliverIncoming(now);
        TakeOutput();
        SendPending(now);

        pollfd fds[3];
        nfds_t count = 0;
        // The signalfd is always fds[0], which the signal test after ppoll relies on.
        fds[count++] = {signalFd_, POLLIN, 0};
        const int watchIndex = line_.WatchFd() >= 0 ? int(count) : -1;
        if (watchIndex >= 0) fds[count++] = {line_.WatchFd(), POLLIN, 0};
        // A master without a host reports a hang-up at every poll: leave it out then.
        const int masterIndex = line_.Connected() ? int(count) : -1;
        if (masterIndex >= 0) {
            // When throttled, writes are timed by the poll timeout. POLLOUT is asked for only
            // after a refused write, since a writable master would otherwise wake the loop at
            // once.
            const bool wantWrite = !pending_.empty() && (blocked_ || !options_.throttle);
            fds[count++] = {line_.MasterFd(), short(POLLIN | (wantWrite ? POLLOUT : 0)), 0};
        }
        const int64_t timeoutUs = TimeoutUs(now);
        timespec timeout{timeoutUs / 1'000'000, long(timeoutUs % 1'000'000) * 1000};
        // NoTimeout passes a null timeout, so ppoll waits until a descriptor or signal is ready;
        // the timespec built from -1 is then unused.
        const int ready = ppoll(fds, count, timeoutUs == NoTimeout ? nullptr : &timeout, nullptr);
        if (ready < 0) continue;  // EINTR

        now = NowUs();
        // A stop returns before any data waiting on the line is read.
        if ((fds[0].revents & POLLIN) && HandleSignals(now)) return;
        const bool watched = watchIndex >= 0 && fds[watchIndex].revents;
        const bool masterEvent = masterIndex >= 0 && fds[masterIndex].revents;
        // Without a watch descriptor, the line is serviced on every wakeup so that a host opening
        // the slave is noticed.
        if (watched || masterEvent || watchIndex < 0) Feed(line_.Service(), now);
        // Once the master is writable again, the next pass's SendPending resumes.
        if (masterEvent && (fds[masterIndex].revents & POLLOUT)) blocked_ = false;
    }
}

void PtyServer::Feed(const std::string& received, int64_t nowUs)
{
    if (received.empty()) return;
    const int baud = line_.Baud();
    if (options_.throttle) {
        // Each byte keeps the baud and arrival time it came with, so a later baud change does not
        // stretch bytes already received.
        for (char c : received) incoming_.push_back({uint8_t(c), baud, nowUs});
        DeliverIncoming(nowUs);
        return;
    }
    for (char c : received) Receive(uint8_t(c), baud, nowUs);
}

void PtyServer::DeliverIncoming(int64_t nowUs)
{
    size_t delivered = 0;
    for (const Incoming& in : incoming_) {
        const int64_t doneUs = CompleteUs(in);
        // The queue is in arrival order, so the first byte still on the wire stops delivery.
        if (doneUs > nowUs) break;
        inputFreeUs_ = doneUs;
        // The modem is given the current time, which can be later than doneUs when the loop woke
        // late.
        Receive(in.Byte, in.Baud, nowUs);
        ++delivered;
    }
    incoming_.erase(incoming_.begin(), incoming_.begin() + long(delivered));
}

int64_t PtyServer::CompleteUs(const Incoming& in) const
{
    // A byte ends one byte time after the later of its arrival and the previous byte's end. Three
    // bytes arriving together at 9600 baud end at 1041, 2082 and 3123 µs. The floor of 50 baud
    // avoids division by zero.
    return std::max(inputFreeUs_, in.ArrivedUs) + BitsPerByte * 1'000'000 / std::max(in.Baud, 50);
}

void PtyServer::Receive(uint8_t byte, int baud, int64_t nowUs)
{
    modem_.Receive(byte, baud, nowUs / 1000);
    if (!log_.is_open()) return;
    const std::string at = millisecondsText(nowUs);
    const auto& lines = modem_.Transcript();
    // logged_ indexes the transcript, so each line is written once even when one byte adds
    // several.
    for (; logged_ < lines.size(); ++logged_) {
        const std::string& line = lines[logged_];
        log_ << line << '\n';
        // The transmitter state written after a radio.tx or radio.rx line is read at the moment
        // that line is logged.
        const bool tx = line.rfind("radio.tx ", 0) == 0;
        if (!tx && line.rfind("radio.rx ", 0) != 0) continue;
        const auto& transmitter = modem_.TransmitterState(tx ? SimModem::Radio::Tx : SimModem::Radio::Rx);
        log_ << "radio.at " << at << (tx ? " tx " : " rx ") << transmitter.Word() << ' '
             << (transmitter.power < 0 ? std::string("--") : hexByte(transmitter.power)) << '\n';
    }
    const auto& lost = modem_.LostBytes();
    for (; loggedLost_ < lost.size(); ++loggedLost_)
        log_ << "radio.lost " << at << ' ' << hexByte(lost[loggedLost_].Byte) << '\n';
    // Flushed after each byte, so the log can be followed while the simulator runs.
    log_.flush();
}

void PtyServer::TakeOutput()
{
    std::string out = modem_.TakeOutput();
    // Output is taken from the modem even with no host, so it is discarded rather than held.
    if (!line_.Connected() || out.empty()) return;
    // A byte reaches the host only when its last bit has: after an idle spell the
    // first one is due a byte time from now.
    if (options_.throttle && pending_.empty())
        nextByteUs_ = std::max(nextByteUs_, NowUs() + BitsPerByte * 1'000'000 / std::max(line_.Baud(), 50));
    pending_ += out;
}

void PtyServer::SendPending(int64_t nowUs)
{
    if (!line_.Connected()) {
        // With no host, pending output is discarded, so a host that opens the line later does not
        // get stale bytes.
        pending_.clear();
        blocked_ = false;
        return;
    }
    if (pending_.empty() || blocked_) return;
    if (!options_.throttle) {
        const size_t sent = line_.Write(pending_.data(), pending_.size());
        pending_.erase(0, sent);
        // A partial write marks the line blocked until ppoll reports POLLOUT.
        blocked_ = !pending_.empty();
        return;
    }
    const int baud = std::max(line_.Baud(), 50);
    const int64_t byteUs = BitsPerByte * 1'000'000 / baud;
    // Each byte is scheduled one byte time after the previous one. After a late wakeup, every byte
    // already due goes out in this pass.
    while (!pending_.empty() && nextByteUs_ <= nowUs) {
        // A refused byte stays first, with nextByteUs_ unchanged, so it is retried.
        if (line_.Write(pending_.data(), 1) == 0) {
            blocked_ = true;
            return;
        }
        pending_.erase(0, 1);
        nextByteUs_ += byteUs;
    }
}

bool PtyServer::HandleSignals(int64_t nowUs)
{
    signalfd_siginfo info{};
    bool stop = false;
    // The descriptor is non-blocking, so the loop drains every queued signal; a power cycle queued
    // beside a stop still runs.
    while (read(signalFd_, &info, sizeof info) == ssize_t(sizeof info)) {
        if (info.ssi_signo == SIGUSR1)
            modem_.PowerCycle(nowUs / 1000);
        else
            stop = true;
    }
    return stop;
}

int64_t PtyServer::TimeoutUs(int64_t nowUs) const
{
    int64_t timeout = NoTimeout;
    // Keeps the smallest candidate; NoTimeout remains only if nothing is waiting.
    auto atMost = [&timeout](int64_t us) { timeout = timeout == NoTimeout ? us : std::min(timeout, us); };
    const int64_t nextEventMs = modem_.NextEventMs();
    // A modem event already due gives 0, so ppoll returns at once.
    if (nextEventMs >= 0) atMost(std::max<int64_t>(0, nextEventMs * 1000 - nowUs));
    if (options_.throttle && !pending_.empty() && !blocked_ && line_.Connected())
        atMost(std::max<int64_t>(0, nextByteUs_ - nowUs));
    if (!incoming_.empty()) {
        atMost(std::max<int64_t>(0, CompleteUs(incoming_.front()) - nowUs));
    }
    // With no watch and no host, the loop checks every ReopenCheckUs (50 ms) for a host.
    if (line_.WatchFd() < 0 && !line_.Connected()) atMost(ReopenCheckUs);
    return timeout;
}
