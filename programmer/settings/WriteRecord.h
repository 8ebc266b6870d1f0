#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// One port's record in the folder of unfinished writes: a small regular file,
// named after the device's canonical path and holding that path and a line feed.
// The instance that writes holds a lock on it for as long as the write may run:
// a record whose lock is held is a write in progress, one without it a write that
// did not finish. Nothing reads a record back to change it; each port has its own.
class WriteRecord {
public:
    ~WriteRecord();
    WriteRecord(const WriteRecord&) = delete;
    WriteRecord& operator=(const WriteRecord&) = delete;

    // Why a record could not be kept.
    struct Failure {
        QString cause;
    };

    // Makes the device's record in the folder (made when missing), or takes over the
    // one a write that did not finish left, and locks it. existed tells the latter.
    static std::shared_ptr<WriteRecord> Hold(const QString& folder, const QByteArray& device, bool& existed,
                                            Failure& failure);

    // The write is done with: the record goes. False (told on the standard error)
    // when it could not be removed.
    bool Remove();

    // The device of the folder's record of that name when it is one and nobody
    // holds it; nothing for a write in progress, a file that is not a record, or
    // anything that cannot be read at once.
    static std::optional<QByteArray> ReadUnheld(int folder, const char* name);

    // The folder's descriptor, the folders on its path made when create holds and
    // they are missing; -1 with the cause when it cannot be had.
    static int OpenFolder(const QString& path, bool create, QString& cause);

    // The record's file name for a canonical device path.
    static QByteArray NameOf(const QByteArray& device);
    // Whether the file name can be a record's.
    static bool IsRecordName(const char* name);
    // Whether the text can be a canonical device path.
    static bool IsDevicePath(const QByteArray& text);
    // The longest record there is: a path of the system's longest and its line feed.
    static constexpr int MaxSize = 4096 + 1;

private:
    WriteRecord(int folder, int file, QByteArray name);

    int folder_;
    int file_;
    QByteArray name_;
    bool removed_ = false;
};
