#include "ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QList>

namespace {

// The fields of /proc/PID/stat after the name: state first; empty for no such process.
QList<QByteArray> statFields(pid_t pid, QByteArray* name = nullptr)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray line = stat.readAll();
    // The name in parentheses may hold blanks: the fields follow its last ")".
    const qsizetype open = line.indexOf('('), close = line.lastIndexOf(')');
    if (open < 0 || close < open) return {};
    if (name) *name = line.mid(open + 1, close - open - 1);
    return line.mid(close + 2).split(' ');
}

}  // namespace

pid_t ProcessTable::ChildNamed(pid_t parent, const QString& name)
{
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        if (!number) continue;
        QByteArray program;
        const QList<QByteArray> fields = statFields(pid, &program);
        if (fields.size() > 1 && fields[1].toInt() == parent && program == name.left(15).toLocal8Bit()) return pid;
    }
    return -1;
}

long ProcessTable::CpuTicks(pid_t pid)
{
    const QList<QByteArray> fields = statFields(pid);
    if (fields.size() <= 12 || fields[0] == "Z") return -1;
    return fields[11].toLong() + fields[12].toLong();
}
