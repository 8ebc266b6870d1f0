#pragma once

#include "ConfigurationFile.h"
#include "ModemSetting.h"
#include "RadioSpec.h"
#include "RaisedError.h"
#include "WalFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

// Files saved and opened by the file layer in a folder of the test's own, and
// what the folder holds around them.
namespace SavedFiles {

inline QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QStringList everyFileIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

inline ModemSetting configuration(int pttTimeout)
{
    ModemSetting m;
    m.TXRadio.RadioType = 12;
    m.RXRadio.RadioType = 12;
    m.Firmware = QStringLiteral("3.1");
    m.SerialNo = QStringLiteral("210601");
    m.PTTTimeout = pttTimeout;
    return m;
}

inline mode_t modeOf(const QString& path)
{
    struct stat entry {};
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 ? entry.st_mode : 0;
}

const QString PttOf = QStringLiteral("select PTTTimeout from ModemSetting");

}  // namespace SavedFiles

class SavedFileFixture : public ::testing::Test {
protected:
    SavedFileFixture()
    {
        // Others may pass, so that "nobody" reaches the folders of a test run as root.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    }

    QString Folder(const QString& name) const
    {
        const QString folder = dir.filePath(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        return folder;
    }

    // The PTT time-out that the program's open reads from the file; -1, with a
    // test failure, when it cannot be read.
    int OpenedPtt(const QString& path)
    {
        ModemSetting read;
        const std::optional<RuntimeError> e = RaisedError([&] {
            ConfigurationFile file = ConfigurationFile::Open(path);
            file.Read(read, spec);
            file.Close();
        });
        if (e) ADD_FAILURE() << e->Description().toStdString();
        return e ? -1 : read.PTTTimeout;
    }

    // A configuration file left in WAL mode holding 77 in its -wal and 30 in the file.
    void LeaveInWal(const QString& path, bool keepIndex = true)
    {
        ConfigurationFile::Write(SavedFiles::configuration(30), path);
        ASSERT_TRUE(WalFile::Commit(path, {QStringLiteral("update ModemSetting set PTTTimeout=77")}, keepIndex));
    }

    QTemporaryDir dir;
    RadioSpec spec{RadioSpecSource{QStringLiteral(MODEM_DATABASE_PATH), QStringLiteral("us"), nullptr, QString()}};
};
