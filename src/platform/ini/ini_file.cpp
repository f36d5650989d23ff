#include "platform/ini/ini_file.h"

#include "platform/ini/ini_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The file's bytes; nothing when it exists but cannot be read as a regular file.
std::optional<QByteArray> readExisting(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return QByteArray();
    if (!info.isFile())
        return std::nullopt;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    const std::optional<QByteArray> bytes = readExisting(m_fileName);
    if (!bytes)
        return defaultValue;
    const std::optional<QString> value = IniDocument(*bytes).value(section, key);
    return value ? value->left(kMaxValueLength) : defaultValue;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    m_errorString.clear();
    if (!IniDocument::isValidEntry(section, key, value))
        return fail();
    // A file that exists but cannot be read would be lost by rewriting it.
    const std::optional<QByteArray> before = readExisting(m_fileName);
    if (!before)
        return fail();
    IniDocument document(*before);
    document.setValue(section, key, value);
    const QByteArray after = document.bytes();
    if (after == *before && QFileInfo::exists(m_fileName))
        return true;

    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    if (file.write(after) != after.size()) {
        file.cancelWriting();
        return fail();
    }
    return file.commit() || fail();
}

bool IniFile::fail()
{
    const QString path = QDir::cleanPath(QFileInfo(m_fileName).absoluteFilePath());
    m_errorString = QStringLiteral("Unable to write to %1").arg(path);
    return false;
}
