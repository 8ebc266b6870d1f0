#pragma once

#include "RuntimeError.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/stat.h>

// A new file that takes the place of the entry at a path in one step. Its bytes
// go into a file without a name in the same folder, which gets the old file's
// owner (as far as the user may set it), mode, access list and extended
// attributes and is synced; only then is it named and renamed onto the path,
// and the folder synced. A failure or a kill before that rename leaves the old
// file as it was and nothing beside it, so nothing is ever removed for its name.
// Where the file system has no unnamed files, the file is written under a
// unique name of its own ("<name>.<8 hex digits>.saving"); that is also the name
// it has in the instant between being named and the rename. A kill there leaves
// it: the program never removes such a file, which the user may open or delete.
//
// What is replaced is the entry itself: a link there gives way to the new file
// and the file it names is never touched. The old file's side files (-journal,
// -wal, -shm) must not hold work that a reader would apply to the new file:
// changes committed to its log are first written into the old file by SQLite;
// a journal of an unfinished transaction, a log that another program has open
// or that cannot be written into the file (a side file is a link) refuses the
// save and stays. Side files that hold no work are removed just before the
// rename, which changes nothing a reader of the old file sees. A folder of such
// a name is no file of the engine's and stays, and so does an index (-shm)
// that the user may not remove, which no reader of the new file opens.
//
// The folder is held open and every name is taken inside it, so that any path
// the system takes works. Errors name the path, as "Could not save the file ...",
// and the real cause: the side file and its owner, the folder's attributes.
class FileReplacement {
public:
    // Raises when the path or the name is longer than the system or the folder
    // takes, when the folder cannot be opened, when the entry is a folder, or
    // when it is a file that the user may not write.
    explicit FileReplacement(const QString& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The bytes, as a complete file on the disk, take the place of the entry.
    void Replace(const QByteArray& bytes);

    static RuntimeError Error(const QString& path, int error);

private:
    void checkAttributes() const;
    void create();
    void write(const QByteArray& bytes);
    void dress();
    void copyAttributes();
    // Why a log that holds work could not be written into the old file.
    QString applyLog();
    void clearSideFiles();
    void name();
    void rename();
    QString temporaryName() const;
    QString refusal(const QString& cause) const;

    QString path_;
    QString name_;
    int folder_ = -1;
    int file_ = -1;
    // The unique name the new file has before the rename; empty while it has none.
    QString temporary_;
    bool unnamed_ = false;
    std::optional<struct stat> old_;
};
