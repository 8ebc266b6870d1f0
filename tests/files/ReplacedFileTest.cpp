// What a save replaces and what an open reads: links at the name, files that
// another program left in WAL mode, and the longest names and paths.
#include "AsNobody.h"
#include "ConfigurationFile.h"
#include "Connection.h"
#include "CrashedWriter.h"
#include "ModemSetting.h"
#include "RadioSpec.h"
#include "RaisedError.h"
#include "ReadOnlyFolder.h"
#include "SavedFileFixture.h"
#include "SqlFile.h"
#include "WalFile.h"

#include <QDir>
#include <QProcess>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace SavedFiles;

namespace {

// An empty subclass, so these tests run as their own suite on SavedFileFixture's setup and its
// temporary `dir`.
class ReplacedFileTest : public SavedFileFixture {};

}  // namespace

// Each case puts a symbolic link at the name being saved. The save must replace the link itself
// with a regular file and leave whatever the link names exactly as it was. That includes a link
// that names nothing, whose target must still not exist afterwards.
TEST_F(ReplacedFileTest, ALinkAtTheNameGivesWayToTheFileAndWhatItNamesKeepsEveryByte)
{
    // The link targets live in a separate folder, so that a byte written through a link would show
    // up there and not beside the saved file.
    const QString elsewhere = Folder(QStringLiteral("home"));
    const QString folder = Folder(QStringLiteral("shared"));
    const QString fresh = folder + QStringLiteral("/fresh.mdb");
    ConfigurationFile::Write(configuration(45), fresh);
    // Each case has a trace name, the path the link points to, and make, which creates that target
    // or, for a dangling link, does nothing.
    const struct {
        const char* name;
        QString target;
        std::function<void(const QString&)> make;
    } cases[] = {
        {"a link to a text file", elsewhere + QStringLiteral("/.bashrc"),
         [](const QString& t) { ASSERT_TRUE(writeBytes(t, "alias ll='ls -l'\n")); }},
        {"a link to a read-only file", elsewhere + QStringLiteral("/notes.txt"),
         [](const QString& t) {
             ASSERT_TRUE(writeBytes(t, "keep\n"));
             // The target keeps only read permission, so its mode differs from a new file's and
             // its bytes still have to come through untouched.
             ASSERT_TRUE(QFile::setPermissions(t, QFile::ReadOwner | QFile::ReadOther));
         }},
        {"a link to another configuration", elsewhere + QStringLiteral("/other.mdb"),
         [](const QString& t) { ConfigurationFile::Write(configuration(20), t); }},
        {"a link to a configuration in the same folder", folder + QStringLiteral("/real.mdb"),
         [](const QString& t) { ConfigurationFile::Write(configuration(20), t); }},
        {"a link that names nothing", elsewhere + QStringLiteral("/missing.mdb"), [](const QString&) {}},
    };
    // Each case first removes site.mdb and the target, so neither the previous case's saved file
    // nor its target carries over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder + QStringLiteral("/site.mdb");
        QFile::remove(path);
        QFile::remove(c.target);
        c.make(c.target);
        // For the dangling case, before is whatever contents() gives for a missing file, and
        // existed is false. Checking both after the save shows that the save neither wrote through
        // the link nor created its target.
        const QByteArray before = contents(c.target);
        const bool existed = QFileInfo::exists(c.target);
        ASSERT_TRUE(QFile::link(c.target, path));

        ConfigurationFile::Write(configuration(60), path);

        EXPECT_EQ(contents(c.target), before);
        EXPECT_EQ(QFileInfo::exists(c.target), existed);
        // After the save the name is no longer a link but a regular file. Its permission bits,
        // masked with 07777 to include setuid, setgid and sticky, match fresh's and not the
        // target's.
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_TRUE(S_ISREG(modeOf(path)));
        EXPECT_EQ(modeOf(path) & 07777, modeOf(fresh) & 07777) << "the mode of a new file, not the link's";
        EXPECT_EQ(OpenedPtt(path), 60);
        // This runs only for existing targets outside the folder, where the folder must hold
        // exactly fresh.mdb and site.mdb. The same-folder case would also list real.mdb.
        if (existed && c.target.startsWith(elsewhere)) {
            EXPECT_EQ(everyFileIn(folder), (QStringList{"fresh.mdb", "site.mdb"}));
        }
        // Owner read and write are restored before the target is removed, so the read-only target
        // of the second case does not outlive its case.
        QFile::setPermissions(c.target, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(c.target);
    }
}

// In a folder with the sticky bit, only an entry's owner may rename or remove it. A save by
// another user must therefore refuse to replace the link, and the refusal must name the owner.
// When no switch of user is possible, the same user owns both and the link is replaced.
TEST_F(ReplacedFileTest, AnotherUsersLinkInAStickyFolderStaysAndSoDoesWhatItNames)
{
    const QString elsewhere = Folder(QStringLiteral("home"));
    const QString shared = Folder(QStringLiteral("tmp"));
    // Mode 01777 makes the folder writable by everyone and sets the sticky bit.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString target = elsewhere + QStringLiteral("/.bashrc");
    ASSERT_TRUE(writeBytes(target, "alias ll='ls -l'\n"));
    const QString path = shared + QStringLiteral("/site.mdb");
    ASSERT_TRUE(QFile::link(target, path));

    std::optional<RuntimeError> e;
    {
        // The link belongs to the test's user; the save runs as another one when it can.
        AsNobody nobody;
        // The save runs while nobody is in scope, so it runs as the other user whenever AsNobody
        // could switch.
        e = RaisedError([&] { ConfigurationFile::Write(configuration(60), path); });
        // The expected text names root because a switch happens only when the test itself runs as
        // root, and the test created the link.
        if (nobody.Active()) {
            ASSERT_TRUE(e);
            EXPECT_EQ(e->Description(), QStringLiteral("Could not save the file '%1': it belongs to the user root, and "
                                                       "in this shared folder only its owner may replace it.")
                                            .arg(path));
        } else {
            EXPECT_FALSE(e) << e->Description().toStdString();
        }
    }
    // In both branches the link's target keeps its bytes, and the folder holds only site.mdb, with
    // no file left from an attempted save.
    EXPECT_EQ(contents(target), QByteArray("alias ll='ls -l'\n"));
    // The link survives exactly when the save raised an error.
    EXPECT_EQ(QFileInfo(path).isSymLink(), bool(e)) << "replaced only by its owner";
    EXPECT_EQ(everyFileIn(shared), QStringList{QStringLiteral("site.mdb")});
}

// A file whose latest changes are only in its -wal must open with those changes, which read 77
// below. Whether an -shm index is left beside it depends on whether the folder is writable.
TEST_F(ReplacedFileTest, OpenReadsWhatTheFileHoldsWithTheChangesInItsWal)
{
    // keepIndex is passed to LeaveInWal and chooses whether the -shm survives next to the -wal.
    // readOnlyFolder runs the open under ReadOnlyFolder.
    const struct {
        const char* name;
        bool keepIndex;
        bool readOnlyFolder;
        // Beside the file after the read, besides the file and its -wal.
        QStringList created;
    } cases[] = {
        {"the -wal and its index", true, false, {"site.mdb-shm"}},
        {"the -wal without its index", false, false, {"site.mdb-shm"}},
        {"the -wal without its index in a folder the user may not write", false, true, {}},
    };
    // Each case gets its own QTemporaryDir under dir, so no side file of one case reaches another.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // QTemporaryDir makes an owner-only folder; the folder and its files are set to ordinary
        // 0755 and 0644 modes for every case alike.
        QTemporaryDir own(dir.filePath(QStringLiteral("caseXXXXXX")));
        ::chmod(QFile::encodeName(own.path()).constData(), 0755);
        const QString path = own.filePath(QStringLiteral("site.mdb"));
        // Leaves site.mdb in WAL mode, with changes that read 77 still held in site.mdb-wal.
        LeaveInWal(path, c.keepIndex);
        for (const QString& file : everyFileIn(own.path())) ::chmod(QFile::encodeName(own.filePath(file)).constData(), 0644);
        // before is the listing just before the open; it appears in the failure message when the
        // listing after the open differs.
        const QStringList before = everyFileIn(own.path());
        int read = 0;
        {
            // ReadOnlyFolder lives in this block only, so the folder is writable again before it
            // is listed and removed.
            std::optional<ReadOnlyFolder> readOnly;
            if (c.readOnlyFolder) {
                readOnly.emplace(own.path());
                ASSERT_TRUE(readOnly->Active());
            }
            read = OpenedPtt(path);
        }
        EXPECT_EQ(read, 77);
        // The file and its -wal always stay. An -shm appears only when the folder is writable, and
        // none appears in the read-only case.
        QStringList expected = QStringList{"site.mdb", "site.mdb-wal"} + c.created;
        expected.sort();
        EXPECT_EQ(everyFileIn(own.path()), expected) << "before: " << before.join(' ').toStdString();
    }

    // A table that only the -wal holds.
    const QString folder = Folder(QStringLiteral("new"));
    const QString source = folder + QStringLiteral("/source.mdb");
    ConfigurationFile::Write(configuration(40), source);
    const QString schema = SqlFile::Rows(source, QStringLiteral("select sql from sqlite_master"))[0][0];
    const QString path = folder + QStringLiteral("/site.mdb");
    // Attaches source, creates the same table in the new file and copies its rows, with the commit
    // left in the -wal.
    ASSERT_TRUE(WalFile::Commit(path, {QStringLiteral("attach '%1' as source").arg(source), schema,
                                       QStringLiteral("insert into ModemSetting select * from source.ModemSetting")}));
    EXPECT_EQ(OpenedPtt(path), 40);
}

// Each case leaves side files from an earlier life of site.mdb. Saving over it must leave only the
// new file, and the new value must read the same through sqlite3, through the program's open and
// through SqlFile.
TEST_F(ReplacedFileTest, SavingOverAFileInWalModeLeavesNothingOfTheOldFileBehind)
{
    const QString folder = Folder(QStringLiteral("cfg"));
    const QString path = folder + QStringLiteral("/site.mdb");
    const struct {
        const char* name;
        std::function<void()> leave;
    } cases[] = {
        {"a -wal and its index", [&] { LeaveInWal(path); }},
        {"a -wal alone", [&] { LeaveInWal(path, false); }},
        {"a -journal and an index left by a crash",
         [&] {
             ConfigurationFile::Write(configuration(30), path);
             // These side files hold bytes of no valid journal or index: 512 bytes of 0x7f and
             // 32768 zero bytes.
             ASSERT_TRUE(writeBytes(path + QStringLiteral("-journal"), QByteArray(512, '\x7f')));
             ASSERT_TRUE(writeBytes(path + QStringLiteral("-shm"), QByteArray(32768, '\0')));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder so that each case starts from only what its leave() creates.
        for (const QString& file : everyFileIn(folder)) QFile::remove(folder + QLatin1Char('/') + file);
        c.leave();

        ConfigurationFile::Write(configuration(60), path);

        // No -wal, -shm or -journal survives the save.
        EXPECT_EQ(everyFileIn(folder), QStringList{QStringLiteral("site.mdb")});
        EXPECT_EQ(WalFile::Value(path, PttOf), QStringLiteral("60")) << "as sqlite3 reads it";
        EXPECT_EQ(OpenedPtt(path), 60);
        EXPECT_EQ(SqlFile::Rows(path, PttOf), QList<QStringList>{{"60"}});
    }
}

// A save that fails must leave the file, its -wal and its -shm as they were, so the uncheckpointed
// value 77 still reads back.
TEST_F(ReplacedFileTest, AFailedSaveOverAFileInWalModeKeepsItsChanges)
{
    const QString folder = Folder(QStringLiteral("cfg"));
    const QString path = folder + QStringLiteral("/site.mdb");
    LeaveInWal(path);
    const QStringList before = everyFileIn(folder);
    ModemSetting refused = configuration(60);
    // 40000 does not fit NoOfSlot, whose range is -32768 to 32767 according to the message in
    // SaveCommandTest, so the save fails before anything is replaced.
    refused.NoOfSlot = 40000;
    EXPECT_TRUE(RaisedError([&] { ConfigurationFile::Write(refused, path); }));
    EXPECT_EQ(everyFileIn(folder), before);
    EXPECT_EQ(WalFile::Value(path, PttOf), QStringLiteral("77"));

    // The rename itself fails: what was moved aside comes back.
    const QString blocked = folder + QStringLiteral("/blocked.mdb");
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
    ASSERT_TRUE(writeBytes(blocked + QStringLiteral("-wal"), "old frames"));
    EXPECT_TRUE(RaisedError([&] { ConfigurationFile::Write(configuration(60), blocked); }));
    EXPECT_EQ(contents(blocked + QStringLiteral("-wal")), QByteArray("old frames"));
    // everyFileIn lists folders too, so blocked.mdb appears alongside its -wal and the files from
    // before.
    EXPECT_EQ(everyFileIn(folder), (QStringList{"blocked.mdb", "blocked.mdb-wal"} + before));
}

// Names of 246 to 255 bytes are each created and then replaced, so both a first save and a
// replacing save work at every length up to the folder's 255-byte limit.
TEST_F(ReplacedFileTest, EveryNameTheFileSystemTakesIsSavedAndOpened)
{
    const QString folder = Folder(QStringLiteral("cfg"));
    for (const int length : {246, 250, 254, 255}) {
        SCOPED_TRACE(length);
        // length - 4 letters plus ".mdb" gives a name of exactly length bytes; for 255 that is 251
        // 'n' plus ".mdb".
        const QString path = folder + QLatin1Char('/') + QString(length - 4, u'n') + QStringLiteral(".mdb");
        ConfigurationFile::Write(configuration(45), path);
        ConfigurationFile::Write(configuration(60), path);
        EXPECT_EQ(OpenedPtt(path), 60);
        EXPECT_EQ(everyFileIn(folder), QStringList{QFileInfo(path).fileName()});
        QFile::remove(path);
    }

    // 252 letters plus ".mdb" is 256 bytes, one over the limit. The error reports that size, and
    // nothing is left in the folder.
    const QString tooLong = folder + QLatin1Char('/') + QString(252, u'n') + QStringLiteral(".mdb");
    const std::optional<RuntimeError> e = RaisedError([&] { ConfigurationFile::Write(configuration(60), tooLong); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Description(), QStringLiteral("Could not save the file '%1': its name is too long (256 bytes; the "
                                               "folder takes names of at most 255).")
                                    .arg(tooLong));
    EXPECT_TRUE(everyFileIn(folder).isEmpty());
}

// Paths of five and twelve 100-character folders pass 512 bytes, above the engine's limit. These
// must still save and open. A file in WAL mode at such a path must refuse a save instead, because
// its log cannot be checkpointed there.
TEST_F(ReplacedFileTest, PathsLongerThanTheDatabaseEngineTakesAreSavedAndOpened)
{
    for (const int depth : {5, 12}) {
        SCOPED_TRACE(depth);
        QString folder = dir.path();
        // Each level adds '/' and 100 copies of one letter, 'a' for the first level, 'b' for the
        // next, and so on.
        for (int i = 0; i < depth; ++i) folder += QLatin1Char('/') + QString(100, QLatin1Char('a' + i));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/site.mdb");
        ASSERT_GT(QFile::encodeName(path).size(), 512);

        ConfigurationFile::Write(configuration(45), path);
        ConfigurationFile::Write(configuration(60), path);
        EXPECT_EQ(OpenedPtt(path), 60);
        EXPECT_EQ(everyFileIn(folder), QStringList{QStringLiteral("site.mdb")});

        // A file left in WAL mode whose folder was moved down there: it reads
        // with its log, but the engine cannot reach it to write the log into it.
        const QString moved = folder + QStringLiteral("/moved");
        // The WAL file is made in a short folder, where the engine can reach it, and only then
        // moved under the long path.
        const QString shortFolder = Folder(QStringLiteral("short"));
        LeaveInWal(shortFolder + QStringLiteral("/site.mdb"));
        ASSERT_TRUE(QDir().rename(shortFolder, moved));
        const QString inWal = moved + QStringLiteral("/site.mdb");
        EXPECT_EQ(OpenedPtt(inWal), 77);
        const QStringList before = everyFileIn(moved);
        // The save must fail and name the path's byte length and Connection::EngineLongestPath().
        const std::optional<RuntimeError> e = RaisedError([&] { ConfigurationFile::Write(configuration(60), inWal); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->Description(),
                  QStringLiteral("Could not save the file '%1': '%1-wal' holds changes to it that are not yet in the "
                                 "file itself, and they cannot be written into it now: its path is longer than the "
                                 "database engine takes (%2 bytes; at most %3).")
                      .arg(inWal)
                      .arg(QFile::encodeName(inWal).size())
                      .arg(Connection::EngineLongestPath()));
        // The refused save leaves the moved folder's files alone, and the changes in the -wal
        // still read 77.
        EXPECT_EQ(everyFileIn(moved), before);
        EXPECT_EQ(OpenedPtt(inWal), 77);
    }
}

// Each path length from 20 below to 12 above the engine's limit must save, replace and open, with
// only the file left in its folder.
TEST_F(ReplacedFileTest, EveryPathLengthAroundTheEnginesLimitIsSavedAndOpened)
{
    // 41-character segments are added until the folder is at least 440 characters, so only the
    // name changes across the loop.
    QString folder = dir.path();
    while (folder.size() < 440) folder += QStringLiteral("/") + QString(40, u'f');
    ASSERT_TRUE(QDir().mkpath(folder));
    // Both sides of the engine's limit, for the file and for its hidden name beside it.
    for (int length = Connection::EngineLongestPath() - 20; length <= Connection::EngineLongestPath() + 12; ++length) {
        SCOPED_TRACE(length);
        // The letter count subtracts the folder, the '/' and ".mdb". For a 450-character folder
        // and length 500 that is 45 letters, and 450 + 1 + 45 + 4 = 500.
        const QString path =
            folder + QLatin1Char('/') + QString(length - folder.size() - 5, u'n') + QStringLiteral(".mdb");
        // The byte length checked here must equal length, which holds only while every character
        // encodes as one byte.
        ASSERT_EQ(QFile::encodeName(path).size(), length);
        ConfigurationFile::Write(configuration(45), path);
        ConfigurationFile::Write(configuration(60), path);
        EXPECT_EQ(OpenedPtt(path), 60);
        EXPECT_EQ(everyFileIn(folder), QStringList{QFileInfo(path).fileName()});
        QFile::remove(path);
    }
}

// Paths of 4083 to 4096 bytes must save, replace and open while they are shorter than PATH_MAX. At
// 4096 the save fails, reports the size, and leaves nothing behind.
TEST_F(ReplacedFileTest, PathsUpToTheLongestTheSystemTakesAreSavedAndOpenedWhateverTheName)
{
    for (const int length : {4083, 4090, 4095, 4096}) {
        SCOPED_TRACE(length);
        // A name shorter than the hidden one beside it.
        const QString name = QStringLiteral("a.mdb");
        QString folder = dir.filePath(QStringLiteral("len%1").arg(length));
        // folderLength leaves room for '/' and the 5-character name. For length 4096 it is 4090.
        const int folderLength = length - 1 - int(name.size());
        while (folder.size() + 201 < folderLength) folder += QLatin1Char('/') + QString(200, u'd');
        folder += QLatin1Char('/') + QString(folderLength - folder.size() - 1, u'e');
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QLatin1Char('/') + name;
        ASSERT_EQ(QFile::encodeName(path).size(), length);

        // Both writes share one RaisedError, so a refusal of the first save ends the block before
        // the second runs.
        const std::optional<RuntimeError> e = RaisedError([&] {
            ConfigurationFile::Write(configuration(45), path);
            ConfigurationFile::Write(configuration(60), path);
        });
        // PATH_MAX counts the terminating zero byte, so 4096 bytes is one too many, which is what
        // the expected message reports.
        if (length < PATH_MAX) {
            EXPECT_FALSE(e) << e->Description().toStdString();
            EXPECT_EQ(OpenedPtt(path), 60);
            EXPECT_EQ(everyFileIn(folder), QStringList{name});
        } else {
            ASSERT_TRUE(e);
            EXPECT_EQ(e->Description(), QStringLiteral("Could not save the file '%1': its path is too long (4096 "
                                                       "bytes; the system takes paths of at most 4095).")
                                            .arg(path));
            EXPECT_TRUE(everyFileIn(folder).isEmpty());
        }
    }
}

// Folders that carry the side-file names must not be removed or replaced by a save. The file in
// the -wal folder keeps its bytes.
TEST_F(ReplacedFileTest, AFolderNamedLikeASideFileStaysAsItIs)
{
    const QString folder = Folder(QStringLiteral("cfg"));
    const QString path = folder + QStringLiteral("/site.mdb");
    ConfigurationFile::Write(configuration(30), path);
    // Folders named -shm, -wal and -journal stand where SQLite would put its side files.
    for (const char* suffix : {"-shm", "-wal", "-journal"}) ASSERT_TRUE(QDir().mkdir(path + QLatin1String(suffix)));
    ASSERT_TRUE(writeBytes(path + QStringLiteral("-wal/notes"), "mine\n"));

    ConfigurationFile::Write(configuration(60), path);

    EXPECT_EQ(everyFileIn(folder), (QStringList{"site.mdb", "site.mdb-journal", "site.mdb-shm", "site.mdb-wal"}));
    EXPECT_EQ(contents(path + QStringLiteral("-wal/notes")), QByteArray("mine\n"));
    EXPECT_EQ(OpenedPtt(path), 60);
}

// A writer stopped mid-transaction leaves its change in the file and the old pages in a -journal.
// The open must show what was committed, 30, without rolling the journal back or creating
// anything. This holds whether or not the folder is writable.
TEST_F(ReplacedFileTest, OpenShowsWhatAWriterThatStoppedMidTransactionCommittedAndTouchesNothing)
{
    const QString source = Folder(QStringLiteral("source")) + QStringLiteral("/site.mdb");
    ConfigurationFile::Write(configuration(30), source);
    for (const bool readOnlyFolder : {false, true}) {
        SCOPED_TRACE(readOnlyFolder ? "in a folder the user may not write" : "in the user's folder");
        QTemporaryDir own(dir.filePath(QStringLiteral("caseXXXXXX")));
        ::chmod(QFile::encodeName(own.path()).constData(), 0755);
        const QString path = own.filePath(QStringLiteral("site.mdb"));
        // CrashedWriter::Leave copies source to path and applies the update without committing it,
        // leaving site.mdb and site.mdb-journal.
        ASSERT_TRUE(CrashedWriter::Leave(source, {QStringLiteral("update ModemSetting set PTTTimeout=66")}, path));
        const QByteArray file = contents(path);
        const QByteArray journal = contents(path + QStringLiteral("-journal"));
        ASSERT_NE(file, contents(source)) << "the uncommitted change is in the file";
        int read = 0;
        {
            std::optional<ReadOnlyFolder> readOnly;
            if (readOnlyFolder) readOnly.emplace(own.path());
            read = OpenedPtt(path);
        }
        // 30 is source's committed value. 66 would mean the uncommitted update was read.
        EXPECT_EQ(read, 30);
        EXPECT_EQ(contents(path), file);
        EXPECT_EQ(contents(path + QStringLiteral("-journal")), journal);
        EXPECT_EQ(everyFileIn(own.path()), (QStringList{"site.mdb", "site.mdb-journal"}));
    }
}

// A save must not replace a file whose -journal holds an unfinished transaction. It fails with an
// explanation, leaves the file and journal byte for byte, and an open still reads the committed
// 30.
TEST_F(ReplacedFileTest, AFileWithAnUnfinishedTransactionIsNotReplacedAndKeepsItsJournal)
{
    const QString source = Folder(QStringLiteral("source")) + QStringLiteral("/site.mdb");
    ConfigurationFile::Write(configuration(30), source);
    const QString folder = Folder(QStringLiteral("cfg"));
    const QString path = folder + QStringLiteral("/site.mdb");
    ASSERT_TRUE(CrashedWriter::Leave(source, {QStringLiteral("update ModemSetting set PTTTimeout=66")}, path));
    const QByteArray file = contents(path);
    const QByteArray journal = contents(path + QStringLiteral("-journal"));

    const std::optional<RuntimeError> e = RaisedError([&] { ConfigurationFile::Write(configuration(60), path); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Description(),
              QStringLiteral("Could not save the file '%1': '%1-journal' holds a change to it that a program has not "
                             "finished (it is still changing the file, or was stopped while it did), and the file "
                             "must keep what it last held until that change is rolled back.")
                  .arg(path));
    EXPECT_EQ(contents(path), file);
    EXPECT_EQ(contents(path + QStringLiteral("-journal")), journal);
    EXPECT_EQ(everyFileIn(folder), (QStringList{"site.mdb", "site.mdb-journal"}));
    EXPECT_EQ(OpenedPtt(path), 30) << "what was last committed";
}

// A symbolic link at -shm or -journal that points outside the folder must make the save refuse.
// Neither the save nor a later open may write through it.
TEST_F(ReplacedFileTest, ALogIsNeverWrittenThroughALinkBesideTheFile)
{
    const QString elsewhere = Folder(QStringLiteral("home"));
    const QString victim = elsewhere + QStringLiteral("/notes.txt");
    // The victim holds 40000 'v' bytes, so any write through the link would change its contents.
    const QByteArray kept(40000, 'v');
    const QString folder = Folder(QStringLiteral("cfg"));
    const QString path = folder + QStringLiteral("/site.mdb");
    for (const char* suffix : {"-shm", "-journal"}) {
        SCOPED_TRACE(suffix);
        for (const QString& file : everyFileIn(folder)) QFile::remove(folder + QLatin1Char('/') + file);
        // The -wal is left without its -shm, so the link can take the -shm name.
        LeaveInWal(path, false);
        ASSERT_TRUE(writeBytes(victim, kept));
        ASSERT_TRUE(QFile::link(victim, path + QLatin1String(suffix)));

        const std::optional<RuntimeError> e =
            RaisedError([&] { ConfigurationFile::Write(configuration(60), path); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->Description(),
                  QStringLiteral("Could not save the file '%1': '%1-wal' holds changes to it that are not yet in the "
                                 "file itself, and they cannot be written into it now: it or another side file is a "
                                 "link, or the name is, and a log is never written through a link.")
                      .arg(path));
        EXPECT_EQ(contents(victim), kept);
        EXPECT_EQ(OpenedPtt(path), 77);
        // The open also must not write through the link, whether to rebuild an index or anything
        // else.
        EXPECT_EQ(contents(victim), kept) << "after the open";
    }
}

namespace {

// TMPDIR as the test sets it, restored when the test ends.
class TemporaryFolderSetting {
public:
    // had_ records whether TMPDIR was set at all, since a variable set to an empty value is not
    // the same as an unset one.
    explicit TemporaryFolderSetting(const QString& folder)
        : had_(qEnvironmentVariableIsSet("TMPDIR")), old_(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    // Puts TMPDIR back to its old value, or unsets it if the test found it unset.
    ~TemporaryFolderSetting()
    {
        if (had_) qputenv("TMPDIR", old_);
        else qunsetenv("TMPDIR");
    }

private:
    bool had_;
    QByteArray old_;
};

}  // namespace

// With TMPDIR naming a file or a missing folder, a save or an open of a short path still works,
// and so does a save of a path past the engine's limit. Only opening that long path needs a copy
// in the temporary folder, and its error must name the folder and the system's reason.
TEST_F(ReplacedFileTest, OnlyOpeningAPathTheEngineCannotReachNeedsTheTemporaryFolderAndItsFaultIsNamed)
{
    QString deep = dir.path();
    for (int i = 0; i < 6; ++i) deep += QLatin1Char('/') + QString(100, QLatin1Char('a' + i));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString far = deep + QStringLiteral("/site.mdb");
    ConfigurationFile::Write(configuration(45), far);
    const QString near = Folder(QStringLiteral("cfg")) + QStringLiteral("/site.mdb");
    const QString aFile = dir.filePath(QStringLiteral("not-a-folder"));
    ASSERT_TRUE(writeBytes(aFile, "x"));

    const struct {
        const char* name;
        QString folder;
        QString cause;
    } cases[] = {
        {"a file", aFile, QString::fromLocal8Bit(std::strerror(ENOTDIR))},
        {"a folder that does not exist", dir.filePath(QStringLiteral("gone")),
         QString::fromLocal8Bit(std::strerror(ENOENT))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TemporaryFolderSetting setting(c.folder);
        ConfigurationFile::Write(configuration(60), near);
        EXPECT_EQ(OpenedPtt(near), 60);
        // A short path leaves no copy or side file beside the file.
        EXPECT_EQ(everyFileIn(QFileInfo(near).path()), QStringList{QStringLiteral("site.mdb")});

        // A save is built in memory and written in the file's own folder, however deep.
        ConfigurationFile::Write(configuration(50), far);
        EXPECT_EQ(everyFileIn(deep), QStringList{QStringLiteral("site.mdb")});

        // ConfigurationFile::Open is called directly so that its error is caught here.
        const std::optional<RuntimeError> opened = RaisedError([&] { ConfigurationFile::Open(far); });
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->Description(), QStringLiteral("The file '%1' is read through a copy in the temporary "
                                                        "folder '%2', which cannot be used: %3.")
                                             .arg(far, c.folder, c.cause));
    }
    // With TMPDIR restored, the far file reads 50, the last value saved in the loop.
    EXPECT_EQ(OpenedPtt(far), 50);
}

// A 2 GiB sparse file with a -journal of junk must be read where it stands. With no usable
// temporary folder, a copy cannot be how the read succeeds, and the junk journal stays untouched.
TEST_F(ReplacedFileTest, ALargeSparseFileWithAForeignJournalIsReadInPlace)
{
    const QString folder = Folder(QStringLiteral("cfg"));
    const QString path = folder + QStringLiteral("/site.mdb");
    ConfigurationFile::Write(configuration(45), path);
    // qint64(2) << 30 is 2147483648 bytes. Growing the file with resize adds a hole and leaves the
    // data as it was.
    ASSERT_TRUE(QFile::resize(path, qint64(2) << 30));
    // Bytes that are no journal's: SQLite ignores them, and so does the open.
    const QByteArray junk(512, '\x7f');
    ASSERT_TRUE(writeBytes(path + QStringLiteral("-journal"), junk));

    // No temporary folder to copy the file into.
    const TemporaryFolderSetting setting(dir.filePath(QStringLiteral("gone")));
    EXPECT_EQ(OpenedPtt(path), 45);
    EXPECT_EQ(contents(path + QStringLiteral("-journal")), junk);
    EXPECT_EQ(everyFileIn(folder), (QStringList{"site.mdb", "site.mdb-journal"}));
}

// A file with an unfinished transaction is read through a copy in the temporary folder. With the
// file grown to 2 GiB and the temporary folder limited to 16 MB, the copy fits only if its holes
// are left out.
TEST_F(ReplacedFileTest, ALargeSparseFileWithAnUnfinishedTransactionIsCopiedWithoutItsHoles)
{
    const QString source = Folder(QStringLiteral("source")) + QStringLiteral("/site.mdb");
    ConfigurationFile::Write(configuration(30), source);
    const QString path = Folder(QStringLiteral("cfg")) + QStringLiteral("/site.mdb");
    ASSERT_TRUE(CrashedWriter::Leave(source, {QStringLiteral("update ModemSetting set PTTTimeout=66")}, path));
    ASSERT_TRUE(QFile::resize(path, qint64(2) << 30));

    // A temporary folder with room for 16 MB.
    const QString temporary = Folder(QStringLiteral("tmp"));
    // Mounting tmpfs needs root, so the test is skipped if it does not run as root or if the mount
    // fails.
    if (::geteuid() != 0 ||
        QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=16m", "tmpfs", temporary}) != 0)
        GTEST_SKIP() << "a small file system for the temporary folder needs root";
    // The unique_ptr acts as a guard that unmounts on every way out of the test. It is declared
    // before setting, so TMPDIR is restored before the unmount.
    const std::unique_ptr<const QString, void (*)(const QString*)> mounted(
        &temporary, [](const QString* point) { QProcess::execute(QStringLiteral("umount"), {*point}); });
    const TemporaryFolderSetting setting(temporary);
    EXPECT_EQ(OpenedPtt(path), 30) << "what was last committed";
}
