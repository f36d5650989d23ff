#pragma once

#include "catalogue/kana_catalogue.h"
#include "strokes/stroke_data.h"

#include <QList>
#include <QString>
#include <optional>

// Drawings in the stroke-data text format: a kana line ("KA か"), then one
// indented line of x,y points per drawn stroke, in the 100 × 100 box. The
// same kana may be drawn any number of times; a kana line with no strokes
// under it is an empty drawing. A '|' inside a line separates strokes, as
// in the stroke data's voicing marks.
struct Drawing
{
    QString romaji;
    QString kana;
    QList<Polyline> strokes;
    int line = 0; // of the kana line
};

namespace DrawingFile {

// On failure returns false and sets error ("name:line: what").
bool parse(const QString &text, const QString &name, QList<Drawing> *drawings, QString *error);
QString format(const QList<Drawing> &drawings);

// Hiragana or katakana by the character; nothing for anything else.
std::optional<Syllabary> syllabaryOf(const QString &kana);

} // namespace DrawingFile
