/*
 * Reads stroke data text into a map from romaji to strokes, plus a list of romaji in file order.
 * load hands the file's text to parse, which goes line by line: an unindented line opens a kana,
 * and the indented lines after it add strokes to that kana. A voiced kana starts with a copy of
 * its base's strokes, so the base must come earlier in the file.
 */
#include "strokes/stroke_data.h"

#include <QFile>
#include <QRegularExpression>

namespace {
bool parsePoint(const QString &token, QPointF *point)
{
    const QStringList xy = token.split(',');
    if (xy.size() != 2)
        return false;
    bool okX = false;
    bool okY = false;
    *point = QPointF(xy[0].toDouble(&okX), xy[1].toDouble(&okY));
    return okX && okY;
}

// split keeps empty pieces, so a stray bar as in "79,10 83,20 |" gives a part without points and
// the stroke is refused.
bool parseStroke(const QString &text, Stroke *stroke)
{
    for (const QString &partText : text.split('|')) {
        Polyline part;
        for (const QString &token : partText.split(' ', Qt::SkipEmptyParts)) {
            QPointF p;
            if (!parsePoint(token, &p))
                return false;
            part << p;
        }
        if (part.isEmpty())
            return false;
        stroke->parts << part;
    }
    return true;
}
} // namespace

bool StrokeFile::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + ": " + file.errorString();
        return false;
    }
    return parse(QString::fromUtf8(file.readAll()), path, error);
}

bool StrokeFile::parse(const QString &text, const QString &name, QString *error)
{
    // Earlier data goes first, so a failed parse leaves just the kana read before the bad line. A
    // load that cannot open its file never gets here and keeps the old data.
    m_kana.clear();
    m_order.clear();
    KanaStrokes *current = nullptr;
    const QStringList lines = text.split('\n');
    auto fail = [&](int line, const QString &what) {
        *error = QStringLiteral("%1:%2: %3").arg(name).arg(line).arg(what);
        return false;
    };
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QString line = lines[i];
        line.truncate(line.indexOf('#') < 0 ? line.size() : line.indexOf('#'));
        if (line.trimmed().isEmpty())
            continue;
        if (!line.front().isSpace()) {
            const QStringList words = line.split(' ', Qt::SkipEmptyParts);
            if (words.size() != 2 && !(words.size() == 4 && words[2] == "="))
                return fail(lineNo, "expected 'ROMAJI kana' or 'ROMAJI kana = BASE'");
            if (m_kana.contains(words[0]))
                return fail(lineNo, words[0] + " appears twice");
            KanaStrokes k;
            k.romaji = words[0];
            k.kana = words[1];
            k.line = lineNo;
            if (words.size() == 4) {
                const KanaStrokes *base = find(words[3]);
                if (!base)
                    return fail(lineNo, words[3] + " must come before " + words[0]);
                k.base = words[3];
                // The base's own stroke lines ended when this line began, so the copy is complete.
                k.strokes = base->strokes;
            }
            m_order << k.romaji;
            // Points at the entry inside the map, not at the local k, so that the stroke lines
            // that follow reach the stored kana.
            current = &m_kana.insert(k.romaji, k).value();
            continue;
        }
        if (!current)
            return fail(lineNo, "a stroke before any kana");
        Stroke stroke;
        if (!parseStroke(line.trimmed(), &stroke))
            return fail(lineNo, "expected points x,y separated by blanks, parts by '|'");
        current->strokes << stroke;
    }
    return true;
}

// The pointer leads into the map and must not be kept across another parse.
const KanaStrokes *StrokeFile::find(const QString &romaji) const
{
    auto it = m_kana.constFind(romaji);
    return it == m_kana.constEnd() ? nullptr : &it.value();
}
