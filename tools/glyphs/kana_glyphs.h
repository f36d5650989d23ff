#pragma once

#include "catalogue/kana_catalogue.h"

#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

// The two fonts the large kana pictures are drawn from.
enum class KanaFont
{
    Klee,
    Noto
};

QString kanaFontFile(KanaFont font);
QString kanaFontTitle(KanaFont font);

// Outlines of the 71 kana of one syllabary in one font, placed in the
// 100 × 100 picture box. All kana of a set share one scale and offset (the
// union of their ink is centred in the box), so a voiced kana's base strokes
// lie exactly where the plain kana's do, as they sit in a line of text.
// Needs a QGuiApplication (any platform, offscreen will do).
class KanaGlyphs
{
public:
    KanaGlyphs(KanaFont font, Syllabary syllabary);

    bool isValid() const { return m_valid; }
    KanaFont font() const { return m_font; }
    Syllabary syllabary() const { return m_syllabary; }

    // Outline of the kana of a grid cell in box units (0 … 100); empty for an empty cell.
    QPainterPath outline(int cell) const;
    // Outline of any character (for instance ゛) with the same placement.
    QPainterPath outline(char32_t codePoint) const;

    // The still picture: white, black anti-aliased ink, (100 × scale) pixels square.
    QImage render(int cell, int scale) const;

    static QImage renderPath(const QPainterPath &path, int scale);

    static constexpr double kInkExtent = 86.0; // larger side of the union of all ink, in box units

private:
    QRawFont m_raw;
    KanaFont m_font;
    Syllabary m_syllabary;
    QTransform m_place;
    bool m_valid = false;
};
