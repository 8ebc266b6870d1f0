#pragma once

#include <QString>

#include <sys/types.h>

// What /proc tells of other processes.
namespace ProcessTable {

// A child of parent whose program is named name (as /proc/PID/stat gives it,
// at most 15 characters); -1 when there is none.
pid_t ChildNamed(pid_t parent, const QString& name);
// User and system CPU time of a process so far, in clock ticks; -1 once it has
// ended (also while it waits, a zombie, to be reaped).
long CpuTicks(pid_t pid);

}  // namespace ProcessTable
