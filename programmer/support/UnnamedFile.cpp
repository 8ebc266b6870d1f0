#include "UnnamedFile.h"

#include <cerrno>
#include <fcntl.h>

namespace UnnamedFile {

int Open(int folder, mode_t mode) { return ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode); }

bool Unsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

bool Link(int fd, int folder, const QByteArray& name)
{
    const QByteArray through = QByteArray("/proc/self/fd/") + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, through.constData(), folder, name.constData(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != ENOENT) return false;
    // Without /proc, the descriptor itself (which needs a privilege).
    return ::linkat(fd, "", folder, name.constData(), AT_EMPTY_PATH) == 0;
}

}  // namespace UnnamedFile
