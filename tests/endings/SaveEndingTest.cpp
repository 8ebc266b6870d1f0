// The desktop's signals during a Save on a slow disk: the save runs to its end
// and only then does the program end, with its settings written; no file of the
// save's own stays beside the saved one, also when the save is killed.
#include "EndingSupport.h"
#include "ToolProbeRun.h"
#include "WalFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <optional>

#ifndef SLOWSYNC_PATH
#error "SLOWSYNC_PATH must name the slow-disk library"
#endif

namespace {

// A configuration file read from the simulated modem, and its values.
struct Sample {
    QTemporaryDir dir;
    QString path;
    ProgramProbe::Result dump;
};

const Sample& sample()
{
    static std::optional<Sample> made;
    if (!made) {
        made.emplace();
        made->path = made->dir.filePath(QStringLiteral("sample.mdb"));
        ToolProbeRun run(QStringLiteral("lumbrel-fdx"));
        EXPECT_TRUE(run.Probe({"read", "save", made->path, "open", made->path, "dump"}));
        EXPECT_EQ(run.ExitCode(), 0) << run.Err().toStdString();
        made->dump = run.Result().Dumped();
    }
    return *made;
}

class SaveSignalTest : public ::testing::TestWithParam<EndingSignal> {};

TEST_P(SaveSignalTest, TheSaveCompletesAndLeavesNoFileBeside)
{
    const Sample& from = sample();
    ASSERT_TRUE(QFileInfo::exists(from.path));
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("site.mdb"));

    ProgramProbe probe;
    probe.SetEnvironment(QStringLiteral("LD_PRELOAD"), QStringLiteral(SLOWSYNC_PATH));
    probe.SetEnvironment(QStringLiteral("SLOW_SYNC_FOLDER"), folder.path());
    SignalSender sender(GetParam().number);
    const ProgramProbe::Result result =
        probe.Run({"open", from.path, "save", saved, "wait", "30"}, {sender.At(QStringLiteral("SLOWSYNC"))});
    ASSERT_TRUE(result.ended);
    ASSERT_TRUE(sender.Sent()) << result.errors.toStdString();
    EXPECT_LT(sender.SinceSent(), 15000);
    EXPECT_EQ(result.exitCode, 128 + GetParam().number) << result.errors.toStdString();

    const QStringList left =
        QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    EXPECT_EQ(left.join(' ').toStdString(), "site.mdb");
    // The session's settings: the folder and the file just saved.
    EXPECT_EQ(probe.Setting(QStringLiteral("StartUp/InitDir")), folder.path());
    EXPECT_EQ(probe.Setting(QStringLiteral("StartUp/FileName1")), folder.filePath(QStringLiteral("site")));

    // The file is whole.
    const ProgramProbe::Result reopened = ProgramProbe().Run({"open", saved, "dump"});
    EXPECT_EQ(reopened.exitCode, 0);
    EXPECT_TRUE(reopened.boxes.isEmpty()) << reopened.boxes.join('\n').toStdString();
    for (const char* name : {"PTTTimeout", "TXRadio.TXFreq", "PortA.CommSpeed", "SerialNo"})
        EXPECT_EQ(reopened.Value(QString::fromLatin1(name)), from.dump.Value(QString::fromLatin1(name))) << name;
}

TEST(SaveOnASlowDiskTest, TheFileBeingBuiltHasNoNameUntilItIsOnTheDisk)
{
    const Sample& from = sample();
    QTemporaryDir folder;
    const QString secret = folder.filePath(QStringLiteral("secret.mdb"));
    ASSERT_TRUE(QFile::copy(from.path, secret));
    ASSERT_TRUE(QFile::setPermissions(secret, QFile::ReadOwner | QFile::WriteOwner));

    ProgramProbe probe;
    probe.SetEnvironment(QStringLiteral("LD_PRELOAD"), QStringLiteral(SLOWSYNC_PATH));
    probe.SetEnvironment(QStringLiteral("SLOW_SYNC_FOLDER"), folder.path());
    probe.SetEnvironment(QStringLiteral("SLOW_SYNC_MS"), QStringLiteral("1500"));
    // What the folder holds while the new file goes to the disk: every name and its mode.
    QStringList seen;
    const ProgramProbe::Trigger look{QStringLiteral("SLOWSYNC"), [&](qint64) {
                                         const QDir::Filters all = QDir::Files | QDir::Hidden | QDir::System;
                                         for (const QFileInfo& entry : QDir(folder.path()).entryInfoList(all))
                                             seen << QStringLiteral("%1 %2").arg(
                                                 entry.fileName(), QString::number(int(entry.permissions()), 16));
                                     }};
    const ProgramProbe::Result result = probe.Run({"open", from.path, "save", secret}, {look});
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    EXPECT_TRUE(result.boxes.isEmpty()) << result.boxes.join('\n').toStdString();
    const QString ownerOnly = QString::number(int(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                                  QFile::WriteUser), 16);
    EXPECT_EQ(seen, QStringList{QStringLiteral("secret.mdb ") + ownerOnly}) << "the old file alone, as it was";
    EXPECT_EQ(QFileInfo(secret).permissions() & 0x0FFF, QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("secret.mdb")});
}

// A save killed while its file goes to the disk leaves nothing: no file of its
// own, and the old file as it was.
TEST(SaveKilled, WhileItWritesLeavesNothingBehind)
{
    const Sample& from = sample();
    QTemporaryDir folder;
    const QDir::Filters all = QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    const QString old = folder.filePath(QStringLiteral("old.mdb"));
    ASSERT_TRUE(QFile::copy(from.path, old));
    QFile oldFile(old);
    ASSERT_TRUE(oldFile.open(QIODevice::ReadOnly));
    const QByteArray before = oldFile.readAll();
    oldFile.close();

    for (const QString& target : {folder.filePath(QStringLiteral("site.mdb")), old}) {
        SCOPED_TRACE(target.toStdString());
        ProgramProbe killed;
        killed.SetEnvironment(QStringLiteral("LD_PRELOAD"), QStringLiteral(SLOWSYNC_PATH));
        killed.SetEnvironment(QStringLiteral("SLOW_SYNC_FOLDER"), folder.path());
        SignalSender kill(SIGKILL);
        const ProgramProbe::Result result =
            killed.Run({"open", from.path, "save", target, "wait", "30"}, {kill.At(QStringLiteral("SLOWSYNC"))});
        ASSERT_TRUE(result.ended);
        ASSERT_TRUE(kill.Sent());
        EXPECT_EQ(QDir(folder.path()).entryList(all).join(' ').toStdString(), "old.mdb");
        QFile kept(old);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), before);
    }
}

// A save killed at its last step, the rename onto the old file: the old file
// keeps every change committed to it, also those that another program had left
// in its -wal. The new file, complete, stays under the unique name it had for
// that instant, for the user to open or remove.
TEST(SaveKilled, JustBeforeItsRenameLeavesTheOldFileItsCommittedChanges)
{
    const Sample& from = sample();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("site.mdb"));
    ASSERT_TRUE(QFile::copy(from.path, path));
    ASSERT_TRUE(WalFile::Commit(path, {QStringLiteral("update ModemSetting set PTTTimeout=77")}));
    ASSERT_NE(from.dump.Value(QStringLiteral("PTTTimeout")), QStringLiteral("77"));

    ProgramProbe killed;
    killed.SetEnvironment(QStringLiteral("LD_PRELOAD"), QStringLiteral(SLOWSYNC_PATH));
    killed.SetEnvironment(QStringLiteral("SLOW_SYNC_FOLDER"), folder.path());
    killed.SetEnvironment(QStringLiteral("SLOW_SYNC_MS"), QStringLiteral("0"));
    killed.SetEnvironment(QStringLiteral("SLOW_RENAME"), QStringLiteral("3000"));
    SignalSender kill(SIGKILL);
    const ProgramProbe::Result result = killed.Run({"open", from.path, "save", path, "wait", "30"},
                                                   {kill.At(QStringLiteral("SLOWRENAME site.mdb\n"))});
    ASSERT_TRUE(result.ended);
    ASSERT_TRUE(kill.Sent()) << result.errors.toStdString();

    // The old file's log went into it before anything was renamed.
    const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
    EXPECT_EQ(left[0], QStringLiteral("site.mdb"));
    EXPECT_TRUE(left[1].startsWith(QLatin1String("site.mdb.")) && left[1].endsWith(QLatin1String(".saving")))
        << left[1].toStdString();
    EXPECT_EQ(WalFile::Value(path, QStringLiteral("select PTTTimeout from ModemSetting")), QStringLiteral("77"))
        << "as sqlite3 reads it";
    const ProgramProbe::Result reopened = ProgramProbe().Run({"open", path, "dump"});
    EXPECT_TRUE(reopened.boxes.isEmpty()) << reopened.boxes.join('\n').toStdString();
    EXPECT_EQ(reopened.Value(QStringLiteral("PTTTimeout")), QStringLiteral("77"));

    const ProgramProbe::Result unfinished = ProgramProbe().Run({"open", folder.filePath(left[1]), "dump"});
    EXPECT_EQ(unfinished.Value(QStringLiteral("PTTTimeout")), from.dump.Value(QStringLiteral("PTTTimeout")));
}

INSTANTIATE_TEST_SUITE_P(EachSignal, SaveSignalTest, ::testing::ValuesIn(EndingSignals), SignalName);

}  // namespace
