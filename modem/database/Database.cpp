/*
 * Wraps a Connection shared with its record sets. The static factories choose the Connection mode,
 * and every operation first checks that this object still holds the connection, raising
 * objectClosed if it does not. Close closes the Connection itself, so record sets that share it
 * see it closed, and then drops this object's share.
 */
#include "Database.h"

#include "DatabaseError.h"

#include <QFileInfo>
#include <QRegularExpression>

Database Database::OpenDatabase(const QString& path, bool ReadOnly)
{
    return Database(std::make_shared<Connection>(path, ReadOnly ? Connection::Mode::ReadOnly
                                                                : Connection::Mode::ReadWrite));
}

Database Database::CreateDatabase(const QString& path)
{
    // A path with no suffix gets ".mdb": "data" becomes "data.mdb", while "data.db" and an empty
    // path stay as given.
    const QString file = !path.isEmpty() && QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".mdb") : path;
    return Database(std::make_shared<Connection>(file, Connection::Mode::Create));
}

Database Database::CreateInMemory(const QString& path)
{
    return Database(std::make_shared<Connection>(path, Connection::Mode::Memory));
}

Database::Database(std::shared_ptr<Connection> connection) : connection_(std::move(connection)) {}

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        // The target's own connection is closed before it takes over the other's, so that
        // connection is not left open with no owner.
        Close();
        connection_ = std::move(other.connection_);
    }
    return *this;
}

Database::~Database()
{
    Close();
}

Recordset Database::OpenRecordset(const QString& sqlOrTableName)
{
    if (!connection_) throw DatabaseError::objectClosed();
    const QString text = sqlOrTableName.trimmed();
    // A single word is a table name; anything else is query text.
    static const QRegularExpression blank(QStringLiteral("\\s"));
    // Empty text, or text with whitespace such as "select * from T", goes to the record set as a
    // query with no table name.
    if (text.isEmpty() || text.contains(blank)) return Recordset(connection_, text);
    QString quoted = text;
    // Doubling the quotes keeps a name like a"b inside one quoted identifier: select * from
    // "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return Recordset(connection_, QStringLiteral("select * from \"%1\"").arg(quoted), text);
}

void Database::AppendTableDef(const TableDef& table)
{
    if (!connection_) throw DatabaseError::objectClosed();
    connection_->Execute(table.CreateStatement());
}

void Database::Execute(const QString& sql)
{
    if (!connection_) throw DatabaseError::objectClosed();
    connection_->Execute(sql);
}

QByteArray Database::Serialized()
{
    if (!connection_) throw DatabaseError::objectClosed();
    return connection_->Serialized();
}

void Database::Close()
{
    if (!connection_) return;
    // This closes the connection for every holder of the shared Connection, not just for this
    // object.
    connection_->Close();
    connection_.reset();
}

QString Database::ConnectionName() const
{
    return connection_ ? connection_->Name() : QString();
}
