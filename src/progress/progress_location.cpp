#include "progress/progress_location.h"

#include <QStandardPaths>

namespace ProgressLocation {

QString defaultDirectory()
{
    // The generic data location is $XDG_DATA_HOME; the program's own name is
    // lower-case there, as its packs' share/miravel is.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/miravel");
}

} // namespace ProgressLocation
