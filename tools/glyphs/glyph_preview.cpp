// glyphpreview: renders kana as the packs draw them, enlarged, on a 10-unit
// grid, optionally with their centerlines from a stroke file. For fitting and
// reviewing stroke data.
//
//   glyphpreview klee|noto hiragana|katakana [--strokes FILE] [--scale N] -o OUT.png ROMAJI...
#include "kana_glyphs.h"
#include "stroke_overlay.h"
#include "strokes/stroke_data.h"

#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

namespace {
// Searches the catalogue from cell 1 upwards and returns the first match. Cells count from 1,
// which leaves 0 free to mean that the name is unknown.
int cellOf(const QString &romaji)
{
    for (int cell = 1; cell <= KanaCatalogue::kCells; ++cell)
        if (KanaCatalogue::romaji(cell) == romaji.toStdString())
            return cell;
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    // Must come before the QGuiApplication, which picks its platform as it is constructed.
    // Offscreen lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString strokesPath;
    QString out = "preview.png";
    int scale = 6;
    QStringList names;
    for (int i = 0; i < args.size(); ++i) {
        // An option that is the last argument has no value to take, so it falls through to the
        // names.
        if (args[i] == "--strokes" && i + 1 < args.size())
            strokesPath = args[++i];
        else if (args[i] == "--scale" && i + 1 < args.size())
            scale = args[++i].toInt();
        else if (args[i] == "-o" && i + 1 < args.size())
            out = args[++i];
        else
            names << args[i];
    }
    // The least that makes sense is a font, a syllabary and one kana.
    if (names.size() < 3) {
        std::fprintf(stderr, "usage: glyphpreview klee|noto hiragana|katakana [--strokes FILE] "
                             "[--scale N] -o OUT.png ROMAJI...\n");
        return 2;
    }
    // The two takeFirst calls must keep this order; afterwards names holds just the romaji. Any
    // word but noto chooses Klee, and any but katakana chooses hiragana.
    const KanaFont font = names.takeFirst() == "noto" ? KanaFont::Noto : KanaFont::Klee;
    const Syllabary syllabary =
        names.takeFirst() == "katakana" ? Syllabary::Katakana : Syllabary::Hiragana;
    const KanaGlyphs glyphs(font, syllabary);
    if (!glyphs.isValid()) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(kanaFontFile(font)));
        return 1;
    }
    StrokeFile strokes;
    QString error;
    if (!strokesPath.isEmpty() && !strokes.load(strokesPath, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // The picture box is 100 units wide: at the default scale of 6 a tile is 600 pixels, and three
    // kana make a sheet of 1800 × 600.
    const int tile = 100 * scale;
    QImage sheet(tile * names.size(), tile, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    for (int i = 0; i < names.size(); ++i) {
        const int cell = cellOf(names[i]);
        if (!cell) {
            std::fprintf(stderr, "unknown romaji %s\n", qPrintable(names[i]));
            return 1;
        }
        // Drawn before the painter is scaled, as the glyph image is already in final pixels.
        p.drawImage(i * tile, 0, glyphs.render(cell, scale).convertToFormat(QImage::Format_RGB32));
        p.save();
        p.translate(i * tile, 0);
        // From here to the restore, coordinates are box units within this tile, which the grid,
        // the labels and the stroke overlay share.
        p.scale(scale, scale);
        for (int g = 0; g <= 100; g += 5) {
            // Lines at multiples of 10 are stronger than those at 5, 15 and so on. Pen width 0 is
            // cosmetic: one pixel whatever the scale.
            p.setPen(QPen(g % 10 ? QColor(200, 220, 255, 120) : QColor(120, 160, 255, 160), 0));
            p.drawLine(QLineF(g, 0, g, 100));
            p.drawLine(QLineF(0, g, 100, g));
        }
        QFont f = p.font();
        // Scaled with the painter: 3 units come out as 18 pixels at scale 6.
        f.setPixelSize(3);
        p.setFont(f);
        p.setPen(QColor(60, 90, 200));
        for (int g = 10; g < 100; g += 10) {
            p.drawText(QPointF(g + 0.4, 3), QString::number(g));
            p.drawText(QPointF(0.4, g - 0.4), QString::number(g));
        }
        if (const KanaStrokes *k = strokes.find(names[i]))
            drawStrokeOverlay(p, *k);
        p.restore();
        p.setPen(Qt::darkGray);
        // A one-pixel outline covers one pixel more than the width given, so the minus one keeps
        // the frame inside its own tile.
        p.drawRect(i * tile, 0, tile - 1, tile - 1);
    }
    p.end();
    if (!sheet.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
