/*
 * Copies one file to another span by span: SEEK_DATA finds the next run of data and SEEK_HOLE its
 * end, and only those runs are read and written, each at its own offset. The target has already
 * been sized to the source by ftruncate, so the skipped holes stay holes there. Any failure stops
 * the copy and returns strerror's text; success returns an empty string.
 */
#include "DataCopy.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace DataCopy {

QString Make(const QString& from, const QString& to)
{
    const int source = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (source < 0) return QString::fromLocal8Bit(std::strerror(errno));
    // O_EXCL with O_NOFOLLOW makes an existing file or link at the target path a failure, rather
    // than something the copy writes through.
    const int target =
        ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    QString problem;
    struct stat file {};
    if (target < 0 || ::fstat(source, &file) != 0 || ::ftruncate(target, file.st_size) != 0) {
        problem = QString::fromLocal8Bit(std::strerror(errno));
    } else {
        std::vector<char> buffer(1 << 16);
        for (off_t at = 0; problem.isEmpty();) {
            const off_t data = ::lseek(source, at, SEEK_DATA);
            if (data < 0) {
                // ENXIO means no data lies at or after the offset, which is the normal end of the
                // loop.
                if (errno != ENXIO) problem = QString::fromLocal8Bit(std::strerror(errno));
                break;
            }
            off_t hole = ::lseek(source, data, SEEK_HOLE);
            // If SEEK_HOLE fails, the data run is taken to reach the end of the file.
            if (hole < 0) hole = file.st_size;
            for (at = data; at < hole && problem.isEmpty();) {
                const ssize_t got = ::pread(source, buffer.data(), std::min<off_t>(hole - at, off_t(buffer.size())), at);
                if (got <= 0) {
                    if (got < 0 && errno == EINTR) continue;
                    // A zero read before the hole means the file shrank during the copy, and it is
                    // reported as EIO.
                    problem = QString::fromLocal8Bit(std::strerror(got < 0 ? errno : EIO));
                } else if (::pwrite(target, buffer.data(), size_t(got), at) != got) {
                    problem = QString::fromLocal8Bit(std::strerror(errno));
                } else {
                    at += got;
                }
            }
        }
    }
    if (target >= 0) ::close(target);
    ::close(source);
    return problem;
}

}  // namespace DataCopy
