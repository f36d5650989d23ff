/*
 * Loads one font's outlines for a syllabary and places them in the 100 × 100 box. The constructor
 * measures the ink of the whole set and derives the single transform m_place, which outline then
 * applies and render rasterises. Check isValid first: until the constructor has run to its end,
 * m_place does not hold that placement.
 */
#include "kana_glyphs.h"

#include <QPainter>

QString kanaFontFile(KanaFont font)
{
    return font == KanaFont::Klee
               ? QStringLiteral("/usr/share/fonts/truetype/klee/KleeOne-SemiBold.ttf")
               : QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
}

QString kanaFontTitle(KanaFont font)
{
    return font == KanaFont::Klee ? QStringLiteral("Klee One SemiBold")
                                  : QStringLiteral("Noto Sans CJK JP Regular");
}

namespace {
constexpr double kLoadSize = 1000.0; // outlines are taken at this pixel size, then scaled

QPainterPath rawOutline(const QRawFont &raw, char32_t codePoint)
{
    const QString text = QString::fromUcs4(&codePoint, 1);
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    // Glyph 0 is the font's sign for a missing character. It counts as no outline, so the
    // constructor can reject the font.
    if (glyphs.size() != 1 || glyphs.first() == 0)
        return {};
    QPainterPath path = raw.pathForGlyph(glyphs.first());
    // The default odd-even rule would leave holes where contours running the same way overlap.
    path.setFillRule(Qt::WindingFill);
    return path;
}

char32_t firstCodePoint(std::string_view utf8)
{
    const QList<uint> ucs = QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toUcs4();
    return ucs.isEmpty() ? 0 : ucs.first();
}
} // namespace

KanaGlyphs::KanaGlyphs(KanaFont font, Syllabary syllabary)
    : m_raw(kanaFontFile(font), kLoadSize), m_font(font), m_syllabary(syllabary)
{
    if (!m_raw.isValid())
        return;
    QRectF all;
    for (int cell = 1; cell <= KanaCatalogue::kCells; ++cell) {
        if (KanaCatalogue::isEmpty(cell))
            continue;
        const QPainterPath p =
            rawOutline(m_raw, firstCodePoint(KanaCatalogue::kana(cell, syllabary)));
        // One kana without an outline makes the whole set invalid.
        if (p.isEmpty())
            return;
        all = all.united(p.boundingRect());
    }
    // The larger side sets the scale: ink 1000 wide and 800 high gives 0.086, so it becomes 86 ×
    // 68.8 and spans x = 7 to 93.
    const double factor = kInkExtent / std::max(all.width(), all.height());
    // QTransform applies the last call first: the ink's centre goes to the origin, is scaled
    // there, then moves to (50, 50).
    m_place.translate(50.0, 50.0);
    m_place.scale(factor, factor);
    m_place.translate(-all.center().x(), -all.center().y());
    m_valid = true;
}

QPainterPath KanaGlyphs::outline(char32_t codePoint) const
{
    return m_place.map(rawOutline(m_raw, codePoint));
}

QPainterPath KanaGlyphs::outline(int cell) const
{
    if (KanaCatalogue::isEmpty(cell))
        return {};
    return outline(firstCodePoint(KanaCatalogue::kana(cell, m_syllabary)));
}

QImage KanaGlyphs::renderPath(const QPainterPath &path, int scale)
{
    QImage image(100 * scale, 100 * scale, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.fillPath(path, Qt::black);
    return image;
}

QImage KanaGlyphs::render(int cell, int scale) const
{
    return renderPath(outline(cell), scale);
}
