/*
 * Inspects SQLite's side files and flushes a write-ahead log. In examines an open descriptor: only
 * a regular file with a recognised header can hold work. The two At forms open a path, or a name
 * in a folder, without blocking and pass the descriptor to In, falling back to metadata when the
 * open fails. ApplyLog opens the database through SQLite, checkpoints and truncates the log, then
 * switches the journal mode to delete. It reports either SQLite's reason for a failure or that
 * another program has the file.
 */
#include "SideFile.h"

#include "Connection.h"

#include <QFile>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SideFile {

namespace {

// The first bytes of a rollback journal's header.
constexpr unsigned char JournalMagic[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
// A log's header, big-endian, in its two byte orders of checksum.
constexpr unsigned WalMagic = 0x377f0682;
constexpr off_t WalHeaderSize = 32;

unsigned bigEndian(const unsigned char* bytes)
{
    // Reads four bytes as one big-endian value, the byte order in which the log header stores its
    // magic.
    return unsigned(bytes[0]) << 24 | unsigned(bytes[1]) << 16 | unsigned(bytes[2]) << 8 | unsigned(bytes[3]);
}

}  // namespace

Work In(int descriptor, Kind kind)
{
    struct stat file {};
    // A descriptor that is not a regular file, such as a FIFO or a device, holds nothing.
    if (::fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode)) return Work::None;
    if (kind == Kind::Index) return Work::None;
    unsigned char head[8] = {};
    ssize_t got = -1;
    do got = ::pread(descriptor, head, sizeof head, 0);
    while (got < 0 && errno == EINTR);
    // A read error on an empty file cannot hide any work, so only a non-empty file counts as
    // Unreadable.
    if (got < 0) return file.st_size > 0 ? Work::Unreadable : Work::None;
    // Fewer than 8 bytes cannot carry either header.
    if (got < ssize_t(sizeof head)) return Work::None;
    if (kind == Kind::Journal) return std::memcmp(head, JournalMagic, sizeof head) == 0 ? Work::Holds : Work::None;
    // Masking the lowest bit accepts both forms of the log's magic, which differ only in that bit.
    const bool log = (bigEndian(head) & ~1u) == WalMagic;
    // A log of exactly its 32-byte header has no frames, so it holds nothing.
    return log && file.st_size > WalHeaderSize ? Work::Holds : Work::None;
}

Work At(int folder, const QByteArray& name, Kind kind)
{
    const int descriptor = ::openat(folder, name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        // Not there (a name too long for the folder cannot be), or not ours to read:
        // only an empty one is then known to hold nothing.
        struct stat entry {};
        // fstatat follows links as the open did; when even that fails, the entry is treated as
        // absent.
        if (::fstatat(folder, name.constData(), &entry, 0) != 0) return Work::None;
        const bool empty = S_ISREG(entry.st_mode) && entry.st_size == 0;
        // An index never holds work, so one that cannot be opened still counts as None.
        return empty || kind == Kind::Index ? Work::None : Work::Unreadable;
    }
    const Work work = In(descriptor, kind);
    ::close(descriptor);
    return work;
}

Work At(const QString& path, Kind kind)
{
    return At(AT_FDCWD, QFile::encodeName(path), kind);
}

namespace {

// The statement's first column, or SQLite's reason in problem.
QString firstColumn(sqlite3* db, const char* sql, int& result)
{
    sqlite3_stmt* statement = nullptr;
    QString value;
    result = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    // result takes the prepare code and then the step code, and a row resets it to SQLITE_OK.
    // SQLITE_DONE, meaning no row, leaves result other than OK and the value empty.
    if (result == SQLITE_OK && (result = sqlite3_step(statement)) == SQLITE_ROW) {
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        result = SQLITE_OK;
    }
    // sqlite3_finalize accepts a null statement, so it also runs when prepare failed.
    sqlite3_finalize(statement);
    return value;
}

}  // namespace

Applied ApplyLog(const QString& database)
{
    Applied applied;
    // This check runs before the open, so an over-long path gets a message with both lengths
    // instead of SQLite's own failure.
    if (!Connection::FitsEngine(database)) {
        applied.problem = QStringLiteral("its path is longer than the database engine takes (%1 bytes; at most %2)")
                              .arg(QFile::encodeName(database).size())
                              .arg(Connection::EngineLongestPath());
        return applied;
    }
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (result == SQLITE_OK) {
        // The checkpoint's first column is 1 when another connection kept it from completing,
        // which counts as the file being in use.
        const bool busy = firstColumn(db, "pragma wal_checkpoint(truncate)", result) == QLatin1String("1");
        const QString mode = result == SQLITE_OK ? firstColumn(db, "pragma journal_mode=delete", result) : QString();
        applied.inUse = busy || result == SQLITE_BUSY || result == SQLITE_LOCKED ||
                        (result == SQLITE_OK && mode != QLatin1String("delete"));
    }
    if (applied.inUse) applied.problem = QStringLiteral("another program has the file open");
    else if (result != SQLITE_OK) applied.problem = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(result));
    // sqlite3_close_v2 accepts null, and a handle must be closed even when its open failed.
    sqlite3_close_v2(db);
    return applied;
}

}  // namespace SideFile
