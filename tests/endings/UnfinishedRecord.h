#pragma once

#include "ProgramProbe.h"

#include <QString>
#include <QStringList>

// Where the harness's runs keep the record of unfinished writes: one file a
// port, named after the port's canonical path with every byte but letters,
// digits, ".", "_" and "-" spelt as "%XX".
QString RecordFolder(const ProgramProbe& harness);
QString RecordPath(const ProgramProbe& harness, const QString& device);

// The boxes of a run that tell of an unfinished write.
QStringList UnfinishedBoxes(const ProgramProbe::Result& result);
// The box that tells of the device.
QString UnfinishedBox(const QString& device);
