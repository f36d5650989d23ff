#pragma once

#include <QString>

// Where the program's own data lies (its packs, its help): beside the
// executable in a build tree ("<bin>/packs"), else in the installed tree
// relative to the executable ("<bin>/../share/miravel/packs"), so an
// installed tree can be moved as a whole.
QString programDataDir(const QString &name);
