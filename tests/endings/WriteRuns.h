#pragma once

#include "ProgramProbe.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class ToolProbeRun;

// An edit that changes the modem's own memory, and so its check word, then the write.
extern const QStringList EditAndWrite;

// True once the run's modem has taken a location it had not taken when this was made.
std::function<bool()> Writing(const ToolProbeRun& run);

// Where the harness's runs keep the record of unfinished writes: one file a
// port, named after the port's canonical path with every byte but letters,
// digits, ".", "_" and "-" spelt as "%XX".
QString StateFolder(const ProgramProbe& harness);
QString RecordFolder(const ProgramProbe& harness);
QString RecordPath(const ProgramProbe& harness, const QString& device);

// The boxes of a run that tell of an unfinished write.
QStringList UnfinishedBoxes(const ProgramProbe::Result& result);
// The box that tells of the device, as ToldAtStart gives it.
std::string UnfinishedBox(const QString& device);
// The boxes that tell of an unfinished write at a start with nothing else done,
// one a line.
std::string ToldAtStart(ToolProbeRun& run);
