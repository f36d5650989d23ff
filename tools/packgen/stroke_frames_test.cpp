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

QTEST_GUILESS_MAIN(StrokeFramesTest)
#include "stroke_frames_test.moc"
