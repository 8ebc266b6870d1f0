// The power test's transmitter guard. For the whole test it holds the serial port
// and the test's deadline: the program reaches the port only through it, and it
// releases the transmitter itself when the deadline passes, when the program goes
// without saying that its stop is over, or when that stop left the release
// unsent. After its own release it takes nothing more from the program.
//
// It sends as the radio link does: each byte once the one before has been echoed
// or its echo's second has passed. It sleeps in poll, and always ends.
// No library beyond the C one, nothing that allocates: system calls only.
#include "GuardProtocol.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace {

using namespace GuardProtocol;

constexpr int Port = PortFd;
constexpr int Program = ProgramFd;
using RadioLine::Cr;
using RadioLine::Esc;
constexpr int MaxFrames = 4;
constexpr int MaxFrameBytes = 64;
// A pause between tries of output that is held up.
constexpr int HeldRetryMs = 10;

struct Frame {
    unsigned char bytes[MaxFrameBytes];
    int size = 0;
};
Frame frames[MaxFrames];
int frameCount = 0;

long long nowMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

void sleepMs(int ms) { ::poll(nullptr, 0, ms); }

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool parseFrame(const char* hex, Frame& frame)
{
    frame.size = 0;
    for (; hex[0]; hex += 2) {
        const int high = hexDigit(hex[0]);
        const int low = hex[1] ? hexDigit(hex[1]) : -1;
        if (high < 0 || low < 0 || frame.size == MaxFrameBytes) return false;
        frame.bytes[frame.size++] = static_cast<unsigned char>(high * 16 + low);
    }
    return frame.size > 0;
}

// One byte of the port within ms, or -1. A port that has hung up answers at once.
int readByte(int ms)
{
    const long long deadline = nowMs() + ms;
    for (;;) {
        unsigned char b = 0;
        const ssize_t n = ::read(Port, &b, 1);
        if (n == 1) return b;
        if (n < 0 && errno != EAGAIN && errno != EINTR) return -1;
        // 0: nothing waiting (a raw line that does not block reads so).
        const long long left = deadline - nowMs();
        if (left <= 0) return -1;
        pollfd in{Port, POLLIN, 0};
        const int ready = ::poll(&in, 1, int(left));
        if (ready > 0 && !(in.revents & POLLIN)) return -1;
    }
}

// Writes the bytes, retrying output held up until heldUntil; false when it
// would not go out by then or the port failed.
// How many of the bytes went out: all of them, unless the line failed or stayed
// held up until heldUntil.
size_t writeAll(const unsigned char* bytes, size_t size, long long heldUntil)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(Port, bytes + done, size - done);
        if (n > 0) {
            done += size_t(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) return done;
        if (nowMs() >= heldUntil) return done;
        pollfd out{Port, POLLOUT, 0};
        ::poll(&out, 1, HeldRetryMs);
        // A line stopped by flow control may still report room: never retry at once.
        sleepMs(HeldRetryMs);
    }
    return done;
}

// Waits until what was written has left the line, until heldUntil.
bool drained(long long heldUntil)
{
    for (;;) {
        int pending = 0;
        if (::ioctl(Port, TIOCOUTQ, &pending) != 0 || pending == 0) return true;
        if (nowMs() >= heldUntil) return false;
        sleepMs(2);
    }
}

// One frame, paced as the radio link paces it; false when a byte did not go out
// or was not echoed.
bool sendFrame(const Frame& frame, long long heldUntil)
{
    bool echoed = true;
    for (int i = 0; i < frame.size; ++i) {
        const unsigned char b = frame.bytes[i];
        if (!drained(heldUntil) || writeAll(&b, 1, heldUntil) != 1) return false;
        // The radio echoes each byte, and the opening ESC as ESC CR. A byte not
        // echoed is followed by the next once its second is over: the radio may
        // still take the frame.
        const int echo = readByte(EchoMs);
        if (echo < 0) echoed = false;
        else if (b == Esc && echo == Esc && readByte(EchoMs) != Cr) echoed = false;
        else if (echo != b && !(b == Esc && echo == Esc)) echoed = false;
    }
    // The radio's reply, up to its CR, each byte within its second.
    for (;;) {
        const int c = readByte(EchoMs);
        if (c < 0 || c == Cr) break;
    }
    return echoed;
}

termios releaseLine{};
bool haveLine = false;
int releaseLevels = 0;
bool haveLevels = false;

// The release, on the line the test keyed the transmitter on.
int release()
{
    if (haveLine) ::tcsetattr(Port, TCSANOW, &releaseLine);
    if (haveLevels) ::ioctl(Port, TIOCMSET, &releaseLevels);
    // What the program's last exchange left unread is not an echo of ours.
    ::tcflush(Port, TCIFLUSH);
    const long long heldUntil = nowMs() + HeldOutputMs;
    bool confirmed = true;
    for (int i = 0; i < frameCount; ++i)
        if (!sendFrame(frames[i], heldUntil)) confirmed = false;
    drained(heldUntil);
    return confirmed ? ReleaseSent : ReleaseUnconfirmed;
}

void tell(char word, const unsigned char* data = nullptr, size_t size = 0)
{
    unsigned char packet[MaxPacket];
    packet[0] = static_cast<unsigned char>(word);
    if (size > sizeof packet - 1) size = sizeof packet - 1;
    if (size) std::memcpy(packet + 1, data, size);
    // A program that does not read (stopped) loses what does not fit.
    ::send(Program, packet, size + 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}

// Follows the program's bytes: which of the release frames it has sent, in order.
struct ProgramRelease {
    unsigned char tail[MaxFrameBytes]{};
    int tailSize = 0;
    int sent = 0;  // release frames gone out, in order

    void Byte(unsigned char b)
    {
        if (tailSize == MaxFrameBytes) {
            std::memmove(tail, tail + 1, MaxFrameBytes - 1);
            --tailSize;
        }
        tail[tailSize++] = b;
        if (sent >= frameCount) return;
        const Frame& next = frames[sent];
        if (tailSize >= next.size && std::memcmp(tail + tailSize - next.size, next.bytes, size_t(next.size)) == 0) {
            ++sent;
            tailSize = 0;
        }
    }
    bool Complete() const { return sent >= frameCount; }
};

}  // namespace

int main(int argc, char** argv)
{
    // Only the program's word, its going or the deadline may set it off.
    const int ignored[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU};
    for (int s : ignored) ::signal(s, SIG_IGN);
    // Nothing else of the program's is held open here.
    ::close_range(Program + 1, ~0U, 0);

    if (argc < 2) return BadArguments;
    const long hold = std::strtol(argv[1], nullptr, 10);
    if (hold <= 0) return BadArguments;
    if (argc - 2 > MaxFrames) return BadArguments;
    for (int i = 2; i < argc; ++i)
        if (!parseFrame(argv[i], frames[frameCount++])) return BadArguments;

    // The line as the test has it now, the radio's: the release goes out on it
    // wherever the program has taken the line by then.
    haveLine = ::tcgetattr(Port, &releaseLine) == 0;
    haveLevels = ::ioctl(Port, TIOCMGET, &releaseLevels) == 0;

    tell(Up);
    long long held = nowMs() + hold;  // the test's start, or its last power setting
    bool ending = false;
    bool portAlive = true;
    ProgramRelease program;
    unsigned char packet[MaxPacket];

    for (;;) {
        const long long deadline = held + (ending ? StopGraceMs : GraceMs) + (program.sent > 0 ? AfterPowerZeroMs : 0);
        const long long now = nowMs();
        if (now >= deadline) {
            const int status = release();
            tell(Released);
            return status;
        }
        pollfd fds[2] = {{Program, POLLIN, 0}, {Port, POLLIN, 0}};
        const int ready = ::poll(fds, portAlive ? 2 : 1, int(deadline - now));
        if (ready <= 0) continue;

        if (fds[0].revents) {
            const ssize_t n = ::recv(Program, packet, sizeof packet, MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            // The program went without saying its stop was over, however it ended.
            if (n <= 0) return program.Complete() ? NothingSent : release();
            const unsigned char* payload = packet + 1;
            const size_t size = size_t(n - 1);
            switch (char(packet[0])) {
            case Line:
                if (size == sizeof(LineSettings)) {
                    LineSettings line;
                    std::memcpy(&line, payload, sizeof line);
                    ::tcsetattr(Port, TCSANOW, &line.attributes);
                    if (line.raise) ::ioctl(Port, TIOCMBIS, &line.raise);
                    if (line.lower) ::ioctl(Port, TIOCMBIC, &line.lower);
                    if (line.flush) ::tcflush(Port, TCIOFLUSH);
                }
                break;
            case Write: {
                // Only what went out counts towards the program's own release, and a
                // line held up does not hold the deadline up.
                const size_t sent = writeAll(payload, size, std::min(nowMs() + HeldOutputMs, deadline));
                for (size_t i = 0; i < sent; ++i) program.Byte(payload[i]);
                break;
            }
            case DropInput: ::tcflush(Port, TCIFLUSH); break;
            case DropOutput: ::tcflush(Port, TCOFLUSH); break;
            case Renew:
                if (!ending) {
                    held = nowMs() + hold;
                    program.sent = 0;
                }
                break;
            case Ending: ending = true; break;
            case Stopped: return program.Complete() ? NothingSent : release();
            default: break;
            }
        }
        if (portAlive && fds[1].revents) {
            const ssize_t n = ::read(Port, packet + 1, sizeof packet - 1);
            if (n > 0) tell(Data, packet + 1, size_t(n));
            // Woken with nothing to read: the line hung up. Polling it again would
            // return at once; the deadline still stands.
            else if (!(fds[1].revents & POLLIN) || n == 0) portAlive = false;
        }
    }
}
