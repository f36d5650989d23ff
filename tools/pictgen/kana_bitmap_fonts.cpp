/*
 * Draws kana on fixed-size white pictures through FreeTypeFace. The bitmap font is looked up by
 * JIS code and placed by the face's ascender. The outline font is fitted once in its constructor,
 * which leaves the face at the chosen size and stores a common baseline; each later picture() call
 * depends on both.
 */
#include "kana_bitmap_fonts.h"

#include "catalogue/kana_catalogue.h"
#include "jis_code.h"

#include <algorithm>

namespace {
QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    return image;
}

// Copies the black pixels of a glyph onto a picture, its top-left corner at (x, y).
void stamp(QImage &picture, const QImage &glyph, int x, int y)
{
    // Pixels that fall outside the picture are dropped, and white ones are skipped so they never
    // erase ink already there.
    for (int gy = 0; gy < glyph.height(); ++gy)
        for (int gx = 0; gx < glyph.width(); ++gx)
            if (glyph.pixelIndex(gx, gy) == 1 && picture.valid(x + gx, y + gy))
                picture.setPixel(x + gx, y + gy, 1);
}
} // namespace

ShinonomeKana::ShinonomeKana(const QString &path) : m_face(path)
{
    m_valid = m_face.isValid() && m_face.setPixelSize(kSize);
}

QImage ShinonomeKana::picture(std::string_view utf8)
{
    const unsigned code = jisX0208Code(utf8);
    MonoGlyph glyph;
    if (code == 0 || !m_face.render(code, &glyph))
        return {};
    QImage out = blank(kSize, kSize);
    // The glyph's top is measured up from the baseline while rows count down, so with an ascender
    // of 14 a glyph whose top is 12 starts at row 2.
    if (!glyph.image.isNull())
        stamp(out, glyph.image, glyph.left, m_face.ascender() - glyph.top);
    return out;
}

namespace {
// Pixels kept clear on every side of the cell: one in 24.
int spare(int cell)
{
    // 1 for a 24-pixel cell and 2 for its 48-pixel twin; the minimum of 1 serves cells smaller
    // than 24.
    return std::max(1, cell / 24);
}

// Every full-size kana of both syllabaries, to fit the size and baseline to.
QList<QString> allKana()
{
    QList<QString> kana;
    for (int cell = 1; cell <= KanaCatalogue::kCells; ++cell)
        for (Syllabary s : {Syllabary::Hiragana, Syllabary::Katakana})
            if (!KanaCatalogue::isEmpty(cell)) {
                const std::string_view k = KanaCatalogue::kana(cell, s);
                kana << QString::fromUtf8(k.data(), qsizetype(k.size()));
            }
    return kana;
}
} // namespace

VlGothicKana::VlGothicKana(int cell, const QString &path) : m_face(path), m_cell(cell)
{
    if (!m_face.isValid())
        return;
    const QList<QString> kana = allKana();
    // The largest pixel size at which every kana fits the cell with a pixel to spare.
    for (int size = m_cell; size > m_cell / 2; --size) {
        // Every return before m_valid is set leaves the font invalid.
        if (!m_face.setPixelSize(size))
            return;
        int above = 0;
        int below = 0;
        int widest = 0;
        bool complete = true;
        for (const QString &k : kana) {
            MonoGlyph g;
            // A kana that is missing or has no ink ends the search at once, as it would break the
            // set at any size.
            if (!m_face.render(k.toUcs4().value(0), &g) || g.image.isNull()) {
                complete = false;
                break;
            }
            // The three maxima may come from different kana: together they span the box that holds
            // all of them on one shared baseline.
            above = std::max(above, g.top);
            below = std::max(below, g.image.height() - g.top);
            widest = std::max(widest, g.image.width());
        }
        if (!complete)
            return;
        const int room = m_cell - 2 * spare(m_cell);
        if (above + below <= room && widest <= room) {
            // With a 24-pixel cell, 19 above and 2 below, the baseline is (24 − 21) / 2 + 19 = 20,
            // so the tallest ink starts at row 1 and the lowest ends at row 21.
            m_baseline = (m_cell - above - below) / 2 + above;
            m_valid = true;
            return;
        }
    }
}

QImage VlGothicKana::picture(std::string_view utf8)
{
    const QList<uint> text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toUcs4();
    if (text.isEmpty())
        return {};
    QImage out = blank(m_cell * int(text.size()), m_cell);
    for (qsizetype i = 0; i < text.size(); ++i) {
        MonoGlyph g;
        if (!m_face.render(text[i], &g))
            return {};
        if (g.image.isNull())
            continue;
        // Each glyph is centred by its ink, not its advance: one 15 pixels wide in the second
        // 24-pixel cell starts at 24 + 4 = 28.
        const int x = int(i) * m_cell + (m_cell - g.image.width()) / 2;
        stamp(out, g.image, x, m_baseline - g.top);
    }
    return out;
}
