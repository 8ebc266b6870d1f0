#include "WriteRecord.h"

#include "EndingLog.h"
#include "UnnamedFile.h"

#include <QCryptographicHash>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString errorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The whole file, as one lock of the open file itself (not of the process), so
// that every instance sees it and closing the file, or dying, lets it go.
struct flock wholeFile(short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

bool lockFile(int fd)
{
    struct flock lock = wholeFile(F_WRLCK);
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool heldByAnother(int fd)
{
    struct flock lock = wholeFile(F_WRLCK);
    // Where locks cannot be asked about, no writer could have taken one.
    return ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

bool sameFile(int folder, const char* name, int fd)
{
    struct stat named {}, open {};
    return ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

bool writeAll(int fd, const QByteArray& data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::pwrite(fd, data.constData() + done, size_t(data.size() - done), off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// At most limit bytes and one more, so that a longer file shows as such.
QByteArray readBounded(int fd, int limit)
{
    QByteArray data(limit + 1, '\0');
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::pread(fd, data.data() + done, size_t(data.size() - done), off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    data.truncate(done);
    return data;
}

// Why a folder on the path could not be opened, naming it when it is something else.
QString folderCause(int parent, const QByteArray& name, const QString& path, int error)
{
    struct stat info {};
    if (error != ENOTDIR && error != ELOOP) return errorText(error);
    if (::fstatat(parent, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) return errorText(error);
    if (S_ISLNK(info.st_mode)) return QStringLiteral("%1 is a symbolic link").arg(path);
    return QStringLiteral("%1 is not a folder").arg(path);
}

enum class Made { Linked, Exists, Unsupported, Failed };

// A new record gets its name only once it is written, synced and locked, so that
// no instance ever sees a part of it.
Made makeWhole(int folder, const QByteArray& name, const QByteArray& content, int& fd, int& error)
{
    fd = UnnamedFile::Open(folder, 0600);
    if (fd < 0) {
        error = errno;
        return UnnamedFile::Unsupported(error) ? Made::Unsupported : Made::Failed;
    }
    if (!lockFile(fd) || !writeAll(fd, content) || ::fsync(fd) != 0) {
        error = errno;
        ::close(fd);
        return Made::Failed;
    }
    if (UnnamedFile::Link(fd, folder, name)) return Made::Linked;
    error = errno;
    ::close(fd);
    return error == EEXIST ? Made::Exists : Made::Failed;
}

}  // namespace

WriteRecord::WriteRecord(int folder, int file, QByteArray name) : folder_(folder), file_(file), name_(std::move(name)) {}

WriteRecord::~WriteRecord()
{
    ::close(file_);
    ::close(folder_);
}

QByteArray WriteRecord::NameOf(const QByteArray& device)
{
    QByteArray name;
    for (const char c : device) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        name += plain ? QByteArray(1, c) : '%' + QByteArray::number(uchar(c), 16).rightJustified(2, '0').toUpper();
    }
    // A path too long to spell out in a file name is named by its digest.
    if (name.size() > 200) return '~' + QCryptographicHash::hash(device, QCryptographicHash::Sha256).toHex();
    return name;
}

bool WriteRecord::IsRecordName(const char* name)
{
    // A path starts with "/", spelt "%2F"; a long one is named by its digest.
    return std::strncmp(name, "%2F", 3) == 0 || name[0] == '~';
}

bool WriteRecord::IsDevicePath(const QByteArray& text)
{
    return text.startsWith('/') && text.size() < MaxSize - 1 && !text.contains('\0');
}

int WriteRecord::OpenFolder(const QString& path, bool create, QString& cause)
{
    const QByteArray encoded = QFile::encodeName(path);
    if (!encoded.startsWith('/')) {
        cause = QStringLiteral("the folder is not an absolute path");
        return -1;
    }
    int fd = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const QList<QByteArray> parts = encoded.split('/');
    for (qsizetype i = 0; i < parts.size() && fd >= 0; ++i) {
        if (parts[i].isEmpty()) continue;
        if (create && ::mkdirat(fd, parts[i].constData(), 0700) != 0 && errno != EEXIST) {
            cause = errorText(errno);
            ::close(fd);
            return -1;
        }
        // The folder itself is taken as it is, never through a link.
        const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (i == parts.size() - 1 ? O_NOFOLLOW : 0);
        const int next = ::openat(fd, parts[i].constData(), flags);
        if (next < 0) cause = folderCause(fd, parts[i], QFile::decodeName(parts.mid(0, i + 1).join('/')), errno);
        ::close(fd);
        fd = next;
    }
    return fd;
}

std::shared_ptr<WriteRecord> WriteRecord::Hold(const QString& folderPath, const QByteArray& device, bool& existed,
                                               Failure& failure)
{
    existed = false;
    const int folder = OpenFolder(folderPath, true, failure.cause);
    if (folder < 0) return nullptr;
    const QByteArray name = NameOf(device);
    const QByteArray content = device + '\n';
    const QString shown = QFile::decodeName(device);
    int file = -1;
    auto fail = [&](const QString& cause) -> std::shared_ptr<WriteRecord> {
        failure.cause = cause;
        if (file >= 0) ::close(file);
        ::close(folder);
        return nullptr;
    };
    // A record that its writer removes between our open and our lock is made again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        int error = 0;
        switch (makeWhole(folder, name, content, file, error)) {
        case Made::Linked:
            if (::fsync(folder) != 0) {
                // Not on the disk for sure: no record at all rather than one of a write never made.
                const int lost = errno;
                ::unlinkat(folder, name.constData(), 0);
                return fail(errorText(lost));
            }
            return std::shared_ptr<WriteRecord>(new WriteRecord(folder, file, name));
        case Made::Failed: file = -1; return fail(errorText(error));
        case Made::Exists:
        case Made::Unsupported: file = -1; break;
        }
        file = ::openat(folder, name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                        0600);
        const QString notRecord = QStringLiteral("the record of %1 there is not a regular file").arg(shown);
        if (file < 0) return fail(errno == ELOOP || errno == EISDIR ? notRecord : errorText(errno));
        struct stat info {};
        if (::fstat(file, &info) != 0) return fail(errorText(errno));
        if (!S_ISREG(info.st_mode)) return fail(notRecord);
        if (info.st_uid != ::geteuid()) return fail(QStringLiteral("the record of %1 there belongs to another user").arg(shown));
        if (!lockFile(file)) {
            if (errno != EAGAIN && errno != EACCES) return fail(errorText(errno));
            return fail(QStringLiteral("another instance of the program is writing to the modem on %1").arg(shown));
        }
        if (!sameFile(folder, name.constData(), file)) {
            ::close(file);
            file = -1;
            continue;
        }
        if (readBounded(file, MaxSize) == content) {
            existed = true;
        } else if (::ftruncate(file, 0) != 0 || !writeAll(file, content) || ::fsync(file) != 0 || ::fsync(folder) != 0) {
            return fail(errorText(errno));
        }
        return std::shared_ptr<WriteRecord>(new WriteRecord(folder, file, name));
    }
    return fail(errorText(EAGAIN));
}

bool WriteRecord::Remove()
{
    if (removed_) return true;
    if (sameFile(folder_, name_.constData(), file_) && ::unlinkat(folder_, name_.constData(), 0) != 0) {
        EndingLog::Write(QStringLiteral("The record of an unfinished write %1 could not be removed: %2")
                             .arg(QFile::decodeName(name_), errorText(errno)));
        return false;
    }
    ::fsync(folder_);
    removed_ = true;
    return true;
}

std::optional<QByteArray> WriteRecord::ReadUnheld(int folder, const char* name)
{
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    const bool small = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= MaxSize;
    const QByteArray data = small && !heldByAnother(fd) ? readBounded(fd, MaxSize) : QByteArray();
    ::close(fd);
    if (!data.endsWith('\n')) return std::nullopt;
    const QByteArray device = data.chopped(1);
    if (!IsDevicePath(device) || NameOf(device) != name) return std::nullopt;
    return device;
}
