/*
 * Writes a ModemSetting as a one-row table and reads one back. Write builds the table in memory in
 * ConfigurationFields' file order and passes its bytes to FileReplacement, naming the path in any
 * error. Open resolves the path and opens the first row, explaining an unrecognised format. Read
 * and ReadDefaults then load fields in reading order, with each field's rule choosing how.
 */
#include "ConfigurationFile.h"

#include "ConfigurationFields.h"
#include "DatabaseError.h"
#include "FieldValue.h"
#include "FileReplacement.h"
#include "ModemSetting.h"
#include "RadioSpec.h"
#include "RuntimeError.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const QString ConfigurationFile::TableName = QStringLiteral("ModemSetting");

using Field = ConfigurationFields::Field;

namespace {

// The field's value; a number that is not finite would be stored as Null, which no
// open command reads back.
QVariant stored(const Field& field, const ModemSetting& modem)
{
    const QVariant value = field.Stored(modem);
    // Only Double fields are checked. The error names the field, its value and the accepted range.
    if (field.Type == DataType::Double && !std::isfinite(value.toDouble()))
        throw DatabaseError::fieldOverflow(field.Name, value.toString(), QStringLiteral("finite numbers"));
    return value;
}

// Every error speaks of the file chosen.
RuntimeError aboutTheChosenFile(const RuntimeError& error, const QString& chosen)
{
    // An error that already names the path is returned as is. Otherwise its number is kept and its
    // text is prefixed, so "disk full" for /tmp/a becomes "Could not save the file '/tmp/a': disk
    // full".
    if (error.Description().contains(chosen)) return error;
    return RuntimeError(error.Number(), QStringLiteral("Could not save the file '%1': %2").arg(chosen, error.Description()));
}

// The Windows program's files are Jet databases; their header names the engine.
// Read without blocking: the path may name a FIFO or a device.
bool isJetDatabase(const QString& path)
{
    const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) return false;
    struct stat entry {};
    char head[20] = {};
    // fstat and the regular-file check come before read, so a FIFO or device is never read. A read
    // shorter than 20 bytes counts as no database. head starts zeroed, so engine is built from
    // defined bytes even after a failed read.
    const bool read = ::fstat(file, &entry) == 0 && S_ISREG(entry.st_mode) && ::read(file, head, sizeof head) == 20;
    ::close(file);
    const QByteArray engine(head + 4, 15);
    return read && (engine == "Standard Jet DB" || engine == "Standard ACE DB");
}

RuntimeError notAConfigurationFile(const RuntimeError& error, const QString& path)
{
    QString text = QStringLiteral("'%1' is not a configuration file that this program can read.").arg(path);
    if (isJetDatabase(path))
        text += QStringLiteral(" It is a Microsoft Access database, as the Windows version of the programmer "
                               "saves its configurations; those files cannot be read here.");
    return RuntimeError(error.Number(), text);
}

// The table of the format with its one row, as the bytes of its file.
QByteArray built(const ModemSetting& modem, const QString& path)
{
    // Columns and values follow the same InFileOrder, each column with its field's declared type.
    Database database = Database::CreateInMemory(path);
    TableDef table(ConfigurationFile::TableName);
    for (const Field& field : ConfigurationFields::InFileOrder())
        table.AppendField(TableDef::CreateField(field.Name, field.Type));
    database.AppendTableDef(table);
    Recordset records = database.OpenRecordset(ConfigurationFile::TableName);
    records.AddNew();
    for (const Field& field : ConfigurationFields::InFileOrder()) records.SetField(field.Name, stored(field, modem));
    records.Update();
    records.Close();
    return database.Serialized();
}

}  // namespace

void ConfigurationFile::Write(const ModemSetting& modem, const QString& path)
{
    try {
        // The replacement is constructed before the table is built. A RuntimeError from either
        // step is rethrown naming path.
        FileReplacement replacement(path);
        replacement.Replace(built(modem, path));
    } catch (const RuntimeError& error) {
        throw aboutTheChosenFile(error, path);
    }
}

QString ConfigurationFile::Resolved(const QString& path)
{
    // An empty or existing path, including a directory, is returned unchanged. Otherwise "site1"
    // becomes "site1.mdb", but only when that is a regular file.
    if (path.isEmpty() || QFileInfo::exists(path)) return path;
    const QString withExtension = path + QStringLiteral(".mdb");
    return QFileInfo(withExtension).isFile() ? withExtension : path;
}

ConfigurationFile ConfigurationFile::Open(const QString& path)
{
    const QString file = Resolved(path);
    try {
        Database database = Database::OpenDatabase(file, true);
        Recordset records = database.OpenRecordset(TableName);
        records.MoveFirst();
        return ConfigurationFile(std::move(database), std::move(records));
    } catch (const RuntimeError& error) {
        // Only UnrecognizedFormat is reworded, naming the resolved file; other errors pass through
        // unchanged.
        if (error.Number() == DatabaseError::UnrecognizedFormat) throw notAConfigurationFile(error, file);
        throw;
    }
}

ConfigurationFile::ConfigurationFile(Database database, Recordset records)
    : database_(std::move(database)), records_(std::move(records))
{
}

bool ConfigurationFile::HasFormatVersion() const
{
    const QVariant version = records_.Field(QStringLiteral("ProgrammerVersion"));
    if (version.isNull()) return false;
    // An exact comparison: 3 gives true, 3.5 gives false.
    return FieldValue::ToDouble(version) == FormatVersion;
}

void ConfigurationFile::Read(ModemSetting& modem, RadioSpec& spec) const
{
    for (const Field& field : ConfigurationFields::InReadingOrder()) {
        switch (field.Open) {
        // continue also skips AfterOpen, so a field that is not read runs no hook.
        case ConfigurationFields::OnOpen::NotRead: continue;
        case ConfigurationFields::OnOpen::Required: field.Load(modem, records_.Field(field.Name)); break;
        case ConfigurationFields::OnOpen::Optional:
            // The default is loaded first, so a missing or unreadable value leaves the default in
            // place.
            field.Load(modem, field.Default);
            try {
                field.Load(modem, records_.Field(field.Name));
            } catch (const RuntimeError&) {
            }
            break;
        }
        if (field.AfterOpen) field.AfterOpen(modem, spec);
    }
    // Whatever the fields loaded, all three WriteTxPwr flags end false.
    modem.WriteTxPwr = false;
    modem.TXRadio.WriteTxPwr = false;
    modem.RXRadio.WriteTxPwr = false;
}

void ConfigurationFile::ReadDefaults(ModemSetting& modem, RadioSpec& spec) const
{
    // Unlike Read, no AfterOpen hook runs here, and BandCentre fields take their value from spec
    // rather than the file.
    for (const Field& field : ConfigurationFields::InReadingOrder()) {
        switch (field.Defaults) {
        case ConfigurationFields::InDefaults::Skipped: break;
        case ConfigurationFields::InDefaults::Read: field.Load(modem, records_.Field(field.Name)); break;
        case ConfigurationFields::InDefaults::BandCentre: field.Centre(modem, spec); break;
        }
    }
}

void ConfigurationFile::Close()
{
    records_.Close();
    database_.Close();
}
