#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <array>
#include <memory>

// A decorative bitmap font for ASCII text, made once from Liberation Sans
// Bold at 11 pixels without anti-aliasing. Each glyph pixel holds a colour
// index: 1 to 3 for the upper, middle and lower bands of the ink, 4 for the
// drop shadow one pixel below and to the right of the ink, 0 for nothing.
// A palette maps the indexes to colours, so the same glyphs are drawn plain
// black or in the font's own colours (light yellow, gold and orange over a
// dark red shadow). Characters outside ASCII are drawn as '?'.
// The sizes are in logical pixels. For screens of device pixel ratio 2 the
// font has a second face drawn from the same font at 22 pixels, glyph cells
// twice the size in both directions and the shadow two pixels off: the same
// text in the same place, finer, not the plain face's pixels doubled.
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
    ~TUhwFont();

    int height() const { return m_height; }
    // The glyph of a character: an 8-bit image of colour indexes, of device
    // pixel ratio scale (1 or 2).
    const QImage &glyph(QChar c, int scale = 1) const;
    int textWidth(const QString &text, int spacing) const;
    // The text shortened in the middle with "..." so it fits in width
    // pixels; the whole text when it fits.
    QString elidedText(const QString &text, int width, int spacing) const;
    // The text as an image of colour indexes with the palette's colour
    // table, of device pixel ratio scale (1 or 2).
    QImage render(const QString &text, int spacing, Colours colours, int scale = 1) const;
    static QList<QRgb> colourTable(Colours colours);

private:
    static constexpr char kFirst = 32;
    static constexpr char kLast = 126;
    using Face = std::array<QImage, kLast - kFirst + 1>;

    Face makeFace(int scale) const;
    const Face &face(int scale) const;

    int m_height = 0;
    int m_ascent = 0; // the plain face's
    std::array<int, kLast - kFirst + 1> m_advances{}; // logical cell widths
    Face m_plain;
    // The double-size face, made when a screen of ratio 2 first asks for it.
    mutable std::unique_ptr<Face> m_double;
};
