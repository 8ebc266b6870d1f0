// The record of unfinished writes as users meet it: instances of the program on
// modems of their own, sharing one state folder, killed in the middle of writes,
// with a folder that holds what it should not.
#include "EndingSupport.h"
#include "ToolProbeRun.h"
#include "WriteRuns.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <sys/stat.h>

#ifndef SLOWSYNC_PATH
#error "SLOWSYNC_PATH must name the slow-disk library"
#endif

namespace {

void killProbe(qint64 pid) { ::kill(pid_t(pid), SIGKILL); }

// A program killed leaves its device in exclusive mode: the test takes the cable
// out and puts it back, as a user would.
void releasePort(const QString& device)
{
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
}

// Killed once the write has written a location of the modem.
void killMidWrite(ToolProbeRun& run, const QStringList& before = {})
{
    const ProgramProbe::Trigger kill{QStringLiteral("PTTTime="), killProbe, 1, Writing(run)};
    ASSERT_TRUE(run.Probe(before + EditAndWrite + QStringList{"wait", "30"}, QString(), {kill}));
    ASSERT_NE(run.Log().last(), QLatin1String("CR")) << "killed before the end";
    releasePort(run.Device());
}

void writeWhole(ToolProbeRun& run, const QStringList& before = {})
{
    ASSERT_TRUE(run.Probe(before + EditAndWrite));
    ASSERT_EQ(run.Log().last(), QLatin1String("CR")) << run.Err().toStdString();
}

void shareState(ToolProbeRun& with, ToolProbeRun& run)
{
    run.Harness().SetEnvironment(QStringLiteral("XDG_STATE_HOME"), StateFolder(with.Harness()));
}

// A write ends in one instance while another's starts: the other's record stays.
TEST(UnfinishedWriteRecord, AWriteEndingMeanwhileKeepsAnotherInstancesRecord)
{
    ToolProbeRun slow(QStringLiteral("lumbrel-fdx")), other(QStringLiteral("lumbrel-fdx"));
    ASSERT_FALSE(slow.Device().isEmpty() || other.Device().isEmpty());
    shareState(slow, other);
    // The first instance's record takes long to reach the disk; the other writes
    // a whole modem meanwhile.
    ProgramProbe& harness = slow.Harness();
    harness.SetEnvironment(QStringLiteral("LD_PRELOAD"), QStringLiteral(SLOWSYNC_PATH));
    harness.SetEnvironment(QStringLiteral("SLOW_SYNC_FOLDER"), StateFolder(harness));
    harness.SetEnvironment(QStringLiteral("SLOW_SYNC_MS"), QStringLiteral("12000"));
    bool otherWrote = false;
    const ProgramProbe::Trigger meanwhile{QStringLiteral("SLOWSYNC"), [&](qint64) {
                                              otherWrote = other.Probe(EditAndWrite) &&
                                                           other.Log().last() == QLatin1String("CR");
                                          }};
    const ProgramProbe::Trigger kill{QStringLiteral("PTTTime="), killProbe, 1, Writing(slow)};
    ASSERT_TRUE(slow.Probe(EditAndWrite + QStringList{"wait", "60"}, QString(), {meanwhile, kill}));
    ASSERT_TRUE(otherWrote) << other.Err().toStdString();
    ASSERT_NE(slow.Log().last(), QLatin1String("CR")) << "killed before the end";

    EXPECT_EQ(ToldAtStart(slow), UnfinishedBox(slow.Device())) << slow.Err().toStdString();
}

// A check word that the modem does not take leaves the write unfinished.
class CheckFailsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CheckFailsTest, TheNextStartTellsTheWriteDidNotFinish)
{
    ToolProbeRun run(QStringLiteral("lumbrel-fdx"), {QStringLiteral("--fault"), QLatin1String(GetParam())});
    ASSERT_FALSE(run.Device().isEmpty());
    ASSERT_TRUE(run.Probe(EditAndWrite));
    ASSERT_FALSE(run.Result().boxes.isEmpty()) << "the write failed with a message";
    EXPECT_EQ(ToldAtStart(run), UnfinishedBox(run.Device())) << run.Err().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachFault, CheckFailsTest, ::testing::Values("check_stuck=1234", "er_on=CR"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(0, std::string(info.param).find('='));
                         });

// What stands where a record should be: the user is asked, the folder and the
// cause named; "No" leaves the modem untouched, and nothing waits for a reader.
struct Obstacle {
    const char* name;
    std::function<void(ToolProbeRun&)> make;
    // The cause the question names.
    std::function<QString(ToolProbeRun&)> cause;
};

void PrintTo(const Obstacle& obstacle, std::ostream* out) { *out << obstacle.name; }

class ObstacleTest : public ::testing::TestWithParam<Obstacle> {};

TEST_P(ObstacleTest, TheUserIsAskedAndNoIsNoWrite)
{
    ToolProbeRun run(QStringLiteral("lumbrel-fdx"));
    ASSERT_FALSE(run.Device().isEmpty());
    GetParam().make(run);
    ASSERT_TRUE(run.Probe({"read", "type", "PTTTime", "20", "answer", "No", "write"})) << "the program did not wait";
    ASSERT_EQ(run.Result().boxes.size(), 1) << run.Err().toStdString();
    EXPECT_EQ(run.Result().boxes[0].toStdString(),
              QStringLiteral("Halvex Programmer|The record of unfinished writes cannot be kept in %1: %2.\n\nShould "
                             "this write be cut short (the program killed, the power lost), the next start could not "
                             "tell you that the modem holds part of a configuration. Write to the modem all the same?")
                  .arg(RecordFolder(run.Harness()), GetParam().cause(run))
                  .toStdString());
    EXPECT_TRUE(LinesStarting(run.Log(), QStringLiteral("WN")).isEmpty()) << "the modem is untouched";

    // Yes: the write goes ahead, as the user chose.
    ASSERT_TRUE(run.Probe({"read", "type", "PTTTime", "20", "answer", "Yes", "write"}));
    EXPECT_EQ(run.Log().last(), QLatin1String("CR"));
}

void fifoAt(const QString& path)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

QString notRegular(ToolProbeRun& run)
{
    return QStringLiteral("the record of %1 there is not a regular file").arg(run.Device());
}

const Obstacle obstacles[] = {
    {"Fifos",
     [](ToolProbeRun& run) {
         // Where an older program put its new record, and where the port's record goes.
         fifoAt(StateFolder(run.Harness()) + QStringLiteral("/ZenvoProgrammer/UnfinishedWrites.new"));
         fifoAt(RecordPath(run.Harness(), run.Device()));
     },
     notRegular},
    {"RecordIsAFolder",
     [](ToolProbeRun& run) {
         ASSERT_TRUE(QDir().mkpath(RecordPath(run.Harness(), run.Device())));
         ASSERT_TRUE(QDir().mkpath(StateFolder(run.Harness()) + QStringLiteral("/ZenvoProgrammer/UnfinishedWrites")));
     },
     notRegular},
    {"FolderIsAFile",
     [](ToolProbeRun& run) {
         ASSERT_TRUE(QDir().mkpath(StateFolder(run.Harness())));
         QFile file(StateFolder(run.Harness()) + QStringLiteral("/ZenvoProgrammer"));
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
     },
     [](ToolProbeRun& run) { return StateFolder(run.Harness()) + QStringLiteral("/ZenvoProgrammer is not a folder"); }},
};

INSTANTIATE_TEST_SUITE_P(EachObstacle, ObstacleTest, ::testing::ValuesIn(obstacles),
                         [](const ::testing::TestParamInfo<Obstacle>& info) { return std::string(info.param.name); });

// Anything in the record that is not a record is told to nobody, and a write
// killed beside it is told once.
TEST(UnfinishedWriteRecord, GarbageIsNotTold)
{
    ToolProbeRun run(QStringLiteral("lumbrel-fdx"));
    ASSERT_FALSE(run.Device().isEmpty());
    QByteArray binary(60 * 1024, '\0');
    for (int i = 0; i < binary.size(); ++i) binary[i] = char((i * 7919) % 251);
    auto plant = [](const QString& path, const QByteArray& content) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    plant(StateFolder(run.Harness()) + QStringLiteral("/ZenvoProgrammer/UnfinishedWrites"), binary);
    plant(RecordFolder(run.Harness()) + QStringLiteral("/%2Fdev%2Fjunk"), binary);
    plant(RecordPath(run.Harness(), run.Device()), "/dev/ttyS0\n");
    EXPECT_TRUE(ToldAtStart(run).empty());
    EXPECT_LE(run.Result().boxes.size(), 1) << run.Err().toStdString();

    killMidWrite(run);
    EXPECT_EQ(ToldAtStart(run), UnfinishedBox(run.Device()));
}

// A modem written through a link to its device is one modem with the device.
TEST(UnfinishedWriteRecord, TwoNamesOfOneDeviceAreOneRecord)
{
    ToolProbeRun run(QStringLiteral("lumbrel-fdx"));
    ASSERT_FALSE(run.Device().isEmpty());
    QTemporaryDir links;
    const QString byId = links.filePath(QStringLiteral("usb-Maker_Cable_0001-if00-port0"));
    const QString broken = links.filePath(QStringLiteral("modem\nline"));
    ASSERT_TRUE(QFile::link(run.Device(), byId) && QFile::link(run.Device(), broken));

    killMidWrite(run, {"port", byId});
    EXPECT_EQ(ToldAtStart(run), UnfinishedBox(run.Device()));
    writeWhole(run);
    EXPECT_TRUE(ToldAtStart(run).empty());

    killMidWrite(run, {"port", broken});
    EXPECT_EQ(ToldAtStart(run), UnfinishedBox(run.Device()));
    writeWhole(run, {"port", broken});
    EXPECT_TRUE(ToldAtStart(run).empty());
}

// While one instance writes, another started for another modem tells nothing of
// it; once the first is killed, the next start does.
TEST(UnfinishedWriteRecord, ARunningWriteIsNotToldByAnotherInstance)
{
    ToolProbeRun writer(QStringLiteral("lumbrel-fdx")), other(QStringLiteral("lumbrel-fdx"));
    ASSERT_FALSE(writer.Device().isEmpty() || other.Device().isEmpty());
    shareState(writer, other);
    QStringList toldMeanwhile;
    bool otherRan = false;
    const ProgramProbe::Trigger meanwhile{QStringLiteral("PTTTime="),
                                          [&](qint64 pid) {
                                              // Held in the middle of its write for as long as the other runs.
                                              ::kill(pid_t(pid), SIGSTOP);
                                              otherRan = other.Probe({"wait", "1", "read"});
                                              toldMeanwhile = UnfinishedBoxes(other.Result());
                                              ::kill(pid_t(pid), SIGKILL);
                                          },
                                          1, Writing(writer)};
    ASSERT_TRUE(writer.Probe(EditAndWrite + QStringList{"wait", "30"}, QString(), {meanwhile}));
    ASSERT_TRUE(otherRan);
    EXPECT_TRUE(toldMeanwhile.isEmpty()) << toldMeanwhile.join('\n').toStdString();
    EXPECT_EQ(ToldAtStart(writer), UnfinishedBox(writer.Device()));
}

// Old firmware that did not keep the modem's type has it stored, and its check
// word repaired, by a Read and before a Write; a repair whose check fails is told.
TEST(UnfinishedWriteRecord, TheTypeRepairOfARead)
{
    ToolProbeRun run(QStringLiteral("old-firmware"), {QStringLiteral("--fault"), QStringLiteral("er_on=CR")});
    ASSERT_FALSE(run.Device().isEmpty());
    ASSERT_TRUE(run.Probe({"read"}));
    ASSERT_FALSE(LinesStarting(run.Log(), QStringLiteral("WN185")).isEmpty()) << "the type was stored";
    EXPECT_EQ(ToldAtStart(run), UnfinishedBox(run.Device())) << run.Err().toStdString();
}

TEST(UnfinishedWriteRecord, TheTypeRepairBeforeAWrite)
{
    ToolProbeRun source(QStringLiteral("old-firmware"));
    ToolProbeRun target(QStringLiteral("old-firmware"), {QStringLiteral("--fault"), QStringLiteral("er_on=CR")});
    ASSERT_FALSE(source.Device().isEmpty() || target.Device().isEmpty());
    QTemporaryDir files;
    const QString saved = files.filePath(QStringLiteral("old.mdb"));
    ASSERT_TRUE(source.Probe({"read", "save", saved}));
    ASSERT_TRUE(QFile::exists(saved)) << source.Err().toStdString();
    ASSERT_TRUE(target.Probe({"open", saved, "write"}));
    ASSERT_FALSE(LinesStarting(target.Log(), QStringLiteral("WN185")).isEmpty()) << "the type was stored";
    EXPECT_EQ(ToldAtStart(target), UnfinishedBox(target.Device())) << target.Err().toStdString();
}

}  // namespace
