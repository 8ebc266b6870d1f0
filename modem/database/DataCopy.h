#pragma once

#include <QString>

// A copy of a file's data and not its holes, so that a large sparse file costs
// no more room than it fills.
namespace DataCopy {

// Copies the file at from to a new file at to, private to its owner; the
// source is opened without blocking. An empty text when done, else why not.
QString Make(const QString& from, const QString& to);

}  // namespace DataCopy
