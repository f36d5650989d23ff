/*
 * Paints the whole pack into one tall image, a row of fixed height for each syllable.
 * contactSheet() lays out the columns from left to right and leaves the text at the left to
 * drawLabel() and the recoloured ink to ownership(), which asks a StrokeInk built from the same
 * still and frames who owns each pixel. The helpers share one painter, and drawLabel() changes its
 * font and pen, so they are set again before further text is drawn.
 */
#include "contact_sheet.h"

#include "font_pack.h"
#include "stroke_ink.h"
#include "stroke_overlay.h"

#include <QPainter>

namespace {
constexpr int kMargin = 10;
constexpr int kHeader = 40;
// A 10 px gap, 200 px of picture and a 14 px caption add up to 224. With the header, 71 rows come
// to 15944 px.
constexpr int kRow = 224; // 71 rows stay within 16000 px, what image viewers open
constexpr int kLabel = 110;
constexpr int kLarge = 200;
constexpr int kFrame = 200; // the frames at 200 × 200, where a bite or a sliver shows
// Only sets the width of the sheet, 1590 px in all. The drawing loop does not consult it, so a
// syllable with more strokes needs it raised.
constexpr int kMaxFrames = 5;
constexpr int kWidth = kMargin + kLabel + 2 * (kLarge + kMargin) + kMaxFrames * (kFrame + kMargin);

// The ink of each stroke in its overlay colour, as dark as the ink is: each
// pixel in the colour of the stroke whose frame gives it its ink.
QImage ownership(const QImage &still, const StrokeInk &partition)
{
    QImage out(still.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    for (int y = 0; y < still.height(); ++y) {
        // Read as one byte per pixel, 0 being black, so the still has to be 8-bit grayscale.
        const uchar *ink = still.constScanLine(y);
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < still.width(); ++x) {
            const int o = partition.owner(x, y);
            if (o == StrokeInk::kNoInk)
                continue;
            const QColor c = strokeColour(o);
            // The darkness of the ink sets how far white moves towards the colour. A channel of 55
            // under a gray of 155 gives a = 100 and 255 − 200 · 100 / 255 = 177; full black gives
            // the colour itself.
            const int a = 255 - ink[x];
            auto mix = [a](int channel) { return 255 - (255 - channel) * a / 255; };
            line[x] = qRgb(mix(c.red()), mix(c.green()), mix(c.blue()));
        }
    }
    return out;
}

void drawLabel(QPainter &p, const KanaArtwork &k, int top)
{
    QFont font = p.font();
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(kMargin, top, kLabel, 40), Qt::AlignLeft | Qt::AlignVCenter, k.romaji);
    font.setPixelSize(60);
    font.setBold(false);
    p.setFont(font);
    p.drawText(QRect(kMargin, top + 40, kLabel, 90), Qt::AlignLeft | Qt::AlignVCenter, k.kana);
    font.setPixelSize(12);
    p.setFont(font);
    const QString frames = k.strokes ? QStringLiteral("frames 2 … %1").arg(k.lastFrame)
                                     : QStringLiteral("no stroke data");
    p.setPen(k.strokes ? Qt::darkGray : Qt::red);
    p.drawText(QRect(kMargin, top + 140, kLabel, 20), Qt::AlignLeft | Qt::AlignVCenter, frames);
}
} // namespace

QImage contactSheet(const FontPack &pack)
{
    const QList<KanaArtwork> &kana = pack.kana();
    QImage sheet(kWidth, kHeader + int(kana.size()) * kRow, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    QFont font = p.font();
    font.setPixelSize(18);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(kMargin, 0, kWidth, kHeader), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("%1: %2 (stroke half-width %3 px at 100 × 100)")
                   .arg(pack.spec().name, pack.spec().title)
                   .arg(pack.halfWidth()[0], 0, 'f', 2));
    for (qsizetype r = 0; r < kana.size(); ++r) {
        const KanaArtwork &k = kana[r];
        const int top = kHeader + int(r) * kRow;
        p.setPen(QColor(220, 220, 220));
        p.drawLine(0, top, kWidth, top);
        drawLabel(p, k, top + 5);
        int x = kMargin + kLabel;
        const int large = 1; // index of the 200 × 200 scale
        p.drawImage(x, top + 10, k.still[large]);
        if (k.strokes) {
            // The overlay is drawn in the 100 × 100 box of the stroke data and doubled to fit the
            // still. Without the restore, the pictures that follow would be doubled and shifted
            // too.
            p.save();
            p.translate(x, top + 10);
            p.scale(2, 2);
            drawStrokeOverlay(p, *k.strokes);
            p.restore();
            p.drawImage(x + kLarge + kMargin, top + 10,
                        ownership(k.still[large], StrokeInk(k.still[large], k.frames[large])));
        }
        // Skips both large columns even when there are no strokes to fill the second, so the
        // frames line up from row to row.
        x += 2 * (kLarge + kMargin);
        font.setPixelSize(12);
        font.setBold(false);
        p.setFont(font);
        for (qsizetype f = 0; f < k.frames[large].size(); ++f) {
            const int fx = x + int(f) * (kFrame + kMargin);
            p.drawImage(fx, top + 10, k.frames[large][f]);
            p.setPen(QColor(200, 200, 200));
            // The outline runs from fx − 1 to fx + 200, just around the 200 px picture, so it
            // hides none of the frame's edge pixels.
            p.drawRect(fx - 1, top + 9, kFrame + 1, kFrame + 1);
            p.setPen(Qt::darkGray);
            p.drawText(QRect(fx, top + 210, kFrame, 14), Qt::AlignCenter, k.frameName(int(f) + 2));
        }
    }
    return sheet;
}
