#pragma once

#include <QString>

// The HTML page that stands for a help file name: the same base name with the
// extension .html ("Miravel.HLP" → "Miravel.html"); any directory part of the
// name is dropped, so only the help directory is ever searched.
QString helpPageName(const QString &helpFileName);

// The page for helpFileName in helpDir, found in any case (an exact match
// first); empty when there is none.
QString findHelpPage(const QString &helpDir, const QString &helpFileName);

// The help directory of this installation: "help" beside the executable in
// the build tree, else <prefix>/share/miravel/help.
QString defaultHelpDir();
