#pragma once

#include <QString>

// The name the program's user settings, state and temporary folders go under,
// as organisation and application alike.
inline const QString ApplicationName = QStringLiteral("ZenvoProgrammer");
