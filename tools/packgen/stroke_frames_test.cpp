// The frames of crossing strokes: each stroke a frame shows is whole, its
// rim inside the crossing as it is outside, and nothing of a stroke still to
// come shows. The bite check finds the cut a partition of the crossing makes.
#include "distance_field.h"
#include "partition.h"
#include "stroke_edges.h"
#include "stroke_frames.h"
#include "stroke_ink.h"

#include <QPainter>
#include <QTest>
#include <cmath>

namespace {

Stroke line(QPointF a, QPointF b)
{
    Stroke s;
    s.parts << Polyline{a, b};
    return s;
}

// A bar `width` px wide across the box and one `crossingWidth` px wide down
// it, crossing in the middle, both with edges on fractional pixels so that
// their rims are grey; drawn at (100 × scale) px.
QImage crossingBars(int scale, double width, double crossingWidth)
{
    QImage image(100 * scale, 100 * scale, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.fillRect(QRectF(10, 50.3 - width / 2, 80, width), Qt::black);
    p.fillRect(QRectF(50.3 - crossingWidth / 2, 10, crossingWidth, 80), Qt::black);
    return image;
}

// The centerlines run 1.5 units off the middle of the bars, as hand-drawn
// ones do.
const Stroke kHorizontal = line({10, 48.8}, {90, 48.8});
const Stroke kVertical = line({48.8, 10}, {48.8, 90});

int grey(const QImage &image, int x, int y)
{
    return image.constScanLine(y)[x];
}

} // namespace

class StrokeFramesTest : public QObject
{
    Q_OBJECT

private slots:
    void crossing_data() { crossings({1, 2}); }
    void crossing();
    void partitionFramesBiteTheEarlierBar_data() { crossings({2}); }
    void partitionFramesBiteTheEarlierBar();
    void aslantCrossing_data();
    void aslantCrossing();
    void smearedRimFailsTheRimCheck_data();
    void smearedRimFailsTheRimCheck();

private:
    static void crossings(const QList<int> &scales);
};

void StrokeFramesTest::crossings(const QList<int> &scales)
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("horizontalFirst");
    QTest::addColumn<double>("firstWidth");
    QTest::addColumn<double>("secondWidth");
    for (int scale : scales) {
        for (bool horizontalFirst : {true, false}) {
            const char *order = horizontalFirst ? "horizontal first" : "vertical first";
            QTest::addRow("%d×, %s, even", scale, order) << scale << horizontalFirst << 9.4 << 9.4;
            QTest::addRow("%d×, %s, thin then thick", scale, order)
                << scale << horizontalFirst << 5.4 << 16.6;
            QTest::addRow("%d×, %s, thick then thin", scale, order)
                << scale << horizontalFirst << 16.6 << 5.4;
        }
    }
}

namespace {

struct Crossing
{
    QImage glyph;
    QList<Stroke> strokes;
    double halfWidth;
};

Crossing crossingOf(int scale, bool horizontalFirst, double firstWidth, double secondWidth)
{
    Crossing c;
    c.glyph = horizontalFirst ? crossingBars(scale, firstWidth, secondWidth)
                              : crossingBars(scale, secondWidth, firstWidth);
    c.strokes = horizontalFirst ? QList<Stroke>{kHorizontal, kVertical}
                                : QList<Stroke>{kVertical, kHorizontal};
    c.halfWidth = typicalHalfWidth(DistanceField(c.glyph).ridgeValues());
    return c;
}

} // namespace

// The first frame shows the first bar with its rim through the crossing as
// it is away from it, and no ink of the second bar; the second is the still.
void StrokeFramesTest::crossing()
{
    QFETCH(int, scale);
    QFETCH(bool, horizontalFirst);
    QFETCH(double, firstWidth);
    QFETCH(double, secondWidth);
    const Crossing c = crossingOf(scale, horizontalFirst, firstWidth, secondWidth);
    const InkPartition partition(c.glyph, c.strokes, scale, c.halfWidth);
    const StrokeFrames drawn(c.glyph, c.strokes, scale, c.halfWidth, partition);
    const QImage first = drawn.frame(1);
    QCOMPARE(drawn.frame(2), c.glyph);

    // Pixels by (along, across) the first bar, in box units.
    const auto at = [&](const QImage &image, double along, double across) {
        const int a = int(along * scale);
        const int b = int(across * scale);
        return horizontalFirst ? grey(image, a, b) : grey(image, b, a);
    };
    for (int b = 0; b < 100 * scale; ++b) {
        const double across = (b + 0.5) / scale;
        // Its cross-section at 25, where it lies alone, all the way through.
        const int alone = at(c.glyph, 25, across);
        for (double along = 35; along <= 65; along += 1.0 / scale)
            QVERIFY2(std::abs(at(first, along, across) - alone) <= 2,
                     qPrintable(QStringLiteral("at %1,%2: %3, alone %4")
                                    .arg(along)
                                    .arg(across)
                                    .arg(at(first, along, across))
                                    .arg(alone)));
        // Nothing of the second bar beside the first.
        if (std::abs(across - 50.3) > firstWidth / 2 + 1)
            for (double along = 40; along <= 60; along += 1.0 / scale)
                QCOMPARE(at(first, along, across), 255);
    }

    const QList<QImage> frames{first, c.glyph};
    QCOMPARE(StrokeInk(c.glyph, frames).sequenceProblem(), QString());
    QCOMPARE(edgeBites(c.glyph, frames, c.strokes, scale, c.halfWidth, 0.3).size(), 0);
    QCOMPARE(rimFaults(c.glyph, frames, c.strokes, scale, c.halfWidth, 0.5).size(), 0);
}

// Handing each pixel of the crossing to one bar (the nearest centerline
// where neither bar's core holds it) cuts the rim of the first one where the
// second crosses it, or as far out as the first's rim lies from its
// centerline; the bite check sees the cut there.
void StrokeFramesTest::partitionFramesBiteTheEarlierBar()
{
    QFETCH(int, scale);
    QFETCH(bool, horizontalFirst);
    QFETCH(double, firstWidth);
    QFETCH(double, secondWidth);
    const Crossing c = crossingOf(scale, horizontalFirst, firstWidth, secondWidth);
    const InkPartition partition(c.glyph, c.strokes, scale, c.halfWidth);
    const QList<QImage> frames{partition.frame(c.glyph, 1), c.glyph};
    const QList<EdgeBite> bites = edgeBites(c.glyph, frames, c.strokes, scale, c.halfWidth, 0.3);
    QVERIFY(!bites.isEmpty());
    for (const EdgeBite &bite : bites) {
        QCOMPARE(bite.frame, 2);
        QCOMPARE(bite.stroke, 0);
        const double along = (horizontalFirst ? bite.at.x() : bite.at.y()) / scale;
        QVERIFY2(std::abs(along - 48.8) <= std::max(firstWidth, secondWidth) / 2 + 2,
                 qPrintable(QString::number(along)));
    }
}

namespace {

// A bar of the given width along the line from a to b (box units), drawn
// anti-aliased at (100 × scale) px onto image.
void drawBar(QImage *image, int scale, QPointF a, QPointF b, double width)
{
    const QPointF along = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
    const QPointF across = QPointF(-along.y(), along.x()) * (width / 2);
    QPainter p(image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF{a + across, b + across, b - across, a - across});
}

QImage blank(int scale)
{
    QImage image(100 * scale, 100 * scale, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    return image;
}

} // namespace

// A bar aslant, its centerline not parallel to it (as hand-drawn ones are
// not), crossed by a steep one: where the bar's edges move against its
// centerline across the crossing, carrying its cross-sections through the
// crossing smears its rim. The first frame is the first bar as it looks
// drawn alone, within a few grey levels.
void StrokeFramesTest::aslantCrossing_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<double>("rise");  // of the first bar across the box, box units
    QTest::addColumn<double>("drift"); // of its centerline against it, box units
    for (int scale : {1, 2}) {
        QTest::addRow("%d×, rising, centerline drifting down", scale) << scale << -12.0 << 2.5;
        QTest::addRow("%d×, falling, centerline drifting up", scale) << scale << 7.0 << -2.0;
        QTest::addRow("%d×, level, centerline aslant", scale) << scale << 0.0 << 3.0;
    }
}

void StrokeFramesTest::aslantCrossing()
{
    QFETCH(int, scale);
    QFETCH(double, rise);
    QFETCH(double, drift);
    const QPointF from(10, 50 - rise / 2);
    const QPointF to(90, 50 + rise / 2);
    QImage alone = blank(scale);
    drawBar(&alone, scale, from, to, 9.3);
    QImage glyph = alone.copy();
    drawBar(&glyph, scale, {47, 12}, {55, 88}, 8.7);

    const QList<Stroke> strokes{
        line(from + QPointF(0, 1.2 - drift / 2), to + QPointF(0, 1.2 + drift / 2)),
        line({47.6, 12}, {55.6, 88})};
    const double halfWidth = typicalHalfWidth(DistanceField(glyph).ridgeValues());
    const InkPartition partition(glyph, strokes, scale, halfWidth);
    const StrokeFrames drawn(glyph, strokes, scale, halfWidth, partition);
    const QImage first = drawn.frame(1);

    int worst = 0;
    QPoint at;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            if (const int d = std::abs(grey(first, x, y) - grey(alone, x, y)); d > worst) {
                worst = d;
                at = QPoint(x, y);
            }
    QVERIFY2(worst <= 12, qPrintable(QStringLiteral("at %1,%2: %3, alone %4")
                                         .arg(at.x())
                                         .arg(at.y())
                                         .arg(grey(first, at.x(), at.y()))
                                         .arg(grey(alone, at.x(), at.y()))));
    const QList<QImage> frames{first, glyph};
    QCOMPARE(edgeBites(glyph, frames, strokes, scale, halfWidth, 0.3).size(), 0);
    QCOMPARE(rimFaults(glyph, frames, strokes, scale, halfWidth, 0.5).size(), 0);
}

// A rim smeared across the crossing (its grey spread over three rows, as
// blending the cross-sections before and after the crossing leaves it)
// fails the rim check there, though the edge's half-dark line stays put.
// (The edge of a bar far thicker than the pack's half-width says is no
// stroke edge the checks follow.)
void StrokeFramesTest::smearedRimFailsTheRimCheck_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("horizontalFirst");
    QTest::addColumn<double>("firstWidth");
    QTest::addColumn<double>("secondWidth");
    for (bool horizontalFirst : {true, false}) {
        const char *order = horizontalFirst ? "horizontal first" : "vertical first";
        QTest::addRow("2×, %s, even", order) << 2 << horizontalFirst << 9.4 << 9.4;
        QTest::addRow("2×, %s, thin then thick", order) << 2 << horizontalFirst << 5.4 << 16.6;
    }
}

void StrokeFramesTest::smearedRimFailsTheRimCheck()
{
    QFETCH(int, scale);
    QFETCH(bool, horizontalFirst);
    QFETCH(double, firstWidth);
    QFETCH(double, secondWidth);
    const Crossing c = crossingOf(scale, horizontalFirst, firstWidth, secondWidth);
    const InkPartition partition(c.glyph, c.strokes, scale, c.halfWidth);
    QImage first = StrokeFrames(c.glyph, c.strokes, scale, c.halfWidth, partition).frame(1);

    // The first bar's rim on the far side of its centerline, inside the
    // crossing, a pixel from its edge: half its grey moves out a row.
    const double edge = (50.3 + firstWidth / 2) * scale;
    const int rim = int(edge);
    for (int along = 48 * scale; along < 53 * scale; ++along) {
        const auto pixel = [&](int across) -> uchar & {
            return horizontalFirst ? first.scanLine(across)[along] : first.scanLine(along)[across];
        };
        const int ink = 255 - pixel(rim);
        pixel(rim - 1) = uchar(255 - std::max(0, 255 - ink / 2 - 40));
        pixel(rim) = uchar(255 - ink / 2);
        pixel(rim + 1) = uchar(255 - ink / 2);
    }
    const QList<QImage> frames{first, c.glyph};
    const QList<RimFault> faults = rimFaults(c.glyph, frames, c.strokes, scale, c.halfWidth, 0.5);
    QCOMPARE(faults.size(), 1);
    QCOMPARE(faults.first().frame, 2);
    QCOMPARE(faults.first().stroke, 0);
    const double along = (horizontalFirst ? faults.first().at.x() : faults.first().at.y()) / scale;
    QVERIFY2(along >= 47 && along <= 54, qPrintable(QString::number(along)));
}

QTEST_GUILESS_MAIN(StrokeFramesTest)
#include "stroke_frames_test.moc"
