// The power test's ten seconds hold whatever the program does: stopped, without
// its transmitter guard, with a stop that fails, quit while the test starts, with
// the port's output held up. Each run is timed by modemsim's log: the transmitter
// is keyed at most 12 s from the last power setting, its release is complete
// (power 0, then off), and nothing of the program's reaches the modem or the
// radio after the guard's release.
#include "EndingSupport.h"
#include "GuardProtocol.h"
#include "ProcessTable.h"
#include "ReplyCount.h"
#include "ToolProbeRun.h"
#include "TransmitterLog.h"

#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr double LimitMs = 12000;
// Once the program runs again: the wait that was due while it was held ends at
// once, the next lets it finish what it was doing and see to what came
// meanwhile; then the window is shown.
const QStringList Resumed = {"wait", "2", "wait", "3", "show", "AdjPower", "click", "Finish"};

// Power 0, then the frame that switches the transmitter off.
bool complete(const QStringList& release)
{
    return release.size() == 2 && release[0] == QLatin1String("09 03 00") &&
           release[1].startsWith(QLatin1String("03 20 6A "));
}

// The release as the log has it, once it is there or the time is up.
TransmitterLog releasedLog(const ToolProbeRun& run, int ms)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const TransmitterLog log(run.Log());
        if (complete(log.Release()) || timer.elapsed() > ms) return log;
        QThread::msleep(20);
    }
}

void expectReleasedInTime(const TransmitterLog& log, const char* name)
{
    std::cout << name << ": keyed " << log.KeyedMs() << " ms from the last power setting\n";
    EXPECT_GT(log.KeyedMs(), 0) << log.Frames().join(" | ").toStdString();
    EXPECT_LE(log.KeyedMs(), LimitMs);
    EXPECT_TRUE(complete(log.Release())) << log.Release().join(" | ").toStdString();
    EXPECT_EQ(log.AfterRelease().join(" | ").toStdString(), "") << "nothing after the release";
    EXPECT_EQ(log.Lost(), 0) << "every byte paced";
}

pid_t guardOf(qint64 program) { return ProcessTable::ChildNamed(pid_t(program), GuardProtocol::ProgramName); }

// Stopped (SIGSTOP, as a debugger's pause) while keyed, for longer than the test
// may last: the guard releases the transmitter on time; continued, the program
// finds its test ended, says so, and sends nothing more.
TEST(PowerGuardEnding, AStoppedProgramIsReleasedOnTimeAndFindsItsTestEnded)
{
    ToolProbeRun run(QStringLiteral("lumbrel-fdx"));
    ASSERT_FALSE(run.Device().isEmpty());
    const ProgramProbe::Trigger pause{Keyed, [](qint64 pid) {
                                          ::kill(pid_t(pid), SIGSTOP);
                                          QThread::msleep(15000);
                                          ::kill(pid_t(pid), SIGCONT);
                                      }};
    ASSERT_TRUE(run.Probe(KeyedTest + Resumed, QString(),
                          {pause}));
    EXPECT_EQ(run.ExitCode(), 0) << run.Err().toStdString();
    expectReleasedInTime(releasedLog(run, 0), "stopped 15 s");
    EXPECT_EQ(run.Result().Shown(QStringLiteral("AdjPower"), 1).Value(QStringLiteral("TestPower.Value")), "False");
    EXPECT_TRUE(run.Err().contains("MSGBOX title=Warning text=The transmitter guard ended the power test: no power "
                                   "was set for 10 seconds."))
        << run.Err().toStdString();
}

// The X server hangs while keyed (stopped, as a server that no longer answers).
// The program runs on for a while (what it sends the server is buffered): its
// Finish begins the stop, which then blocks on the display. The guard releases
// on time all the same, and the program, continued, says what happened.
TEST(PowerGuardEnding, AHungDisplayHoldsNothingUp)
{
    VirtualDisplay display;
    ASSERT_FALSE(display.Name().isEmpty()) << "Xvfb did not start";
    ToolProbeRun run(QStringLiteral("lumbrel-fdx"));
    ASSERT_FALSE(run.Device().isEmpty());
    display.Serve(run.Harness());
    const ProgramProbe::Trigger hang{Keyed, [&](qint64) {
                                         ::kill(pid_t(display.Pid()), SIGSTOP);
                                         QThread::msleep(15000);
                                         ::kill(pid_t(display.Pid()), SIGCONT);
                                     }};
    ASSERT_TRUE(run.Probe(KeyedTest + Resumed, QString(),
                          {hang}));
    EXPECT_EQ(run.ExitCode(), 0) << run.Err().toStdString();
    expectReleasedInTime(releasedLog(run, 0), "display hung 15 s");
    EXPECT_TRUE(run.Err().contains("MSGBOX title=Warning text=The transmitter guard ended the power test"))
        << run.Err().toStdString();
    EXPECT_FALSE(run.Err().contains("Comm Port Error")) << "a port the guard let go is not a port that failed";
}

// The guard killed while keyed: the program ends the test with its own stop and
// tells the user; the guard is not left a zombie.
TEST(PowerGuardEnding, AGuardThatDiesEndsTheTestWithTheProgramsOwnStop)
{
    ToolProbeRun run(QStringLiteral("lumbrel-fdx"));
    ASSERT_FALSE(run.Device().isEmpty());
    pid_t guard = -1;
    QString afterDeath = QStringLiteral("unseen");
    const ProgramProbe::Trigger killGuard{Keyed, [&](qint64 pid) {
                                              guard = guardOf(pid);
                                              if (guard > 0) ::kill(guard, SIGKILL);
                                              QThread::msleep(1500);
                                              afterDeath = ProcessState(guard);
                                          }};
    ASSERT_TRUE(run.Probe(KeyedTest + QStringList{"wait", "3", "show", "AdjPower", "click", "Finish"}, QString(),
                          {killGuard}));
    EXPECT_EQ(run.ExitCode(), 0) << run.Err().toStdString();
    ASSERT_GT(guard, 0) << "a guard held the test";
    EXPECT_EQ(afterDeath, "") << "reaped, not a zombie";
    expectReleasedInTime(releasedLog(run, 0), "guard killed");
    EXPECT_TRUE(run.Err().contains("text=The power test's transmitter guard has stopped: the test has been ended."))
        << run.Err().toStdString();
    EXPECT_EQ(run.Result().Shown(QStringLiteral("AdjPower"), 1).Value(QStringLiteral("TestPower.Value")), "False");
}

// The modem falls silent after the test's "ST" while the radio still answers:
// the stop fails, and the guard sends the release that it left unsent.
TEST(PowerGuardEnding, AStopThatFailedIsFinishedByTheGuard)
{
    ReplyCount count("lumbrel-fdx");
    count.Read();
    ASSERT_TRUE(count.StartPowerTest());
    const int silentAfter = count.ModemBytes();

    ToolProbeRun run(QStringLiteral("lumbrel-fdx"),
                     {QStringLiteral("--fault"), QStringLiteral("silence_after=%1").arg(silentAfter)});
    ASSERT_FALSE(run.Device().isEmpty());
    ASSERT_TRUE(run.Probe(KeyedTest + QStringList{"click", "Finish"}));
    EXPECT_EQ(run.ExitCode(), 0) << run.Err().toStdString();
    expectReleasedInTime(releasedLog(run, 0), "stop failed");
    EXPECT_TRUE(run.Err().contains("text=The power test did not end cleanly:")) << run.Err().toStdString();
    EXPECT_TRUE(run.Err().contains("\\nThe transmitter guard has switched the transmitter off.")) << run.Err().toStdString();
}

// SIGTERM once the transmitter is tuned, before its power is set: the start is
// cancelled, the power is never written, the stop goes out and the program ends.
TEST(PowerGuardEnding, AQuitDuringTheStartCancelsItBeforeThePower)
{
    ToolProbeRun run(QStringLiteral("lumbrel-fdx"));
    ASSERT_FALSE(run.Device().isEmpty());
    SignalSender sender(SIGTERM);
    const auto tuned = [&run] { return PowerSteps(run.TxFrames()).contains(QStringLiteral("tune")); };
    ASSERT_TRUE(run.Probe(KeyedTest + QStringList{"wait", "30", "click", "Finish"}, QString(),
                          {sender.At(QStringLiteral("MSGBOX title=Warning"), tuned)}));
    ASSERT_TRUE(sender.Sent());
    EXPECT_EQ(run.ExitCode(), 128 + SIGTERM) << run.Err().toStdString();
    QThread::msleep(1500);
    QStringList steps;
    for (const QString& step : PowerSteps(run.TxFrames()))
        if (!step.startsWith(QLatin1String("frame"))) steps << step;
    EXPECT_EQ(steps.join(", ").toStdString(), "tune, power 0, off") << "no power before the stop";
    EXPECT_EQ(TransmitterLog(run.Log()).Lost(), 0);
}

// The port's output held up (flow control) when the guard acts: it retries, and
// once the output goes again its release goes out, paced.
TEST(PowerGuardEnding, OutputHeldUpIsRetried)
{
    ToolProbeRun run(QStringLiteral("lumbrel-fdx"));
    ASSERT_FALSE(run.Device().isEmpty());
    QString beforeResume = QStringLiteral("unseen");
    bool held = false;
    const ProgramProbe::Trigger holdAndKill{Keyed, [&](qint64 pid) {
                                                QThread::msleep(300);
                                                // A second opener: only a privileged one passes exclusive mode.
                                                const int line = ::open(run.Device().toLocal8Bit().constData(),
                                                                        O_RDWR | O_NOCTTY | O_NONBLOCK);
                                                held = line >= 0 && ::tcflow(line, TCOOFF) == 0;
                                                ::kill(pid_t(pid), SIGKILL);
                                                QThread::msleep(3000);
                                                beforeResume = TransmitterLog(run.Log()).Release().join(" | ");
                                                if (line >= 0) {
                                                    ::tcflow(line, TCOON);
                                                    ::close(line);
                                                }
                                            }};
    ASSERT_TRUE(run.Probe(KeyedTest + QStringList{"wait", "30", "click", "Finish"}, QString(), {holdAndKill}));
    if (!held) GTEST_SKIP() << "the line could not be held up (needs root)";
    EXPECT_EQ(beforeResume, "") << "nothing went while the output was held";
    const TransmitterLog log = releasedLog(run, 5000);
    std::cout << "output held 3 s: keyed " << log.KeyedMs() << " ms from the last power setting\n";
    EXPECT_TRUE(complete(log.Release())) << log.Release().join(" | ").toStdString();
    EXPECT_EQ(log.Lost(), 0);
}

}  // namespace
