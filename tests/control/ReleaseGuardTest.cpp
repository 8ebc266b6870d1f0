// The power test's transmitter guard on modemsim's pseudo-terminal, its radio
// strictly paced, with a hold of one second: the test's frames go through the
// guard; the guard releases the transmitter (power 0, then off) when the hold
// runs out whatever the program does, when the program goes, and when its stop
// left the release unsent; each power setting renews the hold; after its own
// release nothing of the program's reaches the radio.
#include "DeviceFixture.h"
#include "GuardProtocol.h"
#include "ProcessTable.h"
#include "ReleaseGuard.h"
#include "TransmitterLog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <unistd.h>

namespace {

constexpr int HoldMs = 1000;
const QByteArray Power("\x09\x03\x3F", 3);
const QByteArray PowerZero("\x09\x03\x00", 3);
const QByteArray Off("\x03\x20\x6A\x08\x14", 5);

class ReleaseGuardTest : public ::testing::Test {
protected:
    explicit ReleaseGuardTest(const QStringList& faults = {})
        : device(QStringList{QStringLiteral(SIM_PROFILES_DIR "/lumbrel-fdx.profile"), QStringLiteral("--log"),
                             dir.filePath(QStringLiteral("sim.log"))} +
                 faults)
    {
        guard.emplace();
        guard->SetHoldMs(HoldMs);
        // The modem in command mode sends no prompts on the radio's line.
        EXPECT_TRUE(device.Connect());
        device.radio.OpenRadioPort(device.port);
    }
    void Arm()
    {
        try {
            guard->Arm(device.port, {RadioComm::Frame(PowerZero), RadioComm::Frame(Off)});
        } catch (const RuntimeError& e) {
            FAIL() << e.Description().toStdString();
        }
    }
    // One of the test's commands through the guard, as the drivers send it.
    void Send(const QByteArray& command) { device.radio.SendRadioCommand(command, guard->Port()); }
    TransmitterLog Log() const { return TransmitterLog::FromFile(dir.filePath(QStringLiteral("sim.log"))); }
    // Waits until the guard's release is in the log, up to ms.
    TransmitterLog LogOnceReleased(int ms) const
    {
        QElapsedTimer timer;
        timer.start();
        TransmitterLog log = Log();
        while (!log.Frames().endsWith(QStringLiteral("03 20 6A 08 14")) && timer.elapsed() < ms) {
            QThread::msleep(20);
            log = Log();
        }
        return log;
    }

    QTemporaryDir dir;
    DeviceFixture device;
    std::optional<ReleaseGuard> guard;
    const QStringList keyedAndReleased{QStringLiteral("09 03 3F"), QStringLiteral("09 03 00"),
                                       QStringLiteral("03 20 6A 08 14")};
};

TEST_F(ReleaseGuardTest, TheHoldRunsOutWhateverTheProgramDoes)
{
    Arm();
    Send(Power);
    // The program does nothing more: stopped, paused, blocked.
    const TransmitterLog log = LogOnceReleased(HoldMs + GuardProtocol::GraceMs + 3000);
    EXPECT_EQ(log.Frames(), keyedAndReleased);
    EXPECT_EQ(log.States().last(), "off 00");
    EXPECT_EQ(log.Lost(), 0) << "each byte after the echo of the last";
    const double keyed = log.KeyedMs();
    std::cout << "keyed " << keyed << " ms with a hold of " << HoldMs << " ms\n";
    EXPECT_GE(keyed, HoldMs);
    EXPECT_LE(keyed, HoldMs + 2000);

    // The program comes back: nothing of its reaches the radio.
    EXPECT_EQ(guard->state(), ReleaseGuard::State::Released);
    EXPECT_TRUE(guard->SentRelease());
    try {
        Send(Power);
        ADD_FAILURE() << "the guard took a byte after its release";
    } catch (const RuntimeError& e) {
        EXPECT_TRUE(e.Description().contains("transmitter guard ended the power test")) << e.Description().toStdString();
    }
    guard->End();
    QThread::msleep(200);
    EXPECT_EQ(Log().Frames(), keyedAndReleased);
}

TEST_F(ReleaseGuardTest, EachPowerSettingRenewsTheHold)
{
    Arm();
    for (int i = 0; i < 3; ++i) {
        guard->Renew();
        Send(Power);
        QThread::msleep(HoldMs * 7 / 10);
    }
    EXPECT_EQ(guard->state(), ReleaseGuard::State::Holding) << "2.1 s after the start, 0.7 s after the last setting";
    const TransmitterLog log = LogOnceReleased(HoldMs + GuardProtocol::GraceMs + 3000);
    EXPECT_EQ(log.Frames().mid(3), keyedAndReleased.mid(1));
    EXPECT_LE(log.KeyedMs(), HoldMs + 2000);
    EXPECT_GE(log.KeyedMs(), HoldMs);
}

TEST_F(ReleaseGuardTest, TheProgramsOwnStopLeavesTheGuardNothingToSend)
{
    Arm();
    Send(Power);
    guard->Ending();
    Send(PowerZero);
    Send(Off);
    guard->End();
    EXPECT_FALSE(guard->SentRelease());
    EXPECT_EQ(guard->state(), ReleaseGuard::State::Idle);
    QThread::msleep(HoldMs + GuardProtocol::StopGraceMs);
    EXPECT_EQ(Log().Frames(), keyedAndReleased) << "released once";
}

TEST_F(ReleaseGuardTest, AStopThatLeftTheReleaseUnsentIsFinishedByTheGuard)
{
    Arm();
    Send(Power);
    guard->Ending();
    Send(PowerZero);
    // The stop failed before its last frame.
    guard->End();
    EXPECT_TRUE(guard->SentRelease());
    const TransmitterLog log = Log();
    EXPECT_EQ(log.Frames(), keyedAndReleased.mid(0, 2) + keyedAndReleased.mid(1)) << "power 0 again, then off";
    EXPECT_EQ(log.Lost(), 0);
}

TEST_F(ReleaseGuardTest, TheProgramsGoingReleasesAtOnce)
{
    Arm();
    Send(Power);
    QElapsedTimer sinceGone;
    sinceGone.start();
    guard.reset();
    const TransmitterLog log = Log();
    EXPECT_EQ(log.Frames(), keyedAndReleased);
    EXPECT_EQ(log.Lost(), 0);
    EXPECT_LT(sinceGone.elapsed(), 2000);
}

// A guard that cannot start, or ends at once: the test does not start, nothing is
// keyed, and the device stays the program's.
TEST_F(ReleaseGuardTest, NothingIsKeyedWithoutAGuardThatIsUp)
{
    for (const QString& program : {QStringLiteral("/bin/true"), dir.filePath(QStringLiteral("no-such-guard"))}) {
        SCOPED_TRACE(program.toStdString());
        guard->SetProgram(program);
        try {
            guard->Arm(device.port, {RadioComm::Frame(PowerZero), RadioComm::Frame(Off)});
            ADD_FAILURE() << "armed";
        } catch (const RuntimeError& e) {
            EXPECT_TRUE(e.Description().startsWith("The power test cannot start: its transmitter guard "))
                << e.Description().toStdString();
        }
        EXPECT_EQ(guard->state(), ReleaseGuard::State::Idle);
        EXPECT_TRUE(device.port.PortOpen());
    }
    EXPECT_EQ(Log().Frames(), QStringList());
}

// A radio that echoes but never answers: the guard waits out each reply's second
// asleep, not reading in a loop.
class SilentRadioGuardTest : public ReleaseGuardTest {
protected:
    SilentRadioGuardTest() : ReleaseGuardTest({QStringLiteral("--fault"), QStringLiteral("radio_silence_after=4")}) {}
};

TEST_F(SilentRadioGuardTest, TheGuardSleepsWhileItWaitsOnTheRadio)
{
    Arm();
    Send(Power);
    const pid_t pid = ProcessTable::ChildNamed(::getpid(), QString::fromLatin1(GuardProtocol::ProgramName));
    ASSERT_GT(pid, 0);
    long ticks = 0;
    QElapsedTimer timer;
    timer.start();
    // Its hold, then its two frames, each reply waited for a second.
    for (long now; (now = ProcessTable::CpuTicks(pid)) >= 0 && timer.elapsed() < 10000; QThread::msleep(20)) ticks = now;
    const TransmitterLog log = LogOnceReleased(1000);
    EXPECT_EQ(log.Frames(), keyedAndReleased);
    std::cout << "the guard used " << ticks << " clock ticks in " << timer.elapsed() << " ms\n";
    EXPECT_LT(ticks, 20) << "a fifth of a second at most";
    EXPECT_GE(timer.elapsed(), HoldMs + GuardProtocol::GraceMs + 1500) << "each reply waited for";
}

}  // namespace
