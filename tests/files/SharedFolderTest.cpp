// Saves among other programs and other users: several saving into one folder at
// once (also through two mounts whose locks are not shared, as two machines on
// a network file system), files that only look like a save's own, and folders
// and files whose owners, access lists and attributes a save must keep or obey.
#include "AsNobody.h"
#include "SavedFileFixture.h"
#include "SqlFile.h"

#include <QProcess>
#include <QStandardPaths>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace SavedFiles;

namespace {

// Another process of the file layer: the body runs in a child of the test, and
// its failures come back as text (empty when it had none).
class Child {
public:
    // Runs the body in a forked child, so two Child objects built one after another save at the
    // same time; the parent keeps only the pipe's read end.
    explicit Child(const std::function<QString()>& body)
    {
        // A failed pipe leaves pid_ at -1, which Failures reports as a child that could not be
        // started; a failed fork does the same.
        if (::pipe(pipe_) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(pipe_[0]);
            // In the child (fork returned 0) only the write end is used, and the reader sees end
            // of file once the child exits.
            const QByteArray failures = body().toUtf8();
            // _exit follows at once, so the child runs none of the destructors or exit handlers it
            // inherited from the test process, and its status stays 0 unless it crashes.
            [[maybe_unused]] const ssize_t written = ::write(pipe_[1], failures.constData(), size_t(failures.size()));
            ::_exit(0);
        }
        ::close(pipe_[1]);
    }
    // Reaps the child even when an ASSERT leaves the test before Failures is called.
    ~Child() { Failures(); }

    // Waits for the child's end.
    QString Failures()
    {
        // After the first wait pid_ is 0 and the stored text is returned again, so Failures may be
        // called more than once.
        if (pid_ <= 0) return pid_ == 0 ? failures_ : QStringLiteral("the child could not be started");
        QByteArray read;
        char buffer[4096];
        // Reads to end of file before waitpid; otherwise a child whose text fills the pipe would
        // block on its write while the parent blocks waiting for it.
        for (ssize_t got; (got = ::read(pipe_[0], buffer, sizeof buffer)) > 0;) read.append(buffer, got);
        ::close(pipe_[0]);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
        failures_ = QString::fromUtf8(read);
        // A crash or a non-zero status appends a note, so even a child with no text of its own
        // fails an EXPECT_EQ against the empty string.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failures_ += QStringLiteral(" (the child did not end well)");
        return failures_;
    }

private:
    int pipe_[2] = {-1, -1};
    pid_t pid_ = -1;
    QString failures_;
};

// Saves each of the files in turn for the rounds; the failures as text.
QString saveRounds(const QStringList& paths, int rounds)
{
    // Counts the failed saves and keeps only the first description.
    int failed = 0;
    QString first;
    for (int round = 0; round < rounds; ++round) {
        for (const QString& path : paths) {
            // The PTT values run 10 + round % 200, from 10 to 209; round 250 saves 60.
            // ExpectWholeFiles checks this same range.
            const std::optional<RuntimeError> e =
                RaisedError([&] { ConfigurationFile::Write(configuration(10 + round % 200), path); });
            if (e && failed++ == 0) first = e->Description();
        }
    }
    // For example, three failures in 300 rounds of two paths give "3 of 600 saves failed, first:
    // ...". The string is empty when none failed.
    return failed ? QStringLiteral("%1 of %2 saves failed, first: %3").arg(failed).arg(rounds * paths.size()).arg(first)
                  : QString();
}

class SharedFolderTest : public SavedFileFixture {
protected:
    // The files of the folder after saves whose last PTT time-out was one of
    // the saves' values: each opens whole.
    void ExpectWholeFiles(const QString& folder, const QStringList& names)
    {
        // everyFileIn also lists hidden files, sorted by name, so any temporary or side file a
        // save leaves behind makes this list differ.
        EXPECT_EQ(everyFileIn(folder), names);
        for (const QString& name : names) {
            // OpenedPtt adds its own failure and returns -1 for a file it cannot open, which also
            // falls outside the range.
            const int ptt = OpenedPtt(folder + QLatin1Char('/') + name);
            EXPECT_TRUE(ptt >= 10 && ptt < 210) << name.toStdString() << ": " << ptt;
        }
    }
};

// A FUSE mount of a folder that passes everything through but keeps its locks
// to itself, as a second machine mounting the same network share would.
class PassThroughMount {
public:
    PassThroughMount(const QString& source, const QString& point) : point_(point)
    {
        const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
        // Without bindfs or root the mount is not tried and mounted_ stays false, so the test
        // skips.
        if (bindfs.isEmpty() || ::geteuid() != 0) return;
        // --no-allow-other keeps the mount to the user who mounted it. mounted_ is set only when
        // bindfs exits with 0, so the destructor unmounts only what this object mounted.
        mounted_ = QProcess::execute(bindfs, {QStringLiteral("--no-allow-other"), source, point}) == 0;
    }
    ~PassThroughMount()
    {
        if (mounted_) QProcess::execute(QStringLiteral("fusermount"), {QStringLiteral("-u"), point_});
    }
    bool Mounted() const { return mounted_; }

private:
    QString point_;
    bool mounted_ = false;
};

// An attribute flag (chattr) set on a file or folder while the object lives.
class AttributeFlag {
public:
    AttributeFlag(const QString& path, unsigned flag) : path_(path), flag_(flag) { set(true); }
    ~AttributeFlag() { set(false); }
    bool Active() const { return active_; }

private:
    void set(bool on)
    {
        // Clearing is skipped when this object never set the flag.
        if (!on && !active_) return;
        // O_RDONLY opens folders as well as files, and O_NONBLOCK keeps the open from waiting on
        // special files.
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | int(flag_) : flags & ~int(flag_);
            // active_ is true only after a successful set with on; a clear leaves it false whether
            // or not the ioctl succeeded.
            active_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0 && on;
        }
        if (fd >= 0) ::close(fd);
    }

    QString path_;
    unsigned flag_;
    bool active_ = false;
};

QString aclOf(const QString& path)
{
    QProcess getfacl;
    // --omit-header drops the line that names the file. --numeric prints users 4002 and 4003 as
    // numbers, so they need no account on the machine.
    getfacl.start(QStringLiteral("getfacl"), {QStringLiteral("--omit-header"), QStringLiteral("--numeric"), path});
    getfacl.waitForFinished();
    // Empty when getfacl is missing or fails.
    return QString::fromLocal8Bit(getfacl.readAllStandardOutput());
}

bool setAcl(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("setfacl"), arguments) == 0;
}

QByteArray attributeOf(const QString& path, const char* name)
{
    // A value longer than 256 bytes makes getxattr fail, so it reads as empty, like a missing
    // attribute.
    char value[256];
    const ssize_t got = ::getxattr(QFile::encodeName(path).constData(), name, value, sizeof value);
    return got < 0 ? QByteArray() : QByteArray(value, got);
}

}  // namespace

TEST_F(SharedFolderTest, TwoProgramsSavingIntoOneFolderAtOnceNeverFailAndKeepTheFilesMode)
{
    const QString folder = Folder(QStringLiteral("shared"));
    const QString both = folder + QStringLiteral("/both.mdb");
    ConfigurationFile::Write(configuration(10), both);
    // 0600 differs from the mode the umask would give a new file, so the check after the saves
    // shows that the replacement kept it.
    ASSERT_EQ(::chmod(QFile::encodeName(both).constData(), 0600), 0);

    constexpr int Rounds = 300;
    // Each child saves both.mdb and also its own file. Both are forked before either is waited on,
    // so their 600 saves each overlap.
    Child first([&] { return saveRounds({both, folder + QStringLiteral("/first.mdb")}, Rounds); });
    Child second([&] { return saveRounds({both, folder + QStringLiteral("/second.mdb")}, Rounds); });
    EXPECT_EQ(first.Failures(), QString());
    EXPECT_EQ(second.Failures(), QString());

    EXPECT_EQ(modeOf(both) & 07777, 0600u);
    ExpectWholeFiles(folder, {"both.mdb", "first.mdb", "second.mdb"});
}

TEST_F(SharedFolderTest, TwoMachinesWhoseLocksAreNotSharedSaveIntoOneFolder)
{
    const QString shared = Folder(QStringLiteral("export"));
    const QString first = Folder(QStringLiteral("first"));
    const QString second = Folder(QStringLiteral("second"));
    // Two mounts of the one export folder. Each child saves through its own mount, and the results
    // are checked in the export itself.
    const PassThroughMount firstMount(shared, first);
    const PassThroughMount secondMount(shared, second);
    if (!firstMount.Mounted() || !secondMount.Mounted())
        GTEST_SKIP() << "two FUSE mounts of one folder need root and bindfs";

    constexpr int Rounds = 150;
    Child onFirst([&] {
        return saveRounds({first + QStringLiteral("/both.mdb"), first + QStringLiteral("/first.mdb")}, Rounds);
    });
    Child onSecond([&] {
        return saveRounds({second + QStringLiteral("/both.mdb"), second + QStringLiteral("/second.mdb")}, Rounds);
    });
    EXPECT_EQ(onFirst.Failures(), QString());
    EXPECT_EQ(onSecond.Failures(), QString());

    ExpectWholeFiles(shared, {"both.mdb", "first.mdb", "second.mdb"});
}

TEST_F(SharedFolderTest, FilesThatOnlyLookLikeASavesOwnAreNeverTouched)
{
    const QString folder = Folder(QStringLiteral("cfg"));
    // Each of these names has the hidden ".cfg-" form; a save must not change or remove any of
    // them, nor take them for its own leftovers.
    const QString backup = folder + QStringLiteral("/.cfg-20241201");
    ConfigurationFile::Write(configuration(20), backup);
    const QString hexNamed = folder + QStringLiteral("/.cfg-0123abcd");
    ASSERT_TRUE(writeBytes(hexNamed, "notes\n"));
    ASSERT_TRUE(writeBytes(hexNamed + QStringLiteral("-journal"), QByteArray(512, '\x7f')));
    const QString locked = folder + QStringLiteral("/.cfg-deadbeef");
    ASSERT_TRUE(writeBytes(locked, "private\n"));
    // With mode 0, contents returns empty for this file both before and after, unless the test
    // runs as root.
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);
    // A database that another program is in the middle of a transaction in.
    const QString busy = folder + QStringLiteral("/.cfg-abcdef01");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(busy).constData(), &other), SQLITE_OK);
    // begin immediate takes the write lock, and the insert keeps the rollback journal in use until
    // the commit near the end.
    ASSERT_EQ(sqlite3_exec(other, "create table t(x); begin immediate; insert into t values(42);", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    const QStringList names = everyFileIn(folder);
    QList<QByteArray> before;
    for (const QString& name : names) before << contents(folder + QLatin1Char('/') + name);

    // Two saves, so the second runs with any leftovers of the first still in place.
    for (const int ptt : {60, 61}) ConfigurationFile::Write(configuration(ptt), folder + QStringLiteral("/site.mdb"));

    // Names starting with "." sort before "site.mdb", so the new file comes last in the sorted
    // listing.
    EXPECT_EQ(everyFileIn(folder), QStringList(names) << QStringLiteral("site.mdb"));
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].endsWith(QLatin1String("-journal")) && names[i].startsWith(QLatin1String(".cfg-abcdef01")))
            continue;  // the other program's own, changing with its work
        EXPECT_EQ(contents(folder + QLatin1Char('/') + names[i]), before[i]) << names[i].toStdString();
    }
    EXPECT_EQ(sqlite3_exec(other, "commit", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The other program's transaction commits whole after the saves.
    EXPECT_EQ(SqlFile::Rows(busy, QStringLiteral("select x from t")), QList<QStringList>{{"42"}});
    EXPECT_EQ(OpenedPtt(backup), 20);
}

TEST_F(SharedFolderTest, AFileAnotherProgramHasOpenInWalModeIsNotReplaced)
{
    const QString folder = Folder(QStringLiteral("cfg"));
    const QString path = folder + QStringLiteral("/site.mdb");
    // The file holds 30 and its -wal holds 77.
    LeaveInWal(path);
    // The other program, idle between two changes of its own while the save runs.
    int changed[2];
    int saved[2];
    ASSERT_EQ(::pipe(changed), 0);
    ASSERT_EQ(::pipe(saved), 0);
    Child other([&] {
        ::close(changed[0]);
        ::close(saved[1]);
        sqlite3* db = nullptr;
        QString failures;
        if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK ||
            sqlite3_exec(db, "update ModemSetting set PTTTimeout=78", nullptr, nullptr, nullptr) != SQLITE_OK)
            failures = QStringLiteral("the first change failed");
        char step = 0;
        // Blocks until the parent writes to saved, or gets 0 once the parent's end is closed, so
        // the child never waits forever.
        if (::write(changed[1], "1", 1) != 1 || ::read(saved[0], &step, 1) != 1) failures += QStringLiteral("no step");
        if (sqlite3_exec(db, "update ModemSetting set PTTTimeout=79", nullptr, nullptr, nullptr) != SQLITE_OK)
            failures += QStringLiteral("the second change failed");
        sqlite3_close(db);
        return failures;
    });
    ::close(changed[1]);
    ::close(saved[0]);
    // Closed first also when the test stops early, so that the other program ends.
    const std::unique_ptr<int, void (*)(int*)> go(&saved[1], [](int* end) { ::close(*end); });
    char step = 0;
    // Waits until the child's first change (78) is committed, with the child's connection still
    // open and the -wal in use.
    ASSERT_EQ(::read(changed[0], &step, 1), 1);
    ::close(changed[0]);
    // WalFile::Value reads through the -wal, so 78 shows that the change sits in the log.
    ASSERT_EQ(WalFile::Value(path, PttOf), QStringLiteral("78"));

    const std::optional<RuntimeError> e = RaisedError([&] { ConfigurationFile::Write(configuration(60), path); });
    // The save must be refused while that connection is open, since the child's second change
    // comes after it.
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Description(), QStringLiteral("Could not save the file '%1': another program has it open in WAL "
                                               "mode ('%1-wal'); save again once that program has closed it.")
                                    .arg(path));
    ASSERT_EQ(::write(saved[1], "1", 1), 1);
    // Failures waits for the child. Its sqlite3_close, as the last connection, checkpoints the log
    // into the file; after that the same save succeeds and leaves no -wal.
    EXPECT_EQ(other.Failures(), QString());
    EXPECT_EQ(WalFile::Value(path, PttOf), QStringLiteral("79")) << "the other program's changes are all there";
    ConfigurationFile::Write(configuration(60), path);
    EXPECT_EQ(everyFileIn(folder), QStringList{QStringLiteral("site.mdb")});
    EXPECT_EQ(OpenedPtt(path), 60);
}

TEST_F(SharedFolderTest, TheReplacedFileKeepsItsAccessListAndExtendedAttributes)
{
    if (QStandardPaths::findExecutable(QStringLiteral("setfacl")).isEmpty())
        GTEST_SKIP() << "setfacl and getfacl come with the package acl";
    const QString folder = Folder(QStringLiteral("cfg"));
    const QString path = folder + QStringLiteral("/site.mdb");
    const struct {
        const char* name;
        std::function<void()> prepare;
    } cases[] = {
        // The owning group may not read it, one other user may.
        {"an access list", [&] { ASSERT_TRUE(setAcl({"-m", "g::---,u:4002:r", path})); }},
        // The folder would give a new file its default list; the old file has none.
        {"no access list in a folder with a default one",
         [&] { ASSERT_TRUE(setAcl({"-d", "-m", "u::rw,g::rw,o::r,u:4003:rw", folder})); }},
    };
    // Each case starts from a new file with mode 0640. Its prepare step then sets up the access
    // list before the list, the mode and the attribute are read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        ConfigurationFile::Write(configuration(30), path);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        c.prepare();
        // 7 is the length of "bench 3", stored without a terminating zero.
        ASSERT_EQ(::setxattr(QFile::encodeName(path).constData(), "user.origin", "bench 3", 7, 0), 0)
            << std::strerror(errno);
        const QString acl = aclOf(path);
        ASSERT_FALSE(acl.isEmpty());
        // Read after prepare, because setting an access list can change the group bits of the
        // mode.
        const mode_t mode = modeOf(path) & 07777;

        ConfigurationFile::Write(configuration(60), path);

        // In the second case, an equal list shows that the replaced file did not take the folder's
        // default entries.
        EXPECT_EQ(aclOf(path), acl);
        EXPECT_EQ(modeOf(path) & 07777, mode);
        EXPECT_EQ(attributeOf(path, "user.origin"), QByteArray("bench 3"));
        EXPECT_EQ(OpenedPtt(path), 60);
    }
}

TEST_F(SharedFolderTest, InASharedFolderAnotherUsersSideFilesAreNamedWithTheirOwner)
{
    if (::geteuid() != 0) GTEST_SKIP() << "files of another user can only be set up when the tests run as root";
    const QString folder = Folder(QStringLiteral("tmp"));
    // With the sticky bit in 01777, users can remove or rename only the files they own there.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
    const QString path = folder + QStringLiteral("/site.mdb");
    const struct {
        const char* suffix;
        QByteArray bytes;
        bool saved;
    } cases[] = {
        // An index without its log: no reader of the new file opens it, so it may stay.
        {"-shm", QByteArray(32768, '\0'), true},
        {"-wal", QByteArray(), false},
        {"-journal", QByteArray(512, '\x7f'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        // Empties the folder, so each case starts from site.mdb alone.
        for (const QString& name : everyFileIn(folder)) QFile::remove(folder + QLatin1Char('/') + name);
        ConfigurationFile::Write(configuration(30), path);
        // site.mdb belongs to nobody, but the side file, which the test writes next as root,
        // belongs to root.
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), AsNobody::User, AsNobody::Group), 0);
        const QString side = path + QLatin1String(c.suffix);
        ASSERT_TRUE(writeBytes(side, c.bytes));
        const QByteArray before = contents(path);

        std::optional<RuntimeError> e;
        {
            // Scoped, so the test is back to root before it checks the folder.
            AsNobody nobody;
            ASSERT_TRUE(nobody.Active());
            e = RaisedError([&] { ConfigurationFile::Write(configuration(60), path); });
        }
        // Whether or not the save went through, the root-owned side file stays and keeps its
        // bytes.
        EXPECT_EQ(everyFileIn(folder), (QStringList{"site.mdb", QStringLiteral("site.mdb") + c.suffix}));
        EXPECT_EQ(contents(side), c.bytes);
        if (c.saved) {
            // The description is streamed only when the check fails, and then e is set.
            EXPECT_FALSE(e) << e->Description().toStdString();
            EXPECT_EQ(OpenedPtt(path), 60);
        } else {
            ASSERT_TRUE(e);
            EXPECT_EQ(e->Description(), QStringLiteral("Could not save the file '%1': its side file '%2' belongs to "
                                                       "the user root, and in this shared folder only its owner may "
                                                       "remove it.")
                                            .arg(path, side));
            // A refused save leaves the old file's bytes as they were.
            EXPECT_EQ(contents(path), before);
        }
    }
}

TEST_F(SharedFolderTest, AnAppendOnlyFolderOrFileRefusesTheSaveAndGainsNothing)
{
    const QString folder = Folder(QStringLiteral("log"));
    const QString path = folder + QStringLiteral("/site.mdb");
    ConfigurationFile::Write(configuration(30), path);
    const QByteArray before = contents(path);
    const struct {
        const char* name;
        QString flagged;
        unsigned flag;
        QString cause;
    } cases[] = {
        {"an append-only folder", folder, FS_APPEND_FL,
         QStringLiteral("its folder '%1' is append-only: files can be added to it, but none replaced or removed")
             .arg(folder)},
        {"an immutable folder", folder, FS_IMMUTABLE_FL,
         QStringLiteral("its folder '%1' is immutable: nothing in it can be added, replaced or removed").arg(folder)},
        {"an append-only file", path, FS_APPEND_FL, QStringLiteral("it is append-only and cannot be replaced")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so its destructor clears the flag before the next case sets
        // its own.
        const AttributeFlag flag(c.flagged, c.flag);
        // GTEST_SKIP returns from the whole test, so the remaining cases are skipped too.
        if (!flag.Active()) GTEST_SKIP() << "the file system or the user cannot set the attribute (chattr)";
        const std::optional<RuntimeError> e =
            RaisedError([&] { ConfigurationFile::Write(configuration(60), path); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->Description(), QStringLiteral("Could not save the file '%1': %2.").arg(path, c.cause));
        // After the refusal no temporary file is left in the folder.
        EXPECT_EQ(everyFileIn(folder), QStringList{QStringLiteral("site.mdb")});
        EXPECT_EQ(contents(path), before);
    }
}
