/*
 * Splits INI bytes into lines that each keep their own ending, and joins them again so that
 * unedited text comes out byte for byte. Reading and editing both go through find(), which scans
 * the lines afresh on each call, so there is no index to keep in step with edits. Names and values
 * stay bytes until they are compared or returned.
 */
#include "platform/ini/ini_document.h"

#include <QStringDecoder>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

bool isBlank(char c)
{
    // '\n' is absent because lines are already split at it. A '\r' can remain, as in a last line
    // "a=1\r" without '\n', and is trimmed so that the value reads "1".
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

QByteArray trimmed(const QByteArray &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// The name of a section header line "[name]", blanks inside trimmed.
std::optional<QByteArray> sectionName(const QByteArray &line)
{
    const QByteArray text = trimmed(line);
    if (!text.startsWith('['))
        return std::nullopt;
    // The last ']' closes the name and what follows is ignored: "[ a ] x" gives "a", "[a]b]" gives
    // "a]b". "[]" is a header with an empty name. Without a ']' the line is no header, so "[a=1"
    // is an entry with the key "[a".
    const qsizetype close = text.lastIndexOf(']');
    if (close < 1)
        return std::nullopt;
    return trimmed(text.mid(1, close - 1));
}

struct Entry
{
    // Left undecoded so that setValue() can write the key back with its very bytes, even if they
    // are not valid UTF-8.
    QByteArray key;
    QByteArray value;
};

// A "key=value" line; a line without '=' is a key with an empty value.
std::optional<Entry> entryOf(const QByteArray &line)
{
    const QByteArray text = trimmed(line);
    if (text.isEmpty() || sectionName(text))
        return std::nullopt;
    // Only the first '=' separates: "a = b=c" gives "a" and "b=c". Comments have no special
    // standing, so ";a=1" is an entry with the key ";a".
    const qsizetype equals = text.indexOf('=');
    if (equals < 0)
        return Entry{text, {}};
    return Entry{trimmed(text.left(equals)), trimmed(text.mid(equals + 1))};
}

// Text of the file as it stands: a U+FEFF at the start of a name or a value
// is part of it (QString::fromUtf8 would drop it as a byte order mark).
QString decoded(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

bool sameName(const QByteArray &bytes, const QString &name)
{
    // Decoding first lets letters outside ASCII match in any case too.
    return decoded(bytes).compare(name, Qt::CaseInsensitive) == 0;
}

QString withoutQuotes(const QString &value)
{
    // The size check keeps a lone quote from serving as both ends. Blanks inside the quotes
    // survive, as trimming came before.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

IniDocument::IniDocument(const QByteArray &bytes) : m_lineEnding("\n")
{
    QByteArray text = bytes;
    // Left in place, the mark would hide a section header on the first line.
    if (text.startsWith(kUtf8Bom)) {
        m_byteOrderMark = kUtf8Bom;
        text.remove(0, kUtf8Bom.size());
    }
    qsizetype start = 0;
    bool endingSeen = false;
    while (start < text.size()) {
        const qsizetype newline = text.indexOf('\n', start);
        if (newline < 0) {
            m_lines.append({text.mid(start), {}});
            break;
        }
        // The first test keeps the look back inside this line, and inside the text when it begins
        // with '\n'.
        const bool crlf = newline > start && text[newline - 1] == '\r';
        const qsizetype end = crlf ? newline - 1 : newline;
        m_lines.append({text.mid(start, end - start), crlf ? "\r\n" : "\n"});
        // The first ending sets the style for added lines; lines already there keep their own,
        // even in a mixed file.
        if (!endingSeen) {
            m_lineEnding = m_lines.back().ending;
            endingSeen = true;
        }
        start = newline + 1;
    }
}

QByteArray IniDocument::bytes() const
{
    QByteArray result = m_byteOrderMark;
    for (const Line &line : m_lines)
        result += line.text + line.ending;
    return result;
}

IniDocument::Match IniDocument::find(const QString &section, const QString &key) const
{
    Match match;
    for (int i = 0; i < m_lines.size(); ++i) {
        const std::optional<QByteArray> name = sectionName(m_lines[i].text);
        // Tested before the name is compared, so any next header ends the section, even one that
        // repeats its name. For "[a]", "x=1", "[b]", looking up a and x gives header 0, key 1 and
        // end 2.
        if (match.sectionLine >= 0) {
            if (name) {
                match.sectionEnd = i;
                return match;
            }
            if (match.keyLine < 0) {
                const std::optional<Entry> entry = entryOf(m_lines[i].text);
                if (entry && sameName(entry->key, key))
                    match.keyLine = i;
            }
        } else if (name && sameName(*name, section)) {
            match.sectionLine = i;
        }
    }
    if (match.sectionLine >= 0)
        match.sectionEnd = int(m_lines.size());
    return match;
}

std::optional<QString> IniDocument::value(const QString &section, const QString &key) const
{
    const Match match = find(section, key);
    if (match.keyLine < 0)
        return std::nullopt;
    // find() sets keyLine only where entryOf() gave an entry, so the result can be used unchecked.
    return withoutQuotes(decoded(entryOf(m_lines[match.keyLine].text)->value));
}

void IniDocument::endLastLine(int index)
{
    // The index is -1 for an empty document. Otherwise this keeps an added line from running into
    // an unfinished one: "x=1" and "y=2" would become "x=1y=2".
    if (index >= 0 && m_lines[index].ending.isEmpty())
        m_lines[index].ending = m_lineEnding;
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    const Match match = find(section, key);
    if (match.keyLine >= 0) {
        Line &line = m_lines[match.keyLine];
        // The line is rebuilt, so blanks around the key and '=' go: " Font = a" becomes "Font=b".
        // Its ending stays.
        line.text = entryOf(line.text)->key + '=' + value.toUtf8();
        return;
    }
    const QByteArray entryLine = key.toUtf8() + '=' + value.toUtf8();
    if (match.sectionLine >= 0) {
        // After the section's last non-blank line, so blank lines that set
        // off the next section stay in front of it.
        int at = match.sectionEnd;
        // Stops below the header, so a section without entries gets the key directly under it.
        while (at - 1 > match.sectionLine && trimmed(m_lines[at - 1].text).isEmpty())
            --at;
        endLastLine(at - 1);
        m_lines.insert(at, {entryLine, m_lineEnding});
        return;
    }
    endLastLine(int(m_lines.size()) - 1);
    m_lines.append({'[' + section.toUtf8() + ']', m_lineEnding});
    m_lines.append({entryLine, m_lineEnding});
}

bool IniDocument::isValidEntry(const QString &section, const QString &key, const QString &value)
{
    const auto hasLineBreak = [](const QString &text) {
        return text.contains('\n') || text.contains('\r');
    };
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return false;
    if (section.contains(']') || key.contains('='))
        return false;
    const QByteArray sectionBytes = section.toUtf8();
    const QByteArray keyBytes = key.toUtf8();
    // Names are trimmed when read, so one with an outer blank would not be found again and each
    // write would add another line. A key "[a" with the value "b]" would read back as the header
    // "[a=b]".
    return !sectionBytes.isEmpty() && trimmed(sectionBytes) == sectionBytes &&
           !keyBytes.isEmpty() && trimmed(keyBytes) == keyBytes && !keyBytes.startsWith('[');
}
