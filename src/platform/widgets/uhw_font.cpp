/*
 * Draws text in a small bold face with three ink bands and a shadow, from glyph images prepared in
 * advance. The constructor measures the plain face and builds it; the double-size face is built on
 * first use. Glyph pixels are indices and not colours, so render() copies them side by side and
 * picks the look through the colour table alone. textWidth() and elidedText() measure with the
 * same glyphs, so they agree with what render() draws.
 */
#include "platform/widgets/uhw_font.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kPixelSize = 11;
const QString kEllipsis = QStringLiteral("...");

QFont faceFont(int scale)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(kPixelSize * scale);
    font.setBold(true);
    // Hard edges only: each pixel has to be either ink or not.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}
} // namespace

TUhwFont::TUhwFont()
{
    const QFontMetrics metrics(faceFont(1));
    m_height = metrics.height() + 1; // the shadow hangs one row below
    m_ascent = metrics.ascent();
    // One column more than the font's advance, for the shadow to the right.
    for (int code = kFirst; code <= kLast; ++code)
        m_advances[code - kFirst] = metrics.horizontalAdvance(QLatin1Char(char(code))) + 1;
    // Comes last because makeFace() reads the height, ascent and advances set above.
    m_plain = makeFace(1);
}

TUhwFont::~TUhwFont() = default;

// Each glyph cell is scale times the plain cell, with the baseline at scale
// times the plain face's ascent, so both faces lay text out alike.
TUhwFont::Face TUhwFont::makeFace(int scale) const
{
    const QFont font = faceFont(scale);
    const QFontMetrics metrics(font);
    const int baseline = scale * m_ascent;
    const int capTop = baseline - metrics.capHeight();
    const int height = scale * m_height;
    Face face;
    for (int code = kFirst; code <= kLast; ++code) {
        const QChar c = QLatin1Char(char(code));
        const int width = scale * m_advances[code - kFirst];
        QImage ink(width, height, QImage::Format_ARGB32_Premultiplied);
        ink.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixels of the image are read.
            QPainter painter(&ink);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(0, baseline, QString(c));
        }
        // Points outside the cell count as not inked, so the shadow test can look left of and
        // above the cell.
        const auto inked = [&ink](int x, int y) {
            return x >= 0 && y >= 0 && x < ink.width() && y < ink.height() &&
                   qAlpha(ink.pixel(x, y)) > 127;
        };
        QImage glyph(width, height, QImage::Format_Indexed8);
        glyph.setColorTable(colourTable(Colours::Own));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                uchar index = Empty;
                if (inked(x, y)) {
                    // Bands across the height of a capital letter.
                    const int fromTop = y - capTop;
                    // With a capital height of 8, rows 0 to 2 are top, 3 to 5 middle and the rest
                    // bottom. Pixels above the capitals count as top, descenders as bottom.
                    index = fromTop * 3 < metrics.capHeight()       ? InkTop
                            : fromTop * 3 < 2 * metrics.capHeight() ? InkMiddle
                                                                    : InkBottom;
                } else if (inked(x - scale, y - scale)) {
                    // The shadow is the ink moved one plain pixel right and down. Ink is tested
                    // first, so it covers the shadow.
                    index = Shadow;
                }
                glyph.setPixel(x, y, index);
            }
        }
        glyph.setDevicePixelRatio(scale);
        face[code - kFirst] = glyph;
    }
    return face;
}

const TUhwFont::Face &TUhwFont::face(int scale) const
{
    if (scale < 2)
        return m_plain;
    // Built once and then kept, so returned references stay valid as long as this object. Nothing
    // is locked around the first build.
    if (!m_double)
        m_double = std::make_unique<Face>(makeFace(2));
    return *m_double;
}

const QImage &TUhwFont::glyph(QChar c, int scale) const
{
    const char16_t code = c.unicode();
    // A character outside the prepared range is drawn and measured as a question mark.
    if (code < char16_t(kFirst) || code > char16_t(kLast))
        return face(scale)['?' - kFirst];
    return face(scale)[code - kFirst];
}

int TUhwFont::textWidth(const QString &text, int spacing) const
{
    int width = 0;
    for (QChar c : text)
        width += glyph(c).width() + spacing;
    // Spacing goes between glyphs only: widths 7 and 5 with spacing 1 give 8 + 6 - 1 = 13.
    return text.isEmpty() ? 0 : width - spacing;
}

QString TUhwFont::elidedText(const QString &text, int width, int spacing) const
{
    if (textWidth(text, spacing) <= width)
        return text;
    // Keep as much of both ends as fits, the end one character shorter at most.
    QString head;
    QString tail;
    qsizetype left = 0;
    qsizetype right = text.size();
    bool takeHead = true;
    while (left < right) {
        const QString nextHead = takeHead ? head + text.at(left) : head;
        const QString nextTail = takeHead ? tail : text.at(right - 1) + tail;
        // Each try adds one character, at the head first and then in turn, and the first that does
        // not fit ends the search. With room for two letters, "abcdef" becomes "a...f".
        if (textWidth(nextHead + kEllipsis + nextTail, spacing) > width)
            break;
        head = nextHead;
        tail = nextTail;
        if (takeHead)
            ++left;
        else
            --right;
        takeHead = !takeHead;
    }
    // If not even one character fits, the dots are returned alone, even when they are wider than
    // the width asked for.
    return head + kEllipsis + tail;
}

QImage TUhwFont::render(const QString &text, int spacing, Colours colours, int scale) const
{
    // The same choice as in face(), so that image and glyphs have the same scale.
    scale = scale < 2 ? 1 : 2;
    // Empty text still gives an image one plain pixel wide, not a null one.
    QImage image(scale * qMax(1, textWidth(text, spacing)), scale * m_height,
                 QImage::Format_Indexed8);
    image.setColorTable(colourTable(colours));
    image.setDevicePixelRatio(scale);
    image.fill(uint(Empty));
    int x = 0;
    for (QChar c : text) {
        const QImage &g = glyph(c, scale);
        for (int y = 0; y < g.height(); ++y) {
            const uchar *from = g.constScanLine(y);
            // One byte per pixel, so x can be added to the line pointer directly.
            uchar *to = image.scanLine(y) + x;
            for (int gx = 0; gx < g.width() && x + gx < image.width(); ++gx) {
                // A later glyph's empty pixels leave an earlier shadow in place.
                if (from[gx] != Empty)
                    to[gx] = from[gx];
            }
        }
        // The glyph's width is already scaled; only the spacing still has to be.
        x += g.width() + scale * spacing;
    }
    return image;
}

// Entries are looked up by the index makeFace() stored, so their order has to match those indices.
QList<QRgb> TUhwFont::colourTable(Colours colours)
{
    // All opaque entries are black and the first and last are transparent, so the same glyphs come
    // out flat.
    if (colours == Colours::Plain)
        return {qRgba(0, 0, 0, 0), qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(0, 0, 0), qRgba(0, 0, 0, 0)};
    return {qRgba(0, 0, 0, 0), qRgb(255, 255, 170), qRgb(255, 204, 0), qRgb(255, 128, 0),
            qRgb(128, 0, 0)};
}
