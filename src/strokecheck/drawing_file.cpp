/*
 * Reads and writes the text form of drawings and tells the syllabary of a kana from its first
 * character. parse goes line by line: an unindented line opens a drawing, and indented lines add
 * strokes to the drawing opened last, so order in the text matters. It stops at the first bad
 * line, leaving the drawings read so far in the list.
 */
#include "strokecheck/drawing_file.h"

#include <cmath>

namespace DrawingFile {

namespace {
bool parsePoints(const QString &text, Polyline *line)
{
    for (const QString &token : text.split(' ', Qt::SkipEmptyParts)) {
        const QStringList xy = token.split(',');
        bool okX = false;
        bool okY = false;
        if (xy.size() != 2)
            return false;
        const double x = xy[0].toDouble(&okX);
        const double y = xy[1].toDouble(&okY);
        // The conversion can accept words such as nan or inf, which would spoil every later
        // distance.
        if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y))
            return false;
        *line << QPointF(x, y);
    }
    // A stroke needs at least one point, so an empty part beside a '|' is an error.
    return !line->isEmpty();
}

QString number(double value)
{
    // Six significant digits: 33.3333333 is written as 33.3333, so finer detail is lost on a round
    // trip.
    return QString::number(value, 'g', 6);
}
} // namespace

bool parse(const QString &text, const QString &name, QList<Drawing> *drawings, QString *error)
{
    drawings->clear();
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype hash = line.indexOf('#');
        if (hash >= 0)
            line.truncate(hash);
        // Tested after the comment is cut off, so a line holding only a comment is skipped too. It
        // also guarantees that line.front() below has a character to read.
        if (line.trimmed().isEmpty())
            continue;
        if (!line.front().isSpace()) {
            const QStringList words = line.split(' ', Qt::SkipEmptyParts);
            if (words.size() != 2) {
                *error = QStringLiteral("%1:%2: expected 'ROMAJI kana'").arg(name).arg(i + 1);
                return false;
            }
            *drawings << Drawing{words[0].toUpper(), words[1], {}, i + 1};
            continue;
        }
        if (drawings->isEmpty()) {
            *error = QStringLiteral("%1:%2: a stroke before any kana").arg(name).arg(i + 1);
            return false;
        }
        // One line can add several strokes: "72,26 81,35 | 78,20 88,29" adds two of two points
        // each.
        for (const QString &part : line.trimmed().split('|')) {
            Polyline stroke;
            if (!parsePoints(part, &stroke)) {
                *error = QStringLiteral("%1:%2: expected points x,y separated by blanks")
                             .arg(name)
                             .arg(i + 1);
                return false;
            }
            drawings->last().strokes << stroke;
        }
    }
    return true;
}

QString format(const QList<Drawing> &drawings)
{
    QString out;
    for (const Drawing &drawing : drawings) {
        out += drawing.romaji + ' ' + drawing.kana + '\n';
        for (const Polyline &stroke : drawing.strokes) {
            // This blank and the one before each point indent the line, which is how parse tells
            // strokes from a kana line.
            out += QStringLiteral(" ");
            for (const QPointF &p : stroke)
                out += ' ' + number(p.x()) + ',' + number(p.y());
            out += '\n';
        }
    }
    return out;
}

std::optional<Syllabary> syllabaryOf(const QString &kana)
{
    if (kana.isEmpty())
        return std::nullopt;
    // Only the first character decides, so a kana followed by a small one is classed by its
    // leading character.
    const char16_t c = kana.front().unicode();
    if (c >= 0x3041 && c <= 0x309F)
        return Syllabary::Hiragana;
    if (c >= 0x30A1 && c <= 0x30FF)
        return Syllabary::Katakana;
    return std::nullopt;
}

} // namespace DrawingFile
