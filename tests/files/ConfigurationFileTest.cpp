// The configuration file format on its own: written, checked with SQL, read back.
#include "AsNobody.h"
#include "ConfigurationFile.h"
#include "FileFormat.h"
#include "Members.h"
#include "ModemSetting.h"
#include "RadioSpec.h"
#include "RaisedError.h"
#include "ReadOnlyFolder.h"
#include "RecordFields.h"
#include "SqlFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // In a void helper, ASSERT only returns from the helper; the calling test goes on running.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList everyFileIn(const QString& folder)
{
    // Hidden and system entries are listed too, so a stray temporary file beside the target is
    // counted. Sorting by name makes the lists compare stably.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A configuration with a different value in every member; the transmit radio is
// of a type that Modem.mdb knows.
ModemSetting filled(int seed, bool flag)
{
    ModemSetting m;
    fill(m, seed, flag);
    // This overrides whatever the seed put there. Type 12 is the radio that readInto's fixed power
    // limits and the defaults test's 900 MHz centre assume.
    m.TXRadio.RadioType = 12;
    return m;
}

class ConfigurationFileTest : public ::testing::Test {
protected:
    QString PathIn(const QString& name) const { return dir.filePath(name); }

    // Writes the configuration and reads it back into the target.
    void roundTrip(const ModemSetting& source, ModemSetting& target)
    {
        const QString path = PathIn(QStringLiteral("site.mdb"));
        ConfigurationFile::Write(source, path);
        ConfigurationFile file = ConfigurationFile::Open(path);
        // If the version check fails, the ASSERT leaves the round trip before Read, so target
        // stays as it was.
        ASSERT_TRUE(file.HasFormatVersion());
        file.Read(target, spec);
        file.Close();
    }

    // What a read of the source's file makes of the target.
    static ModemSetting readInto(const ModemSetting& source, ModemSetting target)
    {
        // Only the members that FileFormat stores are copied from source; entries with an empty
        // Member are skipped. Every other member of target is expected to keep its own value
        // through a read.
        for (const FormatField& f : FileFormat) {
            const QString member = QString::fromLatin1(f.Member);
            if (!member.isEmpty()) {
                EXPECT_TRUE(Members::Set(target, member, Members::Get(source, member)));
            }
        }
        // Set by the read, not stored: the power limits of a 900 MHz radio.
        target.TXRadio.MaxTXPower = 7000;
        target.TXRadio.MinTXPower = 100;
        target.TXRadio.TrimAdjustable = false;
        // The read is also expected to leave all three write-power flags false, whatever source
        // and target held.
        target.WriteTxPwr = target.TXRadio.WriteTxPwr = target.RXRadio.WriteTxPwr = false;
        return target;
    }

    // A folder of its own for the user of the test: "nobody" when the tests run as root.
    QString UsersFolder()
    {
        // The temporary folder becomes mode 0705, so that the nobody user can reach cfg inside it.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::ExeOther);
        const QString folder = PathIn(QStringLiteral("cfg"));
        EXPECT_TRUE(QDir().mkpath(folder));
        // Only root may give the folder away; otherwise it already belongs to the running user.
        if (::geteuid() == 0) {
            EXPECT_EQ(::chown(QFile::encodeName(folder).constData(), AsNobody::User, AsNobody::Group), 0);
        }
        return folder;
    }

    // One save-over case: the file's owner, group and mode before the save, whether the save is
    // expected to replace it, and if it does, the owner and group the new file must have.
    struct Ownership {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool replaced;
        uid_t ownerAfter;
        gid_t groupAfter;
    };

    // Saves over a file of the given owner, group and mode as the user of the test.
    void SaveOver(const QString& folder, const Ownership& c)
    {
        SCOPED_TRACE(c.name);
        const QString path = folder + QStringLiteral("/site.mdb");
        const QByteArray file = QFile::encodeName(path);
        // Each case starts from a fresh file written by the test's own user, which is then given
        // the case's owner and mode.
        QFile::remove(path);
        ConfigurationFile::Write(filled(3, true), path);
        ASSERT_EQ(::chown(file.constData(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(file.constData(), c.mode), 0);
        // Kept to show that a refused save leaves the bytes as they were.
        const QByteArray before = contents(path);
        const ModemSetting saved = filled(1, false);

        std::optional<RuntimeError> e;
        {
            AsNobody nobody;
            // Ties the switch to the real user: the save runs as nobody exactly when the tests run
            // as root.
            ASSERT_EQ(nobody.Active(), ::getuid() == 0);
            // The error is captured rather than thrown, so that the checks below run after the
            // block has ended.
            e = RaisedError([&] { ConfigurationFile::Write(saved, path); });
        }
        struct stat after {};
        ASSERT_EQ(::stat(file.constData(), &after), 0);
        // The mode must come through either way, so a replacement file takes over the old file's
        // permission bits.
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        // A refused save keeps the old owner and group. A replacement takes ownerAfter and
        // groupAfter, which can differ from the old ones.
        EXPECT_EQ(after.st_uid, c.replaced ? c.ownerAfter : c.owner);
        EXPECT_EQ(after.st_gid, c.replaced ? c.groupAfter : c.group);
        if (c.replaced) {
            EXPECT_FALSE(e) << e->Description().toStdString();
            EXPECT_EQ(SqlFile::Rows(path, QStringLiteral("select SerialNo from ModemSetting")),
                      (QList<QStringList>{{saved.SerialNo}}));
        } else {
            ASSERT_TRUE(e);
            // The error number and wording expected when the save is refused.
            EXPECT_EQ(e->Number(), 75);
            EXPECT_EQ(e->Description(), QStringLiteral("Could not save the file '%1': Permission denied.").arg(path));
            EXPECT_EQ(contents(path), before);
        }
        // Whether the save succeeded or was refused, the folder must hold only the target file.
        EXPECT_EQ(everyFileIn(folder), QStringList{QStringLiteral("site.mdb")}) << "nothing left behind";
    }

    // Removed with its contents when the fixture is destroyed, so each test gets a fresh folder.
    QTemporaryDir dir;
    // Built from the modem database at MODEM_DATABASE_PATH. Read and ReadDefaults take it to fill
    // in values that the file does not store.
    RadioSpec spec{RadioSpecSource{QStringLiteral(MODEM_DATABASE_PATH), QStringLiteral("us"), nullptr, QString()}};
};

}  // namespace

TEST_F(ConfigurationFileTest, EveryStoredMemberComesBackAndTheOthersStay)
{
    // Each stored flag is tried both true and false. Target takes the opposite pattern, so a flag
    // that is not read shows up as a difference.
    for (const bool flag : {false, true}) {
        SCOPED_TRACE(flag ? "Booleans one way" : "Booleans the other way");
        const ModemSetting source = filled(1, flag);
        ModemSetting target = filled(2, !flag);
        // Computed before roundTrip changes target; readInto takes target by value.
        const ModemSetting expected = readInto(source, target);
        roundTrip(source, target);
        EXPECT_EQ(Members::Differences(expected, target), QStringList());
    }
}

TEST_F(ConfigurationFileTest, TheFileHoldsOneTableOfTheFormatWithOneRow)
{
    const ModemSetting source = filled(1, true);
    const QString path = PathIn(QStringLiteral("site.mdb"));
    ConfigurationFile::Write(source, path);

    // sqlite_master lists both tables and indexes, so a single row means one table and no index.
    EXPECT_EQ(SqlFile::Rows(path, QStringLiteral("select type, name from sqlite_master")),
              (QList<QStringList>{{"table", "ModemSetting"}}))
        << "one table, no index";
    const QList<QStringList> columns = SqlFile::Rows(
        path, QStringLiteral("select name, type, \"notnull\", dflt_value, pk from pragma_table_info('ModemSetting')"));
    // The 74 columns must follow FileFormat's order, name and type. Each must be nullable, have no
    // default and not be part of a key.
    ASSERT_EQ(columns.size(), 74);
    for (int i = 0; i < 74; ++i) {
        SCOPED_TRACE(FileFormat[i].Field);
        EXPECT_EQ(columns[i], (QStringList{FileFormat[i].Field, FileFormat[i].Type, "0", "NULL", "0"}));
    }
    EXPECT_EQ(SqlFile::Rows(path, QStringLiteral("select count(*) from ModemSetting")), (QList<QStringList>{{"1"}}));

    // Booleans as 1 and 0, the version as a real 3.0, texts as texts.
    EXPECT_EQ(SqlFile::Rows(path, QStringLiteral("select typeof(HDX), HDX, typeof(ExtRF), ExtRF, "
                                                 "typeof(ProgrammerVersion), ProgrammerVersion, typeof(TXSerial), "
                                                 "TXSerial, typeof(RSSI), RSSI from ModemSetting")),
              (QList<QStringList>{{"integer", source.HDX ? "1" : "0", "integer", source.ExtRF ? "1" : "0", "real",
                                   "3", "text", source.TXRadio.SerialNo, "integer", QString::number(source.RSSI)}}));
}

TEST_F(ConfigurationFileTest, FieldNamesAreFoundWithoutRegardToCase)
{
    const ModemSetting source = filled(1, true);
    const QString path = PathIn(QStringLiteral("site.mdb"));
    ConfigurationFile::Write(source, path);
    QStringList lowered;
    for (const FormatField& f : FileFormat)
        lowered << QString::fromLatin1(f.Field).toLower() + QLatin1Char(' ') + QString::fromLatin1(f.Type);
    // The same columns are rebuilt with lower-case names, the row is copied over, and the table is
    // renamed MODEMSETTING. The read must then find both the table and its fields without regard
    // to case.
    ASSERT_TRUE(SqlFile::Run(path, {QStringLiteral("create table Lowered (%1)").arg(lowered.join(", ")),
                                    QStringLiteral("insert into Lowered select * from ModemSetting"),
                                    QStringLiteral("drop table ModemSetting"),
                                    QStringLiteral("alter table Lowered rename to MODEMSETTING")}));

    ModemSetting target = filled(2, false);
    const ModemSetting expected = readInto(source, target);
    ConfigurationFile file = ConfigurationFile::Open(path);
    EXPECT_TRUE(file.HasFormatVersion());
    file.Read(target, spec);
    EXPECT_EQ(Members::Differences(expected, target), QStringList());
}

TEST_F(ConfigurationFileTest, AnyNonZeroBooleanReadsTrue)
{
    const QString path = PathIn(QStringLiteral("site.mdb"));
    const struct {
        const char* stored;
        bool read;
    } cases[] = {{"1", true}, {"2", true}, {"-1", true}, {"0.5", true}, {"0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The file is written with the opposite of the expected value, so a read that ignored the
        // update would fail.
        ConfigurationFile::Write(filled(1, !c.read), path);
        // The same raw value goes into three boolean fields, one of them a port member.
        ASSERT_TRUE(SqlFile::Run(path, {QStringLiteral("update ModemSetting set HDX=%1, PortBISSlip=%1, SIDCode=%1")
                                            .arg(QString::fromLatin1(c.stored))}));
        ModemSetting target = filled(2, !c.read);
        ConfigurationFile::Open(path).Read(target, spec);
        EXPECT_EQ(target.HDX, c.read);
        EXPECT_EQ(target.PortB.ISSlip, c.read);
        EXPECT_EQ(target.SIDCode, c.read);
    }
}

TEST_F(ConfigurationFileTest, TheFormatVersionIsThreeAndNothingElse)
{
    const QString path = PathIn(QStringLiteral("site.mdb"));
    ConfigurationFile::Write(filled(1, true), path);
    const struct {
        const char* stored;
        bool accepted;
    } cases[] = {{"3.0", true}, {"3", true}, {"'3'", true}, {"2", false},
                 {"4", false},  {"2.99", false}, {"NULL", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(SqlFile::Run(
            path, {QStringLiteral("update ModemSetting set ProgrammerVersion=%1").arg(QString::fromLatin1(c.stored))}));
        EXPECT_EQ(ConfigurationFile::Open(path).HasFormatVersion(), c.accepted);
    }
}

TEST_F(ConfigurationFileTest, SixteenBitFieldsRefuseWhatDoesNotFitAndKeepThePreviousFile)
{
    const QString path = PathIn(QStringLiteral("site.mdb"));
    ConfigurationFile::Write(filled(3, true), path);
    const QStringList filesBefore = everyFileIn(dir.path());

    // Pointers to int32_t members let one loop set and read back each field the file holds in
    // sixteen bits. names gives the same fields in the same order for the messages.
    int32_t ModemSetting::*const fields[] = {&ModemSetting::DiagSID1, &ModemSetting::DiagSID2, &ModemSetting::NoOfSlot,
                                             &ModemSetting::TimePerSlot, &ModemSetting::RSSI};
    const char* const names[] = {"DiagSID1", "DiagSID2", "NoOfSlot", "TimePerSlot", "RSSI"};
    for (int i = 0; i < 5; ++i) {
        const QByteArray before = contents(path);
        // One past each end of the range, and a value far outside it.
        for (const int32_t value : {32768, -32769, 100000}) {
            SCOPED_TRACE(QStringLiteral("%1=%2").arg(names[i]).arg(value).toStdString());
            ModemSetting m = filled(1, true);
            m.*fields[i] = value;
            const std::optional<RuntimeError> e = RaisedError([&] { ConfigurationFile::Write(m, path); });
            ASSERT_TRUE(e);
            // The error number expected for a value that does not fit.
            EXPECT_EQ(e->Number(), 3349);
            EXPECT_EQ(e->Description(),
                      QStringLiteral("Could not save the file '%1': Numeric field overflow: the field '%2' holds "
                                     "-32768 to 32767, not %3.")
                          .arg(path, names[i])
                          .arg(value));
            // A refused write must leave both the old file's bytes and the folder's list of files
            // as they were.
            EXPECT_EQ(contents(path), before);
            EXPECT_EQ(everyFileIn(dir.path()), filesBefore) << "nothing left behind";
        }
        // The limits themselves must be stored and read back unchanged.
        for (const int32_t value : {32767, -32768}) {
            ModemSetting m = filled(1, true);
            m.*fields[i] = value;
            ConfigurationFile::Write(m, path);
            // A default-constructed target, so the value can only come from the file.
            ModemSetting back;
            ConfigurationFile::Open(path).Read(back, spec);
            EXPECT_EQ(back.*fields[i], value) << names[i];
        }
    }
}

TEST_F(ConfigurationFileTest, ANumberThatIsNotFiniteIsRefusedAndKeepsThePreviousFile)
{
    // Stored, such a number would come back without a value, and the file would no longer open.
    const QString path = PathIn(QStringLiteral("site.mdb"));
    ConfigurationFile::Write(filled(3, true), path);
    const QByteArray before = contents(path);
    const QStringList filesBefore = everyFileIn(dir.path());
    const struct {
        const char* field;
        // field is the name the message must give, change breaks one member of the setting, and
        // shown is how the message must spell the value.
        std::function<void(ModemSetting&)> change;
        const char* shown;
    } cases[] = {
        {"TXFreq", [](ModemSetting& m) { m.TXRadio.TXFreq = std::numeric_limits<double>::quiet_NaN(); }, "nan"},
        {"TXFreq", [](ModemSetting& m) { m.TXRadio.TXFreq = std::numeric_limits<double>::infinity(); }, "inf"},
        {"RXFreq", [](ModemSetting& m) { m.RXRadio.RXFreq = -std::numeric_limits<double>::infinity(); }, "-inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ModemSetting m = filled(1, true);
        c.change(m);
        const std::optional<RuntimeError> e = RaisedError([&] { ConfigurationFile::Write(m, path); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->Number(), 3349);
        EXPECT_EQ(e->Description(), QStringLiteral("Could not save the file '%1': Numeric field overflow: the field "
                                                   "'%2' holds finite numbers, not %3.")
                                        .arg(path, c.field, c.shown));
        EXPECT_EQ(contents(path), before);
        EXPECT_EQ(everyFileIn(dir.path()), filesBefore);
    }
}

TEST_F(ConfigurationFileTest, TheUsersOwnFileIsReplacedOnlyWhenWritableAndKeepsItsMode)
{
    const QString folder = UsersFolder();
    // As root, the file belongs to nobody, the user the save runs as; otherwise it belongs to the
    // running user.
    const uid_t user = ::getuid() == 0 ? AsNobody::User : ::getuid();
    const gid_t group = ::getuid() == 0 ? AsNobody::Group : ::getgid();
    // Only modes with the owner's write bit allow the save. In 0464 the group may write, but the
    // owner, who is the saving user, may not.
    const Ownership cases[] = {
        {"read-only", user, group, 0444, false, 0, 0},
        {"read-only to the owner, writable to the group", user, group, 0464, false, 0, 0},
        {"private", user, group, 0600, true, user, group},
        {"shared with the group", user, group, 0640, true, user, group},
        {"writable to everyone", user, group, 0666, true, user, group},
    };
    for (const Ownership& c : cases) SaveOver(folder, c);
}

TEST_F(ConfigurationFileTest, AnotherUsersFileIsReplacedOnlyWhenTheUserMayWriteIt)
{
    if (::getuid() != 0) GTEST_SKIP() << "files of another user can only be set up when the tests run as root";
    const QString folder = UsersFolder();
    using U = AsNobody;
    // Files owned by root (0) show that nobody may replace another user's file only when its mode
    // lets nobody write. In the last case the new file gets nobody's own group, because root's
    // group is not one nobody is in.
    const Ownership cases[] = {
        {"another user's file", 0, 0, 0644, false, 0, 0},
        {"another user's file in the user's group, read-only to it", 0, U::Users, 0640, false, 0, 0},
        {"nobody's file of the second group", U::User, U::Users, 0640, true, U::User, U::Users},
        // The user cannot give the new file away, but may keep a group of its own.
        {"writable by the user's group", 0, U::Users, 0660, true, U::User, U::Users},
        {"writable by all, of a group the user is not in", 0, 0, 0666, true, U::User, U::Group},
    };
    for (const Ownership& c : cases) SaveOver(folder, c);
}

TEST_F(ConfigurationFileTest, AFolderThatCannotBeWrittenKeepsThePreviousFile)
{
    const QString folder = PathIn(QStringLiteral("cfg"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // The outer folder stays reachable by others; only cfg is made read-only below.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther);
    const QString path = folder + QStringLiteral("/site.mdb");
    ConfigurationFile::Write(filled(3, true), path);
    const QByteArray before = contents(path);

    std::optional<RuntimeError> e;
    {
        ReadOnlyFolder readOnly(folder);
        // Asserted first, so that a restriction which did not take effect cannot let the test pass
        // without testing anything.
        ASSERT_TRUE(readOnly.Active());
        e = RaisedError([&] { ConfigurationFile::Write(filled(1, false), path); });
    }
    ASSERT_TRUE(e);
    // The error number expected when the folder cannot be written.
    EXPECT_EQ(e->Number(), 3044);
    // Only checks that the folder appears in the message, not the full wording.
    EXPECT_TRUE(e->Description().contains(folder)) << e->Description().toStdString();
    EXPECT_EQ(contents(path), before);
    EXPECT_EQ(everyFileIn(folder), QStringList{QStringLiteral("site.mdb")});
}

TEST_F(ConfigurationFileTest, WritingAgainReplacesTheFileWithOneRow)
{
    const QString path = PathIn(QStringLiteral("site.mdb"));
    ConfigurationFile::Write(filled(1, true), path);
    ModemSetting second = filled(5, false);
    // An explicit serial number shows that the single remaining row comes from the second write.
    second.SerialNo = QStringLiteral("000777");
    ConfigurationFile::Write(second, path);
    EXPECT_EQ(SqlFile::Rows(path, QStringLiteral("select count(*), SerialNo from ModemSetting")),
              (QList<QStringList>{{"1", "000777"}}));
    // The replacement must leave neither the old file nor a temporary file behind.
    EXPECT_EQ(everyFileIn(dir.path()), QStringList{QStringLiteral("site.mdb")});
}

TEST_F(ConfigurationFileTest, OptionalFieldsMissingOrNullTakeTheirDefaults)
{
    const QString path = PathIn(QStringLiteral("site.mdb"));
    // Missing or NULL, these must read as defaults: "------" for the serial numbers and true for
    // the three flags.
    const QStringList optional = {"TXSerial", "RXSerial", "TXCanFreqTrim", "RXCanFreqTrim", "DiagsEditable"};
    for (const bool drop : {true, false}) {
        SCOPED_TRACE(drop ? "missing" : "Null");
        ModemSetting source = filled(1, false);
        // The flags are false in the source, so the expected true can only come from the default.
        source.TXRadio.CanFreqTrim = source.RXRadio.CanFreqTrim = source.DiagsEditable = false;
        ConfigurationFile::Write(source, path);
        QStringList statements;
        // In each pass, all five fields are either dropped or set to NULL, in a single run of
        // statements.
        for (const QString& field : optional)
            statements << (drop ? QStringLiteral("alter table ModemSetting drop column %1").arg(field)
                                : QStringLiteral("update ModemSetting set %1=NULL").arg(field));
        ASSERT_TRUE(SqlFile::Run(path, statements));

        ModemSetting target = filled(2, false);
        // The expected value starts as a full read of the source, and the five optional fields
        // then take their defaults.
        ModemSetting expected = readInto(source, target);
        expected.TXRadio.SerialNo = expected.RXRadio.SerialNo = QStringLiteral("------");
        expected.TXRadio.CanFreqTrim = expected.RXRadio.CanFreqTrim = expected.DiagsEditable = true;
        ConfigurationFile file = ConfigurationFile::Open(path);
        EXPECT_TRUE(file.HasFormatVersion());
        file.Read(target, spec);
        EXPECT_EQ(Members::Differences(expected, target), QStringList());
    }
}

TEST_F(ConfigurationFileTest, ARequiredFieldMissingOrWrongEndsTheReadKeepingWhatCameBefore)
{
    const QString path = PathIn(QStringLiteral("site.mdb"));
    const struct {
        const char* statement;
        int number;
        const char* lastRead;   // a member read before the failing field
        const char* notRead;    // a member after it
    } cases[] = {
        {"alter table ModemSetting drop column RXType", 3265, "TXRadio.SerialNo", "RXRadio.RXFreq"},
        {"update ModemSetting set PortBEnabled=NULL", 94, "PortB.ISSlip", "TXRadio.TXFreq"},
        {"update ModemSetting set PortASpeed=40000", 6, "", "PortA.CommSpeed"},
        {"update ModemSetting set firmware=NULL", 94, "PTTTimeout", "ModemType"},
        {"update ModemSetting set TXFreq='fast'", 13, "PortBEnabled", "TXRadio.TXFreq"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        const ModemSetting source = filled(1, true);
        ConfigurationFile::Write(source, path);
        ASSERT_TRUE(SqlFile::Run(path, {QString::fromLatin1(c.statement)}));
        ModemSetting target = filled(2, false);
        // A copy taken before the read, to show that the failing field and the members after it
        // are left untouched.
        const ModemSetting before = target;
        // Open and Read share one RaisedError, so a failure in either is caught.
        const std::optional<RuntimeError> e = RaisedError([&] { ConfigurationFile::Open(path).Read(target, spec); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->Number(), c.number);
        // An empty lastRead means the failing field is the first one read, as PortASpeed is, so
        // there is nothing before it to check.
        if (*c.lastRead) {
            EXPECT_EQ(Members::Get(target, c.lastRead), Members::Get(source, c.lastRead)) << c.lastRead;
        }
        EXPECT_EQ(Members::Get(target, c.notRead), Members::Get(before, c.notRead)) << c.notRead;
    }
}

TEST_F(ConfigurationFileTest, FilesThatAreNoConfigurationSaySo)
{
    const QString missing = PathIn(QStringLiteral("missing.mdb"));
    const QString text = PathIn(QStringLiteral("notes.txt"));
    writeBytes(text, "PortASpeed=4\n");
    const QString windows = PathIn(QStringLiteral("windows.mdb"));
    // 20 bytes plus 4076 bytes of filler make a 4096-byte file. Its expected message adds a
    // sentence on where such files come from.
    writeBytes(windows, QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4076, '\x17'));
    const QString empty = PathIn(QStringLiteral("empty.mdb"));
    // Setting user_version makes SQLite write a database header, giving a valid database file with
    // no tables.
    ASSERT_TRUE(SqlFile::Run(empty, {QStringLiteral("pragma user_version=1")}));
    const QString zero = PathIn(QStringLiteral("zero.mdb"));
    // A zero-byte file is refused as not a configuration, rather than opened as an empty database.
    writeBytes(zero, QByteArray());
    const QString noRow = PathIn(QStringLiteral("norow.mdb"));
    ConfigurationFile::Write(filled(1, true), noRow);
    // A table with no row gives its own error, distinct from a missing table.
    ASSERT_TRUE(SqlFile::Run(noRow, {QStringLiteral("delete from ModemSetting")}));

    const QString noTable = QStringLiteral("The database engine cannot find the input table or query 'ModemSetting'. "
                                           "Make sure it exists and that its name is spelled correctly.");
    const QString notOurs = QStringLiteral("'%1' is not a configuration file that this program can read.");
    const struct {
        QString path;
        int number;
        QString description;
    } cases[] = {
        {missing, 3024, QStringLiteral("Could not find file '%1'.").arg(missing)},
        {text, 3343, notOurs.arg(text)},
        {windows, 3343,
         notOurs.arg(windows) + QStringLiteral(" It is a Microsoft Access database, as the Windows version of the "
                                               "programmer saves its configurations; those files cannot be read "
                                               "here.")},
        {empty, 3078, noTable},
        {zero, 3343, notOurs.arg(zero)},
        {noRow, 3021, QStringLiteral("No current record.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const std::optional<RuntimeError> e = RaisedError([&] { ConfigurationFile::Open(c.path); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->Number(), c.number);
        EXPECT_EQ(e->Description(), c.description);
    }
    // The missing path must still not exist after Open has failed on it.
    EXPECT_FALSE(QFile::exists(missing)) << "opening never creates a file";
}

TEST_F(ConfigurationFileTest, WhatHoldsNoFileOfItsOwnIsNoConfigurationFileAndIsNeverWaitedOn)
{
    const QString fifo = PathIn(QStringLiteral("pipe.mdb"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString toFifo = PathIn(QStringLiteral("to-pipe.mdb"));
    ASSERT_TRUE(QFile::link(fifo, toFifo));
    const QString toNull = PathIn(QStringLiteral("to-null.mdb"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), toNull));
    const QString empty = PathIn(QStringLiteral("empty.mdb"));
    writeBytes(empty, QByteArray());
    // None of these is a regular file with content: the null device, a FIFO, links to both, a
    // zero-byte file, and a /proc file whose size reads as zero.
    for (const QString& path : {QStringLiteral("/dev/null"), fifo, toFifo, toNull, empty,
                                QStringLiteral("/proc/self/environ")}) {
        SCOPED_TRACE(path.toStdString());
        std::future<std::optional<RuntimeError>> opened =
            std::async(std::launch::async, [&] { return RaisedError([&] { ConfigurationFile::Open(path); }); });
        if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // A writer lets a reader that waits on the FIFO go.
            ::close(::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK));
            ADD_FAILURE() << "the open waits";
        }
        // get blocks until the open returns. When the open hangs on the FIFO, the writer opened
        // above is what lets it return.
        const std::optional<RuntimeError> e = opened.get();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->Number(), 3343);
        EXPECT_EQ(e->Description(), QStringLiteral("'%1' is not a configuration file that this program can read.")
                                        .arg(path));
    }
}

TEST_F(ConfigurationFileTest, APathWithoutExtensionOpensItsMdbFile)
{
    const QString base = PathIn(QStringLiteral("site"));
    ConfigurationFile::Write(filled(1, true), base + QStringLiteral(".mdb"));
    // A bare path that does not exist resolves to its .mdb file when that file exists.
    EXPECT_EQ(ConfigurationFile::Resolved(base), base + QStringLiteral(".mdb"));
    ModemSetting target;
    ConfigurationFile::Open(base).Read(target, spec);
    EXPECT_EQ(target.SerialNo, filled(1, true).SerialNo);

    const QString other = PathIn(QStringLiteral("other"));
    // Without an .mdb file, the path is returned as given.
    EXPECT_EQ(ConfigurationFile::Resolved(other), other) << "no .mdb file: the path as given";
    writeBytes(base, "a file of that very name");
    // A file with the exact name takes precedence over the .mdb file.
    EXPECT_EQ(ConfigurationFile::Resolved(base), base) << "a file of that very name wins";
}

TEST_F(ConfigurationFileTest, ADefaultsFileSetsTheSettingsAndKeepsTheIdentity)
{
    // The 48 members a defaults file sets. Identity members, such as the serial numbers and radio
    // types, must keep the target's values.
    const char* const read[] = {
        "PortA.CommSpeed", "PortA.DataBit", "PortA.StopBit", "PortA.Parity", "PortA.Packet", "PortA.HandShake",
        "PortA.EOMChar", "PortA.MaxFrame", "PortA.CharTimer", "PortA.SID1", "PortA.SID2", "PortA.SIDType",
        "PortA.ISLive", "PortA.EOMEnable", "PortA.ISSlip", "PortB.CommSpeed", "PortB.DataBit", "PortB.StopBit",
        "PortB.Parity", "PortB.Packet", "PortB.HandShake", "PortB.EOMChar", "PortB.MaxFrame", "PortB.CharTimer",
        "PortB.SID1", "PortB.SID2", "PortB.SIDType", "PortB.ISLive", "PortB.EOMEnable", "PortB.ISSlip",
        "PortBEnabled", "TXRadio.TXFreqTrim", "TXRadio.txpower", "TXRadio.PowerHL", "TXRadio.TXDelay",
        "TXRadio.PowerAlarm", "RXRadio.RXFreqTrim", "PTTTimeout", "PTTControl", "CAvoid", "SIDCode", "DiagSID1",
        "DiagSID2", "NoOfSlot", "TimePerSlot", "TryBeforeTX", "DiagRepeat", "RSSI"};
    // Guards the count, so that a name added to or dropped from the list is noticed.
    ASSERT_EQ(std::size(read), 48u);

    const QString path = PathIn(QStringLiteral("defaults.mdb"));
    const ModemSetting source = filled(1, true);
    ConfigurationFile::Write(source, path);
    // The version is not looked at.
    ASSERT_TRUE(SqlFile::Run(path, {QStringLiteral("update ModemSetting set ProgrammerVersion=4")}));

    const struct {
        const char* name;
        int16_t txType, rxType;
        double txFreq, rxFreq;
    } cases[] = {
        {"900 and 450 MHz radios", 12, 35, (928.0 + 960.0) / 2, (450.0 + 470.0) / 2},
        // No row for these radios: the centres of what the lookup held before (the 900 MHz row).
        {"unknown radios", 99, 98, (928.0 + 960.0) / 2, (928.0 + 960.0) / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Looked up before each case, so that the spec's last lookup is type 12 whatever the
        // previous case left.
        spec.GetRadioSpec(12);
        ModemSetting target = filled(2, false);
        target.TXRadio.RadioType = c.txType;
        target.RXRadio.RadioType = c.rxType;
        ModemSetting expected = target;
        for (const char* member : read) ASSERT_TRUE(Members::Set(expected, member, Members::Get(source, member)));
        expected.TXRadio.TXFreq = c.txFreq;
        expected.RXRadio.RXFreq = c.rxFreq;
        ConfigurationFile::Open(path).ReadDefaults(target, spec);
        EXPECT_EQ(Members::Differences(expected, target), QStringList());
    }

    // Without a required field, ReadDefaults must fail part way through, keeping what it read
    // before that field.
    ASSERT_TRUE(SqlFile::Run(path, {QStringLiteral("alter table ModemSetting drop column PTTControl")}));
    ModemSetting target = filled(2, false);
    const std::optional<RuntimeError> e =
        RaisedError([&] { ConfigurationFile::Open(path).ReadDefaults(target, spec); });
    ASSERT_TRUE(e);
    // The error number expected for a missing column.
    EXPECT_EQ(e->Number(), 3265);
    EXPECT_EQ(target.PTTTimeout, source.PTTTimeout) << "read before the missing field";
    EXPECT_EQ(target.CAvoid, filled(2, false).CAvoid) << "after it";
}

TEST_F(ConfigurationFileTest, TheOpenCommandReadsTheFieldsInItsOwnOrder)
{
    // The order of the open command; the optional fields never end a read.
    const char* const order[] = {
        "PortASpeed", "PortADataBit", "PortAStopBit", "PortAParity", "PortAPacket", "PortAHand", "PortAEOMChar",
        "PortAMaxFrame", "PortACharTimer", "PortASID1", "PortASID2", "PortASIDType", "PortAISLive", "PortAEOMEnable",
        "PortAISSlip", "PortBSpeed", "PortBDataBit", "PortBStopBit", "PortBParity", "PortBPacket", "PortBHand",
        "PortBEOMChar", "PortBMaxFrame", "PortBCharTimer", "PortBSID1", "PortBSID2", "PortBSIDType", "PortBISLive",
        "PortBEOMEnable", "PortBISSlip", "PortBEnabled", "TXFreq", "TXFreqTrim", "TXTrimGain", "TXPower", "Powerhl",
        "TXDelay", "PowerAlarm", "TXType", "TXFirmware", "TXminTCT", "TXmaxTCT", "TXSerial", "TXCanFreqTrim",
        "RXType", "RXFreq", "RXFreqTrim", "RXTrimGain", "RXFirmware", "RXminTCT", "RXmaxTCT", "RXSerial",
        "RXCanFreqTrim", "PTTTimeout", "firmware", "SerialNo", "ModemType", "ModemID", "PTTControl", "CAvoid",
        "SIDCode", "DiagEnable", "DiagSID1", "DiagSID2", "NoOfSlot", "TimePerSlot", "TryBeforeTX", "DiagRepeat",
        "RSSI", "HDX", "ExtRF", "BaudRate9600", "DiagsEditable"};
    // These five are never made to fail, since the optional fields do not end a read. They are
    // still checked in the inner loop.
    const QStringList optional = {"TXSerial", "TXCanFreqTrim", "RXSerial", "RXCanFreqTrim", "DiagsEditable"};
    // Maps a field name to its member name through FileFormat; the result is empty when the field
    // is not listed.
    auto memberOf = [](const QString& field) {
        for (const FormatField& f : FileFormat)
            if (field == QLatin1String(f.Field)) return QString::fromLatin1(f.Member);
        return QString();
    };

    const QString pristine = PathIn(QStringLiteral("pristine.mdb"));
    const QString path = PathIn(QStringLiteral("site.mdb"));
    const ModemSetting source = filled(1, true);
    ConfigurationFile::Write(source, pristine);
    // Each pass starts from a copy of the pristine file and sets one required field to NULL, so
    // every required field in turn is the one that fails.
    for (const char* failing : order) {
        if (optional.contains(QLatin1String(failing))) continue;
        SCOPED_TRACE(failing);
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(pristine, path));
        ASSERT_TRUE(SqlFile::Run(path, {QStringLiteral("update ModemSetting set %1=NULL").arg(failing)}));
        ModemSetting target = filled(2, false);
        const ModemSetting before = target;
        const std::optional<RuntimeError> e = RaisedError([&] { ConfigurationFile::Open(path).Read(target, spec); });
        ASSERT_TRUE(e);
        // The error number expected for a NULL in a required field.
        EXPECT_EQ(e->Number(), 94);
        bool reached = false;
        // reached turns true at the failing field and stays true. Fields before it must hold the
        // file's values; it and every field after it must keep the target's old values.
        for (const char* field : order) {
            reached = reached || qstrcmp(field, failing) == 0;
            const QString member = memberOf(QString::fromLatin1(field));
            ASSERT_FALSE(member.isEmpty()) << field;
            EXPECT_EQ(Members::Get(target, member), Members::Get(reached ? before : source, member))
                << field << (reached ? " is not read before " : " is read before ") << failing;
        }
    }
}

TEST_F(ConfigurationFileTest, TextsWithoutAValueAreSavedAsEmptyTexts)
{
    // As a record starts, and as a radio whose version could not be read leaves it.
    ModemSetting source = filled(1, true);
    source.Firmware = QString();
    source.TXRadio.Firmware = QString();
    source.RXRadio.SerialNo = QString();
    const QString path = PathIn(QStringLiteral("site.mdb"));
    ConfigurationFile::Write(source, path);
    // Empty QStrings must be stored with SQLite's text type, not as NULL, and the row must still
    // be written.
    EXPECT_EQ(SqlFile::Rows(path, QStringLiteral("select typeof(firmware), typeof(TXFirmware), typeof(RXSerial), "
                                                 "count(*) from ModemSetting")),
              (QList<QStringList>{{"text", "text", "text", "1"}}));

    ModemSetting target = filled(2, false);
    ConfigurationFile::Open(path).Read(target, spec);
    // An empty text reads back as an empty QString, not as a default.
    EXPECT_EQ(target.Firmware, QString());
    EXPECT_EQ(target.TXRadio.Firmware, QString());
    EXPECT_EQ(target.RXRadio.SerialNo, QString()) << "an empty serial number, not the unread one";
}
