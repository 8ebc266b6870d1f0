// The record of unfinished writes as instances share it: each process below is
// an instance of the program, the record layer alone.
#include "ScriptedPrompt.h"
#include "UnfinishedWrites.h"
#include "WriteRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Scope = WriteJournal::Scope;

// Runs the body in a process of its own, started at once; Wait gives its exit
// status (128 plus the signal for a process killed).
class Instance {
public:
    // With a gate (a pipe), the body starts once its writing end is closed.
    explicit Instance(const std::function<int()>& body, const int* gate = nullptr)
    {
        // The parent gets the child's pid and returns. The child runs the body and leaves through
        // _exit, so the parent's copied objects are never destroyed in the child.
        pid_ = ::fork();
        if (pid_ != 0) return;
        // The child closes its own copy of the writing end. read then blocks until every copy is
        // closed (the parent's and each other child's) and returns at end of file, so all children
        // start together.
        if (gate) {
            ::close(gate[1]);
            char go = 0;
            [[maybe_unused]] const ssize_t n = ::read(gate[0], &go, 1);
        }
        ::_exit(body());
    }
    // For example, a process killed by SIGKILL (9) gives 137. The result is -1 if waitpid did not
    // return this child.
    int Wait()
    {
        int status = 0;
        if (::waitpid(pid_, &status, 0) != pid_) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid_;
};

// XDG_STATE_HOME is pointed at a fresh temporary folder for each test and restored in TearDown.
// Children created by fork inherit it.
class UnfinishedWritesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(state_.isValid() && devices_.isValid());
        oldState_ = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", QFile::encodeName(state_.path()));
    }
    void TearDown() override { qputenv("XDG_STATE_HOME", oldState_); }

    // A file that stands for a serial device.
    QString device(const QString& name) const
    {
        // Creates an empty file that stands in for a port; the file closes when the function
        // returns.
        const QString path = devices_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
    // Joins Folder with WriteRecord's name for the device's canonical path, which is where the
    // record for that port is expected.
    QString recordPath(const QString& device) const
    {
        return UnfinishedWrites::Folder() + '/' + QFile::decodeName(WriteRecord::NameOf(UnfinishedWrites::Canonical(device)));
    }

    QTemporaryDir state_;
    QTemporaryDir devices_;
    QByteArray oldState_;
    ScriptedPrompt prompt_;
    // Initialized after prompt_ because members are built in declaration order, and it holds a
    // reference to prompt_.
    UnfinishedWrites journal_{prompt_, QStringLiteral("Halvex Programmer")};
};

// Two instances that write at the same moment, round after round, each ending its
// writes and then being killed in the middle of one: both records are there.
TEST_F(UnfinishedWritesTest, TwoInstancesKeepEachOthersRecords)
{
    const QStringList ports = {device(QStringLiteral("ttyA")), device(QStringLiteral("ttyB"))};
    for (int round = 0; round < 5; ++round) {
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        std::vector<Instance> instances;
        for (const QString& port : ports) {
            // Each child has its own prompt and journal. It returns 1 if Begin fails or no record
            // exists while writing, 2 if its own accepted device is still listed, and 3 only if it
            // survived SIGKILL.
            instances.emplace_back(
                [&, port] {
                    ScriptedPrompt prompt;
                    UnfinishedWrites journal(prompt, QString());
                    const QString own = QFile::decodeName(UnfinishedWrites::Canonical(port));
                    for (int write = 0; write < 100; ++write) {
                        auto entry = journal.Begin(port, Scope::Whole);
                        if (!entry || !QFile::exists(recordPath(port))) return 1;
                        entry->Accepted();
                        if (UnfinishedWrites::Devices().contains(own)) return 2;
                    }
                    // The open entry keeps its record; SIGKILL ends the process without running
                    // any destructor.
                    auto killed = journal.Begin(port, Scope::Whole);
                    ::raise(SIGKILL);
                    return 3;
                },
                gate);
        }
        ::close(gate[0]);
        ::close(gate[1]);
        for (Instance& instance : instances) EXPECT_EQ(instance.Wait(), 128 + SIGKILL) << "round " << round;
        QStringList expected;
        for (const QString& port : ports) expected << QFile::decodeName(UnfinishedWrites::Canonical(port));
        // The comparison is order-sensitive: ttyA's record must be listed before ttyB's.
        ASSERT_EQ(UnfinishedWrites::Devices(), expected) << "round " << round;
        ASSERT_TRUE(prompt_.Boxes().isEmpty());
        // An accepted whole write on each port clears the records before the next round.
        for (const QString& port : ports) journal_.Begin(port, Scope::Whole)->Accepted();
        ASSERT_TRUE(UnfinishedWrites::Devices().isEmpty());
    }
}

// A write running in one instance is not told by another; once the instance is
// gone without the modem's check, it is.
TEST_F(UnfinishedWritesTest, ARunningWriteIsNotToldAsUnfinished)
{
    const QString port = device(QStringLiteral("ttyA"));
    const QString canonical = QFile::decodeName(UnfinishedWrites::Canonical(port));
    // Forks a child whose exit status is the number of devices Devices reports there.
    auto seenByAnother = [] { return Instance([] { return int(UnfinishedWrites::Devices().size()); }).Wait(); };
    {
        // The entry stays open until the end of this block and is then dropped without Accepted,
        // which leaves its record.
        auto entry = journal_.Begin(port, Scope::Whole);
        ASSERT_TRUE(entry);
        EXPECT_EQ(seenByAnother(), 0);
        EXPECT_TRUE(UnfinishedWrites::Devices().isEmpty()) << "nor by the instance itself";
    }
    EXPECT_EQ(seenByAnother(), 1);
    EXPECT_EQ(UnfinishedWrites::Devices(), QStringList{canonical});
}

// Only the modem's acceptance of the check word ends a record; a repair of one
// location ends only its own.
TEST_F(UnfinishedWritesTest, TheRecordGoesOnlyWithTheCheckWordAccepted)
{
    const QString port = device(QStringLiteral("ttyA"));
    const QStringList recorded = {QFile::decodeName(UnfinishedWrites::Canonical(port))};
    // The entry is a temporary destroyed without Accepted, so the record stays.
    journal_.Begin(port, Scope::Whole);
    EXPECT_EQ(UnfinishedWrites::Devices(), recorded) << "the check failed";

    journal_.Begin(port, Scope::Repair)->Accepted();
    EXPECT_EQ(UnfinishedWrites::Devices(), recorded) << "a repaired type does not finish an earlier write";
    journal_.Begin(port, Scope::Whole)->Accepted();
    EXPECT_TRUE(UnfinishedWrites::Devices().isEmpty());

    journal_.Begin(port, Scope::Repair);
    EXPECT_EQ(UnfinishedWrites::Devices(), recorded) << "a repair that was not checked";
    journal_.Begin(port, Scope::Whole)->Accepted();
    journal_.Begin(port, Scope::Repair)->Accepted();
    EXPECT_TRUE(UnfinishedWrites::Devices().isEmpty());
    // Hidden entries are included, so no temporary or lock file may be left behind.
    EXPECT_TRUE(QDir(UnfinishedWrites::Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
        << "nothing left behind";
}

// Two names of one device are one record, whatever the names hold.
TEST_F(UnfinishedWritesTest, OneDeviceUnderTwoNamesIsOneRecord)
{
    const QString port = device(QStringLiteral("ttyUSB0"));
    // Each link resolves through Canonical to ttyUSB0, so accepting on the port itself ends a
    // record begun through the link.
    for (const QString& linkName : {QStringLiteral("usb-Maker_Cable-if00-port0"), QStringLiteral("line\nbreak")}) {
        const QString link = devices_.filePath(linkName);
        ASSERT_TRUE(QFile::link(port, link));
        journal_.Begin(link, Scope::Whole);
        EXPECT_EQ(UnfinishedWrites::Devices(), QStringList{QFile::decodeName(UnfinishedWrites::Canonical(port))});
        journal_.Begin(port, Scope::Whole)->Accepted();
        EXPECT_TRUE(UnfinishedWrites::Devices().isEmpty()) << linkName.toStdString();
    }
    // A device whose own name holds a line feed is recorded and removed as any other.
    const QString odd = device(QStringLiteral("tty\nS1"));
    journal_.Begin(odd, Scope::Whole);
    EXPECT_EQ(UnfinishedWrites::Devices(), QStringList{QFile::decodeName(UnfinishedWrites::Canonical(odd))});
    journal_.Begin(odd, Scope::Whole)->Accepted();
    EXPECT_TRUE(UnfinishedWrites::Devices().isEmpty());
}

// Whatever else the folder holds is no record: not told, not read without end,
// and no obstacle to the records beside it.
TEST_F(UnfinishedWritesTest, GarbageIsIgnored)
{
    ASSERT_TRUE(QDir().mkpath(UnfinishedWrites::Folder()));
    const QString folder = UnfinishedWrites::Folder() + '/';
    auto plant = [&](const QString& name, const QByteArray& content) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    // 60 KiB of varied bytes, zeros included, used as unreadable content.
    QByteArray binary(60 * 1024, '\0');
    for (int i = 0; i < binary.size(); ++i) binary[i] = char((i * 7919) % 251);
    plant(QStringLiteral("junk"), binary);
    plant(QStringLiteral("%2Fdev%2FttyS0"), "/dev/ttyS1\n");                   // not its own name
    plant(QStringLiteral("%2Fdev%2FttyS2"), "/dev/ttyS2");                     // no line feed: never finished
    plant(QStringLiteral("dev%2FttyS3"), "dev/ttyS3\n");                       // not a path
    plant(QStringLiteral("%2Fdev%2FttyS4"), "/dev/ttyS4\n/dev/ttyS5\n");      // two lines
    plant(QStringLiteral("%2Fdev%2FttyS6"), QByteArray("/dev/ttyS6") + binary + '\n');
    // 3000 small files make the listing long.
    for (int i = 0; i < 3000; ++i) plant(QStringLiteral("many%1").arg(i), "x");
    // A FIFO named like a record: opening it for reading would block until a writer appears.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("%2Fdev%2FttyS7")).constData(), 0600), 0);
    ASSERT_EQ(::mkdir(QFile::encodeName(folder + QStringLiteral("%2Fdev%2FttyS8")).constData(), 0700), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/passwd"), folder + QStringLiteral("%2Fetc%2Fpasswd")));

    // None of the planted entries may be reported as a device.
    EXPECT_TRUE(UnfinishedWrites::Devices().isEmpty());
    const QString port = device(QStringLiteral("ttyA"));
    journal_.Begin(port, Scope::Whole);
    EXPECT_EQ(UnfinishedWrites::Devices(), QStringList{QFile::decodeName(UnfinishedWrites::Canonical(port))});
    journal_.Begin(port, Scope::Whole)->Accepted();
    EXPECT_TRUE(UnfinishedWrites::Devices().isEmpty());
    EXPECT_TRUE(prompt_.Boxes().isEmpty());
    // junk keeps its size, so it was not rewritten.
    EXPECT_EQ(QFile(folder + QStringLiteral("junk")).size(), binary.size()) << "nothing is written back";
}

// Where the record cannot be kept, the user is asked, the folder and the cause
// named; a repair is not made.
struct Hostile {
    const char* name;
    // Creates the obstacle, given the records folder and the path of the port's record.
    std::function<void(const QString& folder, const QString& record)> make;
    // The cause the question names, given the folder and the device.
    std::function<QString(const QString& folder, const QString& device)> cause;
};

void PrintTo(const Hostile& hostile, std::ostream* out) { *out << hostile.name; }

// Gets the fixture's environment and journal, plus one Hostile case as its parameter.
class HostileFolderTest : public UnfinishedWritesTest, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileFolderTest, TheUserIsAskedAndNothingIsWritten)
{
    const QString port = device(QStringLiteral("ttyA"));
    GetParam().make(UnfinishedWrites::Folder(), recordPath(port));

    // Answered No, Begin returns no entry after exactly one question.
    prompt_.Answer(MsgResult::No);
    EXPECT_FALSE(journal_.Begin(port, Scope::Whole));
    ASSERT_EQ(prompt_.Boxes().size(), 1);
    const ScriptedPrompt::Box box = prompt_.Boxes()[0];
    EXPECT_EQ(box.Text.toStdString(),
              QStringLiteral("The record of unfinished writes cannot be kept in %1: %2.\n\nShould this write be cut "
                             "short (the program killed, the power lost), the next start could not tell you that the "
                             "modem holds part of a configuration. Write to the modem all the same?")
                  .arg(UnfinishedWrites::Folder(),
                       GetParam().cause(UnfinishedWrites::Folder(), QFile::decodeName(UnfinishedWrites::Canonical(port))))
                  .toStdString());
    EXPECT_EQ(box.Buttons, MsgButtons::YesNo);
    EXPECT_TRUE(box.Cautious);

    // Answered Yes, the write goes ahead without a record. A repair then returns no entry and asks
    // nothing, so there are still two questions in total.
    prompt_.Answer(MsgResult::Yes);
    auto without = journal_.Begin(port, Scope::Whole);
    ASSERT_TRUE(without) << "written all the same";
    without->Accepted();
    EXPECT_FALSE(journal_.Begin(port, Scope::Repair)) << "a repair is left undone";
    EXPECT_EQ(prompt_.Boxes().size(), 2) << "without a question";
}

// An ASSERT failure here only returns from this helper.
void fileAt(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

QString notRegular(const QString&, const QString& device)
{
    return QStringLiteral("the record of %1 there is not a regular file").arg(device);
}

const Hostile hostiles[] = {
    {"RecordIsAFifo",
     [](const QString& folder, const QString& record) {
         ASSERT_TRUE(QDir().mkpath(folder));
         ASSERT_EQ(::mkfifo(QFile::encodeName(record).constData(), 0600), 0);
     },
     notRegular},
    {"RecordIsAFolder", [](const QString&, const QString& record) { ASSERT_TRUE(QDir().mkpath(record)); },
     notRegular},
    {"RecordIsALink",
     [](const QString& folder, const QString& record) {
         ASSERT_TRUE(QDir().mkpath(folder));
         ASSERT_TRUE(QFile::link(folder + QStringLiteral("/elsewhere"), record));
     },
     notRegular},
    {"RecordOfAnotherUser",
     [](const QString& folder, const QString& record) {
         ASSERT_TRUE(QDir().mkpath(folder));
         fileAt(record);
         // Giving the file to another uid needs the right to change owners, so this case passes
         // only when the tests run with that right.
         ASSERT_EQ(::chown(QFile::encodeName(record).constData(), ::geteuid() + 1, ::getegid()), 0);
     },
     [](const QString&, const QString& device) {
         return QStringLiteral("the record of %1 there belongs to another user").arg(device);
     }},
    {"FolderIsAFile",
     [](const QString& folder, const QString&) {
         // Creates the folder's parent, then puts a plain file where the folder should be.
         ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
         fileAt(folder);
     },
     [](const QString& folder, const QString&) { return folder + QStringLiteral(" is not a folder"); }},
    {"ProgramsFolderIsAFile",
     [](const QString& folder, const QString&) {
         // The same obstacle one level up: the folder's parent is a plain file.
         ASSERT_TRUE(QDir().mkpath(QFileInfo(QFileInfo(folder).path()).path()));
         fileAt(QFileInfo(folder).path());
     },
     [](const QString& folder, const QString&) { return QFileInfo(folder).path() + QStringLiteral(" is not a folder"); }},
    {"FolderIsALink",
     [](const QString& folder, const QString&) {
         // The folder is a symbolic link to a real folder beside it named with "-real".
         ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("-real")));
         ASSERT_TRUE(QFile::link(folder + QStringLiteral("-real"), folder));
     },
     [](const QString& folder, const QString&) { return folder + QStringLiteral(" is a symbolic link"); }},
};

INSTANTIATE_TEST_SUITE_P(EachState, HostileFolderTest, ::testing::ValuesIn(hostiles),
                         [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

// A disk that takes nothing more: the question too, in an instance of its own
// whose files cannot grow.
TEST_F(UnfinishedWritesTest, AFullDiskIsAsked)
{
    const QString port = device(QStringLiteral("ttyA"));
    const int status = Instance([&] {
                           // With SIGXFSZ ignored, a write past the zero size limit fails with
                           // EFBIG instead of killing the process. The C library's text for EFBIG
                           // is "File too large".
                           std::signal(SIGXFSZ, SIG_IGN);
                           const rlimit none{0, 0};
                           // Exit codes 10 to 13 tell which step failed; 0 means the question
                           // named the cause.
                           if (::setrlimit(RLIMIT_FSIZE, &none) != 0) return 10;
                           ScriptedPrompt prompt;
                           prompt.Answer(MsgResult::No);
                           UnfinishedWrites journal(prompt, QString());
                           if (journal.Begin(port, Scope::Whole)) return 11;
                           if (prompt.Boxes().size() != 1) return 12;
                           return prompt.Boxes()[0].Text.contains(QLatin1String(": File too large.")) ? 0 : 13;
                       }).Wait();
    EXPECT_EQ(status, 0);
    // The parent sees no record left by the child.
    EXPECT_TRUE(UnfinishedWrites::Devices().isEmpty());
}

}  // namespace
