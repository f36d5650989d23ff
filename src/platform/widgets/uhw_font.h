#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <array>

// A decorative bitmap font for ASCII text, made once from Liberation Sans
// Bold at 11 pixels without anti-aliasing. Each glyph pixel holds a colour
// index: 1 to 3 for the upper, middle and lower bands of the ink, 4 for the
// drop shadow one pixel below and to the right of the ink, 0 for nothing.
// A palette maps the indexes to colours, so the same glyphs are drawn plain
// black or in the font's own colours (light yellow, gold and orange over a
// dark red shadow). Characters outside ASCII are drawn as '?'.
class TUhwFont
{
public:
    enum class Colours
    {
        Plain, // the ink black, no shadow
        Own    // the font's own colours
    };
    enum Index : uchar
    {
        Empty = 0,
        InkTop = 1,
        InkMiddle = 2,
        InkBottom = 3,
        Shadow = 4
    };

    TUhwFont();

    int height() const { return m_height; }
    // The glyph of a character: an 8-bit image of colour indexes.
    const QImage &glyph(QChar c) const;
    int textWidth(const QString &text, int spacing) const;
    // The text shortened in the middle with "..." so it fits in width
    // pixels; the whole text when it fits.
    QString elidedText(const QString &text, int width, int spacing) const;
    // The text as an image of colour indexes with the palette's colour table.
    QImage render(const QString &text, int spacing, Colours colours) const;
    static QList<QRgb> colourTable(Colours colours);

private:
    static constexpr char kFirst = 32;
    static constexpr char kLast = 126;

    int m_height = 0;
    std::array<QImage, kLast - kFirst + 1> m_glyphs;
};
