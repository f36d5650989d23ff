/*
 * Prefers a directory beside the executable and otherwise returns the installed path, without
 * checking that it exists.
 */
#include "platform/program_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString programDataDir(const QString &name)
{
    // applicationDirPath() needs an application object; without one the current directory serves
    // as the base.
    const QString bin =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    const QString besideProgram = bin + QLatin1Char('/') + name;
    if (QFileInfo(besideProgram).isDir())
        return besideProgram;
    return QDir::cleanPath(bin + QLatin1String("/../share/miravel/") + name);
}
