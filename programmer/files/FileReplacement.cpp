#include "FileReplacement.h"

#include "DatabaseError.h"
#include "SideFile.h"
#include "UnnamedFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <optional>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

QString systemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool entryIn(int folder, const QByteArray& name, struct stat& entry)
{
    return ::fstatat(folder, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
}

// A longer path than the system takes could be written inside the open folder,
// but never opened again.
void checkPathLength(const QString& path)
{
    const qsizetype length = encoded(path).size();
    if (length >= PATH_MAX)
        throw RuntimeError(RuntimeError::PathFileAccess, QStringLiteral("Could not save the file '%1': its path is too long (%2 bytes; the "
                                              "system takes paths of at most %3).")
                                   .arg(path)
                                   .arg(length)
                                   .arg(PATH_MAX - 1));
}

long longestName(int folder)
{
    const long longest = ::fpathconf(folder, _PC_NAME_MAX);
    return longest > 0 ? longest : NAME_MAX;
}

// A name longer than the folder's file system takes would be cut or refused
// with a message about the folder.
void checkNameLength(const QString& path, int folder)
{
    const long longest = longestName(folder);
    const qsizetype length = encoded(QFileInfo(path).fileName()).size();
    if (length > longest)
        throw RuntimeError(RuntimeError::PathFileAccess, QStringLiteral("Could not save the file '%1': its name is too long (%2 bytes; the "
                                              "folder takes names of at most %3).")
                                   .arg(path)
                                   .arg(length)
                                   .arg(longest));
}

QString userName(uid_t user)
{
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(4096);
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(user);
}

// In a folder with the sticky bit, as /tmp and shared folders have it, only an
// entry's owner or the folder's may remove or replace it.
bool onlyItsOwnerMay(int folder, const struct stat& entry)
{
    struct stat shared {};
    return ::fstat(folder, &shared) == 0 && (shared.st_mode & S_ISVTX) && entry.st_uid != ::geteuid() &&
           shared.st_uid != ::geteuid();
}

// The extended attributes that carry who may read the file or what its owner
// keeps with it: the new file is not written without them. Others (security
// labels, the system's own) are the system's to give, as far as it lets the
// user copy them.
bool kept(const QByteArray& attribute)
{
    static const char* const mustKeep[] = {"user.", "system.posix_acl_access", "system.nfs4_acl"};
    for (const char* prefix : mustKeep)
        if (attribute.startsWith(prefix)) return true;
    return false;
}

constexpr char AccessList[] = "system.posix_acl_access";

// The attribute flags (chattr) that let nothing in a folder, or a file, be replaced.
struct Attribute {
    unsigned flag;
    const char* folder;
    const char* file;
};
const Attribute blocking[] = {
    {FS_APPEND_FL, "its folder '%1' is append-only: files can be added to it, but none replaced or removed",
     "it is append-only and cannot be replaced"},
    {FS_IMMUTABLE_FL, "its folder '%1' is immutable: nothing in it can be added, replaced or removed",
     "it is immutable and cannot be replaced"},
};

// What a call of the getxattr kind gives, asked again while it grows; none,
// with errno set, when it fails.
template <typename Call>
std::optional<std::vector<char>> grown(Call call)
{
    for (int tries = 0; tries < 8; ++tries) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0) return std::nullopt;
        std::vector<char> bytes(static_cast<size_t>(size));
        const ssize_t got = size == 0 ? 0 : call(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(size_t(got));
            return bytes;
        }
        if (errno != ERANGE) return std::nullopt;
    }
    errno = ERANGE;
    return std::nullopt;
}

unsigned attributesOf(int descriptor)
{
    int flags = 0;
    return ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0 ? unsigned(flags) : 0u;
}

}  // namespace

RuntimeError FileReplacement::Error(const QString& path, int error)
{
    return RuntimeError(RuntimeError::PathFileAccess, QStringLiteral("Could not save the file '%1': %2.").arg(path, systemText(error)));
}

QString FileReplacement::refusal(const QString& cause) const
{
    return QStringLiteral("Could not save the file '%1': %2.").arg(path_, cause);
}

FileReplacement::FileReplacement(const QString& path) : path_(path), name_(QFileInfo(path).fileName())
{
    checkPathLength(path);
    folder_ = ::open(encoded(QFileInfo(path).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR || error == EACCES) throw DatabaseError::cannotCreate(path);
        throw Error(path, error);
    }
    checkNameLength(path, folder_);
    // A file the user may not write is not replaced: a rename needs only the
    // folder's permission, so the file's own is asked here. A link has no
    // permission of its own: it is replaced as the folder allows (in a sticky
    // folder only by its owner).
    struct stat old {};
    if (!entryIn(folder_, encoded(name_), old) || S_ISLNK(old.st_mode)) return;
    if (S_ISDIR(old.st_mode)) throw Error(path, EISDIR);
    if (::faccessat(folder_, encoded(name_).constData(), W_OK, AT_EACCESS) != 0) throw Error(path, errno);
    old_ = old;
}

FileReplacement::~FileReplacement()
{
    if (file_ >= 0) ::close(file_);
    if (!temporary_.isEmpty()) ::unlinkat(folder_, encoded(temporary_).constData(), 0);
    if (folder_ >= 0) ::close(folder_);
}

void FileReplacement::Replace(const QByteArray& bytes)
{
    checkAttributes();
    create();
    write(bytes);
    dress();
    if (::fsync(file_) != 0) throw Error(path_, errno);
    clearSideFiles();
    name();
    rename();
    // Waits until the folder's new entry is on the disk.
    if (::fsync(folder_) != 0) throw Error(path_, errno);
}

void FileReplacement::checkAttributes() const
{
    // Checked first: a file named in such a folder could never be removed again.
    const unsigned folder = attributesOf(folder_);
    unsigned file = 0;
    if (old_ && S_ISREG(old_->st_mode)) {
        const int old = ::openat(folder_, encoded(name_).constData(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (old >= 0) {
            file = attributesOf(old);
            ::close(old);
        }
    }
    for (const Attribute& a : blocking) {
        if (folder & a.flag)
            throw RuntimeError(RuntimeError::PathFileAccess, refusal(QString::fromLatin1(a.folder).arg(QFileInfo(path_).path())));
        if (file & a.flag) throw RuntimeError(RuntimeError::PathFileAccess, refusal(QString::fromLatin1(a.file)));
    }
}

void FileReplacement::create()
{
    // A new file gets the mode the user's umask gives it; one that replaces
    // another starts with no permission for anyone else.
    const mode_t created = old_ ? 0600 : 0644;
    file_ = UnnamedFile::Open(folder_, created);
    unnamed_ = file_ >= 0;
    int error = errno;
    for (int tries = 0; file_ < 0 && tries < 100 && (UnnamedFile::Unsupported(error) || error == EEXIST); ++tries) {
        const QString name = temporaryName();
        file_ = ::openat(folder_, encoded(name).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                         created);
        error = errno;
        if (file_ >= 0) temporary_ = name;
    }
    if (file_ < 0) {
        if (error == EACCES || error == EROFS) throw DatabaseError::cannotCreate(path_);
        throw Error(path_, error);
    }
}

void FileReplacement::write(const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(file_, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) throw Error(path_, written < 0 ? errno : ENOSPC);
        done += written;
    }
}

void FileReplacement::dress()
{
    struct stat made {};
    if (::fstat(file_, &made) != 0) throw Error(path_, errno);
    mode_t mode = made.st_mode & 07777;
    if (old_) {
        if (::fchown(file_, old_->st_uid, old_->st_gid) != 0) {
            // Not allowed to give the file away: the group may still be one of the user's.
            [[maybe_unused]] const int ignored = ::fchown(file_, uid_t(-1), old_->st_gid);
        }
        mode = old_->st_mode & 07777;
        // The folder's default access list came with the new file; the old file's own takes its place.
        if (::fremovexattr(file_, AccessList) != 0 && errno != ENODATA && errno != EOPNOTSUPP && errno != ENOSYS)
            throw Error(path_, errno);
        copyAttributes();
    }
    // Last: an access list written before it keeps its mask, which is the mode's group part.
    if (::fchmod(file_, mode) != 0) throw Error(path_, errno);
}

void FileReplacement::copyAttributes()
{
    const int old = ::openat(folder_, encoded(name_).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (old < 0) return;
    // The descriptor's link in /proc reaches the file's attributes, whatever its permissions.
    const QByteArray through = QByteArray("/proc/self/fd/") + QByteArray::number(old);
    const std::optional<std::vector<char>> names =
        grown([&](char* bytes, size_t size) { return ::listxattr(through.constData(), bytes, size); });
    for (size_t at = 0; names && at < names->size();) {
        const QByteArray attribute(names->data() + at);
        at += size_t(attribute.size()) + 1;
        const std::optional<std::vector<char>> value = grown([&](char* bytes, size_t size) {
            return ::getxattr(through.constData(), attribute.constData(), bytes, size);
        });
        if (!value && errno == ENODATA) continue;  // gone meanwhile
        if (value && ::fsetxattr(file_, attribute.constData(), value->data(), value->size(), 0) == 0) continue;
        if (!kept(attribute)) continue;
        const int error = errno;
        ::close(old);
        throw RuntimeError(RuntimeError::PathFileAccess, refusal(attribute == AccessList
                                           ? QStringLiteral("its access list (ACL) cannot be given to the new file: %1")
                                                 .arg(systemText(error))
                                           : QStringLiteral("its extended attribute '%1' cannot be given to the new "
                                                            "file: %2")
                                                 .arg(QString::fromLatin1(attribute), systemText(error))));
    }
    ::close(old);
}

QString FileReplacement::applyLog()
{
    // SQLite writes through its side files' names, so none is applied where one
    // of them is a link; nor is the log beside a link at the name, which is no
    // log of the file the link names.
    bool linked = false;
    for (const SideFile::Suffix& suffix : SideFile::Suffixes) {
        struct stat side {};
        const QByteArray name = encoded(name_ + QLatin1String(suffix.text));
        linked = linked || (entryIn(folder_, name, side) && S_ISLNK(side.st_mode));
    }
    if (!old_ || !S_ISREG(old_->st_mode) || linked)
        return QStringLiteral("it or another side file is a link, or the name is, and a log is never written "
                              "through a link");
    struct stat log {};
    if (entryIn(folder_, encoded(name_ + QStringLiteral("-wal")), log) && S_ISREG(log.st_mode)) {
        const SideFile::Applied applied = SideFile::ApplyLog(path_);
        // A log that a program still has open stays its own.
        if (applied.inUse)
            throw RuntimeError(RuntimeError::PathFileAccess, refusal(QStringLiteral("another program has it open in WAL mode ('%1-wal'); save "
                                                          "again once that program has closed it")
                                               .arg(path_)));
        if (!applied.problem.isEmpty()) return applied.problem;
    }
    return QStringLiteral("another program has the file open and changes it");
}

void FileReplacement::clearSideFiles()
{
    // Changes committed to the old file's log are the old file's: they go into
    // it first, so that it holds them whatever becomes of this save.
    const QString unapplied = applyLog();
    const QString folder = QFileInfo(path_).path();
    for (const SideFile::Suffix& suffix : SideFile::Suffixes) {
        const QString side = name_ + QLatin1String(suffix.text);
        const QString sidePath = QFileInfo(folder + QLatin1Char('/') + side).filePath();
        struct stat entry {};
        if (!entryIn(folder_, encoded(side), entry) || S_ISDIR(entry.st_mode)) continue;
        switch (SideFile::At(folder_, encoded(side), suffix.kind)) {
        case SideFile::Work::None: break;
        case SideFile::Work::Holds:
            throw RuntimeError(RuntimeError::PathFileAccess, refusal(suffix.kind == SideFile::Kind::Journal
                                               ? QStringLiteral("'%1' holds a change to it that a program has not "
                                                                "finished (it is still changing the file, or was "
                                                                "stopped while it did), and the file must keep what "
                                                                "it last held until that change is rolled back")
                                                     .arg(sidePath)
                                               : QStringLiteral("'%1' holds changes to it that are not yet in the "
                                                                "file itself, and they cannot be written into it now: %2")
                                                     .arg(sidePath, unapplied)));
        case SideFile::Work::Unreadable:
            throw RuntimeError(RuntimeError::PathFileAccess, refusal(QStringLiteral("its side file '%1', of the user %2, cannot be read, so "
                                                          "whether it holds changes to the file is not known")
                                               .arg(sidePath, userName(entry.st_uid))));
        }
        if (::unlinkat(folder_, encoded(side).constData(), 0) == 0 || errno == ENOENT) continue;
        const int error = errno;
        // No reader of the new file opens an index without a log.
        if (suffix.kind == SideFile::Kind::Index) continue;
        if (error == EPERM && onlyItsOwnerMay(folder_, entry))
            throw RuntimeError(RuntimeError::PathFileAccess, refusal(QStringLiteral("its side file '%1' belongs to the user %2, and in this "
                                                          "shared folder only its owner may remove it")
                                               .arg(sidePath, userName(entry.st_uid))));
        throw RuntimeError(RuntimeError::PathFileAccess, refusal(QStringLiteral("its side file '%1' cannot be removed: %2")
                                           .arg(sidePath, systemText(error))));
    }
}

void FileReplacement::name()
{
    if (!unnamed_) return;
    for (;;) {
        const QString name = temporaryName();
        if (UnnamedFile::Link(file_, folder_, encoded(name))) {
            temporary_ = name;
            return;
        }
        if (errno != EEXIST) throw Error(path_, errno);
    }
}

QString FileReplacement::temporaryName() const
{
    // The file's own name first, as far as the folder takes it with the rest.
    QString base = name_;
    const long room = longestName(folder_) - long(std::strlen(".01234567.saving"));
    while (encoded(base).size() > room) base.chop(1);
    return QStringLiteral("%1.%2.saving").arg(base).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

void FileReplacement::rename()
{
    if (::renameat(folder_, encoded(temporary_).constData(), folder_, encoded(name_).constData()) == 0) {
        temporary_.clear();
        return;
    }
    const int error = errno;
    struct stat entry {};
    if (error == EPERM && entryIn(folder_, encoded(name_), entry) && onlyItsOwnerMay(folder_, entry))
        throw RuntimeError(RuntimeError::PathFileAccess, refusal(QStringLiteral("it belongs to the user %1, and in this shared folder only its "
                                                      "owner may replace it")
                                           .arg(userName(entry.st_uid))));
    throw Error(path_, error);
}
