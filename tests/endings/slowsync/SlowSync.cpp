// A slow disk under one folder, for the tests of a save that a signal
// interrupts: loaded with LD_PRELOAD, it makes each fsync and fdatasync of a
// file or folder under $SLOW_SYNC_FOLDER take $SLOW_SYNC_MS milliseconds (3000
// when unset) more, and writes "SLOWSYNC" on stderr as such a sync begins. With
// $SLOW_RENAME set, a renameat into such a folder waits that many milliseconds
// before it renames, after writing "SLOWRENAME" and the new name on a line.
#include <dlfcn.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

bool underFolder(int fd)
{
    const char* folder = std::getenv("SLOW_SYNC_FOLDER");
    if (!folder || !*folder) return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    const ssize_t n = ::readlink(link, path, sizeof path - 1);
    if (n <= 0) return false;
    path[n] = '\0';
    return std::strncmp(path, folder, std::strlen(folder)) == 0;
}

void wait(const char* marker, const char* variable)
{
    const char* text = std::getenv(variable);
    const long ms = text ? std::atol(text) : 3000;
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, marker, std::strlen(marker));
    timespec left{ms / 1000, (ms % 1000) * 1000000};
    // A signal's handler does not cut the disk short.
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

void slowDown(int fd)
{
    if (underFolder(fd)) wait("SLOWSYNC\n", "SLOW_SYNC_MS");
}

template <typename Call>
Call real(const char* name)
{
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd)
{
    static const auto call = real<int (*)(int)>("fsync");
    slowDown(fd);
    return call(fd);
}

extern "C" int fdatasync(int fd)
{
    static const auto call = real<int (*)(int)>("fdatasync");
    slowDown(fd);
    return call(fd);
}

extern "C" int renameat(int oldFolder, const char* oldName, int newFolder, const char* newName)
{
    static const auto call = real<int (*)(int, const char*, int, const char*)>("renameat");
    if (std::getenv("SLOW_RENAME") && underFolder(newFolder)) {
        char marker[PATH_MAX + 16];
        std::snprintf(marker, sizeof marker, "SLOWRENAME %s\n", newName);
        wait(marker, "SLOW_RENAME");
    }
    return call(oldFolder, oldName, newFolder, newName);
}
