/*
 * Maps a help file name to an HTML page in the help directory. findHelpPage() takes the name from
 * helpPageName(), tries it as it stands and then compares it with the directory's files ignoring
 * case; an empty string means failure throughout.
 */
#include "platform/help/help_file.h"
#include "platform/program_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString helpPageName(const QString &helpFileName)
{
    // Both separators count on every platform. Without one the result is -1, and mid(0) keeps the
    // whole name.
    const qsizetype slash = std::max(helpFileName.lastIndexOf('/'), helpFileName.lastIndexOf('\\'));
    QString base = helpFileName.mid(slash + 1);
    const qsizetype dot = base.lastIndexOf('.');
    // A dot in first place does not start an extension, so ".hlp" becomes ".hlp.html".
    if (dot > 0)
        base.truncate(dot);
    // ".." arrives here as ".", its last dot having been cut off above.
    if (base.isEmpty() || base == "." || base == "..")
        return {};
    return base + ".html";
}

QString findHelpPage(const QString &helpDir, const QString &helpFileName)
{
    const QString name = helpPageName(helpFileName);
    if (name.isEmpty() || helpDir.isEmpty())
        return {};
    const QDir dir(helpDir);
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.absoluteFilePath(name);
    // Sorted by name, so the choice among several case variants does not depend on the file
    // system's order.
    const QStringList files = dir.entryList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &file : files) {
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return dir.absoluteFilePath(file);
    }
    return {};
}

QString defaultHelpDir()
{
    return programDataDir(QStringLiteral("help"));
}
