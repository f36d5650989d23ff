#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The text of an INI file, read and edited the way the Windows profile
// routines do it: section and key names match in any case, the first
// matching section and, within it, the first matching key count. The bytes
// are kept as they are, so an edit changes only the line of the key it sets
// (or adds lines) and never touches the rest, whatever it holds.
class IniDocument
{
public:
    explicit IniDocument(const QByteArray &bytes = {});

    // The key's value, trimmed of blanks and of one pair of enclosing quotes;
    // nothing when the section or key is missing.
    std::optional<QString> value(const QString &section, const QString &key) const;
    // Replaces the key's value in place (the key keeps its spelling), or adds
    // the key at the end of its section, or the section at the end of the text.
    // Names and value must be valid (see isValidEntry).
    void setValue(const QString &section, const QString &key, const QString &value);
    QByteArray bytes() const;

    // Whether an entry can be written without changing the file's structure:
    // no line breaks anywhere, names that are not empty and neither begin nor
    // end with a blank, a section name without ']', a key without '=' that
    // does not begin like a section header.
    static bool isValidEntry(const QString &section, const QString &key, const QString &value);

private:
    struct Line
    {
        QByteArray text;   // without its line ending
        QByteArray ending; // "\r\n", "\n", or empty for a last line without one
    };
    struct Match
    {
        int sectionLine = -1; // header of the first matching section
        int sectionEnd = -1;  // the line after its last line
        int keyLine = -1;     // first matching key in it
    };

    Match find(const QString &section, const QString &key) const;
    void endLastLine(int index);

    QByteArray m_byteOrderMark; // kept in front of the first line
    QList<Line> m_lines;
    QByteArray m_lineEnding; // the file's own style, "\n" for a new file
};
