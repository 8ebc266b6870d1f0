#pragma once

#include <QByteArray>
#include <sys/types.h>

// A file made in a folder without a name, so that no one sees it before it is
// whole, and named in one step once it is.
namespace UnnamedFile {

// The new file's descriptor, or -1 with errno set.
int Open(int folder, mode_t mode);
// The file system has no unnamed files (Open's errno says so in one of these ways).
bool Unsupported(int error);
// Gives the open file the name in the folder; an existing name is not replaced.
// False with errno set (EEXIST when the name is taken).
bool Link(int fd, int folder, const QByteArray& name);

}  // namespace UnnamedFile
