#pragma once

#include <QString>

// What SQLite keeps beside a database file under the file's name and a suffix,
// and whether it still holds work that a reader of the file would apply: a
// rollback journal with its header is a transaction that was not finished (its
// pages roll back into the file), a write-ahead log with frames holds changes
// not yet in the file. An empty side file, one that SQLite zeroed or truncated
// when its transaction ended, or one of foreign bytes, holds none: SQLite
// ignores it too. The index (-shm) never holds work of its own.
namespace SideFile {

enum class Kind { Journal, Wal, Index };

struct Suffix {
    Kind kind;
    const char* text;
};
inline constexpr Suffix Suffixes[] = {{Kind::Journal, "-journal"}, {Kind::Wal, "-wal"}, {Kind::Index, "-shm"}};

enum class Work { None, Holds, Unreadable };

// Reads the side file's header through the descriptor, from its start.
Work In(int descriptor, Kind kind);
// The side file at the path, links followed as SQLite follows them; opened
// without blocking, so that a FIFO or a device there is no side file of the
// engine's and holds nothing. A missing one holds nothing.
Work At(const QString& path, Kind kind);
// The side file of that name in the open folder, likewise.
Work At(int folder, const QByteArray& name, Kind kind);

struct Applied {
    // SQLite's reason when the log could not be written into the file; empty when it was.
    QString problem;
    // Another program has the file open, so its log is still its own.
    bool inUse = false;
};

// Writes the changes that the database's log holds into the database itself and
// takes the database out of WAL mode, as SQLite does for its last user, so that
// SQLite removes the log and its index. Safe at any moment: the log goes only
// once the file holds them, and SQLite's locks keep it off a file that a program
// has open (where they work: they only ever make it refuse).
Applied ApplyLog(const QString& database);

}  // namespace SideFile
