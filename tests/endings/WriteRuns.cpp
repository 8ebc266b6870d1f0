/*
 * Helpers for the tests of interrupted writes: a fixed edit-then-write command list, a check that
 * turns true once a run logs more WN lines than it had, the paths under the harness's config home
 * where records of unfinished writes are kept, and the message boxes that report such a write.
 * RecordPath builds on RecordFolder, which builds on StateFolder.
 */
#include "WriteRuns.h"

#include "EndingSupport.h"
#include "ToolProbeRun.h"

#include <QFile>

const QStringList EditAndWrite = {"read", "type", "PTTTime", "20", "show", "PTTTime", "write"};

std::function<bool()> Writing(const ToolProbeRun& run)
{
    // The WN lines are counted once, here. The lambda compares later counts with this baseline. It
    // holds run by reference, so run must outlive the returned check.
    const qsizetype before = LinesStarting(run.Log(), QStringLiteral("WN")).size();
    return [&run, before] { return LinesStarting(run.Log(), QStringLiteral("WN")).size() > before; };
}

QString StateFolder(const ProgramProbe& harness) { return harness.ConfigHome() + QStringLiteral("/state"); }

QString RecordFolder(const ProgramProbe& harness)
{
    return StateFolder(harness) + QStringLiteral("/ZenvoProgrammer/unfinished-writes");
}

QString RecordPath(const ProgramProbe& harness, const QString& device)
{
    QString name;
    for (const char c : QFile::encodeName(device)) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        // Each byte outside the plain set becomes "%" and two upper-case hex digits. For example,
        // "/" (0x2F) gives "%2F", so "/dev/ttyUSB0" becomes "%2Fdev%2FttyUSB0".
        name += plain ? QString(QLatin1Char(c)) : QStringLiteral("%%1").arg(uchar(c), 2, 16, QLatin1Char('0')).toUpper();
    }
    return RecordFolder(harness) + '/' + name;
}

QStringList UnfinishedBoxes(const ProgramProbe::Result& result)
{
    QStringList told;
    for (const QString& box : result.boxes)
        if (box.contains(QLatin1String("did not finish"))) told << box;
    return told;
}

std::string UnfinishedBox(const QString& device)
{
    return QStringLiteral("Halvex Programmer|The last write to the modem on %1 did not finish. The modem may hold "
                          "part of the new configuration: write it again before you use it.")
        .arg(device)
        .toStdString();
}

std::string ToldAtStart(ToolProbeRun& run)
{
    // A wait step runs first, so that boxes raised at start-up are in the result before they are
    // filtered.
    EXPECT_TRUE(run.Probe({"wait", "1"}));
    return UnfinishedBoxes(run.Result()).join('\n').toStdString();
}
