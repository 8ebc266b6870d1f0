/*
 * Builds the RuntimeError values that the database code raises, each pairing a Number from the
 * header with its message text. fromSql maps a Qt SQL error to one of these. It checks the
 * engine's message text first, for missing tables, missing columns and syntax errors. It then
 * checks SQLite's primary result code, and otherwise falls back to a general error that carries
 * the engine's own text.
 */
#include "DatabaseError.h"

#include <QSqlError>

namespace DatabaseError {

RuntimeError invalidUseOfNull() { return {InvalidUseOfNull, QStringLiteral("Invalid use of Null")}; }
RuntimeError noCurrentRecord() { return {NoCurrentRecord, QStringLiteral("No current record.")}; }

RuntimeError fileNotFound(const QString& path)
{
    return {FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path)};
}

RuntimeError invalidFileName() { return {InvalidFileName, QStringLiteral("Not a valid file name.")}; }
RuntimeError driverMissing() { return {DriverMissing, QStringLiteral("Could not find installable ISAM.")}; }
RuntimeError itemNotFound() { return {ItemNotFound, QStringLiteral("Item not found in this collection.")}; }
RuntimeError objectClosed() { return {ObjectClosed, QStringLiteral("Object invalid or no longer set.")}; }
RuntimeError readOnly() { return {ReadOnly, QStringLiteral("Cannot update. Database or object is read-only.")}; }

RuntimeError updateWithoutAddNew()
{
    return {UpdateWithoutAddNew, QStringLiteral("Update or CancelUpdate without AddNew or Edit.")};
}

RuntimeError databaseExists() { return {DatabaseExists, QStringLiteral("Database already exists.")}; }

RuntimeError cannotCreate(const QString& path)
{
    return {CannotCreate, QStringLiteral("Cannot create the file '%1'. Make sure that its folder exists and that "
                                         "you may write in it.")
                              .arg(path)};
}

RuntimeError cannotOpen(const QString& path)
{
    return {CannotOpen, QStringLiteral("The database engine cannot open the file '%1'. It is already opened "
                                       "exclusively by another user, or you need permission to view its data.")
                            .arg(path)};
}

RuntimeError unrecognizedFormat(const QString& path)
{
    return {UnrecognizedFormat, QStringLiteral("Unrecognized database format '%1'.").arg(path)};
}

RuntimeError invalidName(const QString& name)
{
    return {InvalidName, QStringLiteral("'%1' is not a valid name.").arg(name)};
}

RuntimeError fieldDefinedTwice() { return {FieldDefinedTwice, QStringLiteral("Cannot define field more than once.")}; }

RuntimeError fieldOverflow(const QString& field, const QString& value, const QString& range)
{
    return {FieldOverflow,
            QStringLiteral("Numeric field overflow: the field '%1' holds %2, not %3.").arg(field, range, value)};
}

RuntimeError unusableValue(int number, const QString& cause, const QString& field, const QString& table,
                           const QString& database)
{
    // The caller's number is kept, so one message shape serves the Null, type mismatch and
    // overflow causes alike.
    return {number, QStringLiteral("%1 in the field '%2' of the table '%3' in %4.").arg(cause, field, table, database)};
}

namespace {

// SQLite's primary result codes that need a message of their own.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteCantOpen = 14;
constexpr int SqliteNotADatabase = 26;

QString after(const QString& text, const QString& prefix)
{
    // Drops the prefix by its length and trims the rest, so "no such table: T1" yields "T1"; the
    // caller has already checked that the text starts with the prefix.
    return text.mid(prefix.size()).trimmed();
}

}  // namespace

RuntimeError fromSql(const QSqlError& error, const QString& path, const QString& sql)
{
    // The database's text is preferred; the driver's text is used only when the database gave
    // none.
    const QString text = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    // The native code arrives as text, and toInt gives 0 for text that is not a number, which
    // falls to the default case. Masking keeps the low byte, so an extended code such as 261 (5
    // plus 1<<8) becomes 5, busy.
    const int code = error.nativeErrorCode().toInt() & 0xFF;  // extended codes keep the primary in the low byte

    static const QString noTable = QStringLiteral("no such table:");
    static const QString noColumn = QStringLiteral("no such column:");
    // Text is checked before the code because these cases share SQLite's general result code, and
    // only the message tells them apart.
    if (text.startsWith(noTable)) {
        return {TableNotFound, QStringLiteral("The database engine cannot find the input table or query '%1'. "
                                              "Make sure it exists and that its name is spelled correctly.")
                                   .arg(after(text, noTable))};
    }
    if (text.startsWith(noColumn))
        return {UnknownName, QStringLiteral("Unknown name '%1' in the query.").arg(after(text, noColumn))};
    // The check uses contains because SQLite puts the words after a "near ...:" phrase. The
    // message quotes the whole query text, not the offending token.
    if (text.contains(QStringLiteral("syntax error")))
        return {SyntaxError, QStringLiteral("Syntax error in query expression '%1'.").arg(sql)};

    switch (code) {
    case SqliteNotADatabase: return unrecognizedFormat(path);
    case SqliteBusy:
    // Busy and locked both mean another connection holds a lock, so both give the same locked
    // message.
    case SqliteLocked: return {Locked, QStringLiteral("Could not update; currently locked.")};
    case SqliteReadOnly: return readOnly();
    case SqliteCantOpen: return cannotOpen(path);
    // An empty engine text gets a stock message, so the error always has a description.
    default: return {GeneralError, text.isEmpty() ? QStringLiteral("Database error.") : text};
    }
}

}  // namespace DatabaseError
