#include "UnnamedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace UnnamedFile {

int Open(int folder, mode_t mode)
{
    // Without /proc an unnamed file could be named only with a privilege: the
    // caller makes a named one from the start instead of failing at the end.
    if (::access("/proc/self/fd", X_OK) != 0) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
}

bool Unsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

bool Link(int fd, int folder, const QByteArray& name)
{
    const QByteArray through = QByteArray("/proc/self/fd/") + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, through.constData(), folder, name.constData(), AT_SYMLINK_FOLLOW) == 0;
}

}  // namespace UnnamedFile
