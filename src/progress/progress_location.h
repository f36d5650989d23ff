#pragma once

#include <QString>

// Where the record lives: progress.db in Miravel's data directory,
// $XDG_DATA_HOME/miravel (~/.local/share/miravel unless set otherwise).
namespace ProgressLocation {

inline constexpr char kFileName[] = "progress.db";

QString defaultDirectory();

} // namespace ProgressLocation
