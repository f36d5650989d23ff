#pragma once

#include <QString>

// One INI file, read and written a key at a time with the Windows profile
// semantics (see IniDocument). Reading never fails: a missing or unreadable
// file, section or key gives the default. Each write replaces the whole file
// at once (a temporary file renamed over it), so a crash or a full disk never
// leaves half a file; a write that fails changes nothing on disk.
class IniFile
{
public:
    // Values are read up to this many characters.
    static constexpr int kMaxValueLength = 1023;

    explicit IniFile(const QString &fileName) : m_fileName(fileName) {}

    QString fileName() const { return m_fileName; }
    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue) const;
    // Creates the file when missing. On failure errorString() is
    // "Unable to write to <the file's absolute path>".
    bool writeString(const QString &section, const QString &key, const QString &value);
    QString errorString() const { return m_errorString; }

private:
    bool fail();

    QString m_fileName;
    QString m_errorString;
};
