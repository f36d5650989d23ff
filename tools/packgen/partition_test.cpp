#include "distance_field.h"
#include "partition.h"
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

// Two bars 11 px wide crossing in the middle of a 100 × 100 box, with
// anti-aliased edges (the bars sit on half pixels).
QImage crossingBars()
{
    QImage image(100, 100, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(10, 44.5, 80, 11), Qt::black);
    p.fillRect(QRectF(44.5, 10, 11, 80), Qt::black);
    return image;
}

const Stroke kHorizontal = line({10, 50}, {90, 50});
const Stroke kVertical = line({50, 10}, {50, 90});

double halfWidthOf(const QImage &image)
{
    return typicalHalfWidth(DistanceField(image).ridgeValues());
}

QList<QImage> framesOf(const QImage &glyph, const InkPartition &partition)
{
    QList<QImage> frames;
    for (int s = 1; s <= partition.strokeCount(); ++s)
        frames << partition.frame(glyph, s);
    return frames;
}
} // namespace

class PartitionTest : public QObject
{
    Q_OBJECT

private slots:
    void halfWidthIsMeasuredFromTheRidge()
    {
        // Bars 11 px wide on half pixels: ten solid rows and a half-covered rim row each side.
        const double w = halfWidthOf(crossingBars());
        QVERIFY2(w >= 5.25 && w <= 5.75, qPrintable(QString::number(w)));
    }

    void crossingGoesToTheEarlierStroke_data()
    {
        QTest::addColumn<bool>("horizontalFirst");
        QTest::newRow("horizontal first") << true;
        QTest::newRow("vertical first") << false;
    }

    void crossingGoesToTheEarlierStroke()
    {
        QFETCH(bool, horizontalFirst);
        const QImage glyph = crossingBars();
        const QList<Stroke> strokes = horizontalFirst ? QList<Stroke>{kHorizontal, kVertical}
                                                      : QList<Stroke>{kVertical, kHorizontal};
        const InkPartition partition(glyph, strokes, 1, halfWidthOf(glyph));
        // Across the crossing the earlier bar keeps its whole body (rows 45 … 54
        // of the horizontal bar); its half-covered rim rows inside the later
        // bar's body go to the later bar, so the earlier frame shows no sliver
        // of the stroke that crosses it.
        const auto owner = [&](int along, int across) {
            return horizontalFirst ? partition.owner(along, across)
                                   : partition.owner(across, along);
        };
        for (int along = 44; along <= 55; ++along)
            for (int across = 45; across <= 54; ++across)
                QVERIFY2(owner(along, across) == 0,
                         qPrintable(QString("%1,%2").arg(along).arg(across)));
        for (int along = 45; along <= 54; ++along) {
            QCOMPARE(owner(along, 44), 1);
            QCOMPARE(owner(along, 55), 1);
        }
        // Away from the crossing each bar keeps its own ink, rim included.
        const int horizontal = horizontalFirst ? 0 : 1;
        QCOMPARE(partition.owner(20, 44), horizontal);
        QCOMPARE(partition.owner(20, 55), horizontal);
        QCOMPARE(partition.owner(44, 20), 1 - horizontal);
        QCOMPARE(partition.owner(55, 80), 1 - horizontal);
    }

    void everyInkPixelHasAStrokeAndTheLastFrameIsTheGlyph()
    {
        const QImage glyph = crossingBars();
        const InkPartition partition(glyph, {kHorizontal, kVertical}, 1, halfWidthOf(glyph));
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                QCOMPARE(partition.owner(x, y) == InkPartition::kNoInk,
                         glyph.pixelColor(x, y) == Qt::white);
        QCOMPARE(partition.frame(glyph, 2), glyph);
        const QImage first = partition.frame(glyph, 1);
        QCOMPARE(first.pixelColor(50, 20), QColor(Qt::white));
        QCOMPARE(first.pixelColor(20, 50), QColor(Qt::black));
        // A faint rim pixel keeps its own grey value.
        QCOMPARE(first.pixelColor(20, 44), glyph.pixelColor(20, 44));
        QVERIFY(glyph.pixelColor(20, 44) != QColor(Qt::white) &&
                glyph.pixelColor(20, 44) != QColor(Qt::black));
    }

    void scaleTwoUsesTheSameCenterlines()
    {
        const QImage glyph = crossingBars().scaled(200, 200);
        const InkPartition partition(glyph, {kVertical, kHorizontal}, 2, halfWidthOf(glyph));
        QCOMPARE(partition.owner(100, 100), 0);
        QCOMPARE(partition.owner(40, 100), 1);
        QCOMPARE(partition.owner(100, 40), 0);
    }

    void eachBarIsOnePiece_data()
    {
        QTest::addColumn<bool>("horizontalFirst");
        QTest::newRow("horizontal first") << true;
        QTest::newRow("vertical first") << false;
    }

    void eachBarIsOnePiece()
    {
        QFETCH(bool, horizontalFirst);
        const QImage glyph = crossingBars();
        const QList<Stroke> strokes = horizontalFirst ? QList<Stroke>{kHorizontal, kVertical}
                                                      : QList<Stroke>{kVertical, kHorizontal};
        const double w = halfWidthOf(glyph);
        const InkPartition partition(glyph, strokes, 1, w);
        const StrokeInk ink(glyph, framesOf(glyph, partition));
        QCOMPARE(ink.sequenceProblem(), QString());
        for (int s = 0; s < 2; ++s) {
            QCOMPARE(ink.pieces(s, strokes[s], 1, w), 1);
            QVERIFY(ink.darkPixels(s) > 600);
        }
        QCOMPARE(ink.darkPixels(0) + ink.darkPixels(1), ink.totalDarkPixels());
    }

    void aCenterlineThatStopsShortLosesItsTipToItsNeighbour()
    {
        // A vertical bar and, right of it and apart from it, a horizontal bar
        // whose centerline starts 30 px after the bar does: the bar's left
        // tip is nearer the vertical bar's centerline, goes to it, and shows
        // as a second piece of the vertical bar.
        QImage glyph(100, 100, QImage::Format_Grayscale8);
        glyph.fill(Qt::white);
        QPainter p(&glyph);
        p.fillRect(QRect(15, 10, 10, 80), Qt::black);
        p.fillRect(QRect(30, 75, 60, 10), Qt::black);
        p.end();
        const QList<Stroke> strokes{line({20, 10}, {20, 90}), line({60, 80}, {90, 80})};
        const double w = halfWidthOf(glyph);
        const InkPartition partition(glyph, strokes, 1, w);
        const StrokeInk ink(glyph, framesOf(glyph, partition));
        QCOMPARE(partition.owner(31, 80), 0);
        QCOMPARE(partition.owner(50, 80), 1);
        QCOMPARE(ink.pieces(0, strokes[0], 1, w), 2);
        QCOMPARE(ink.pieces(1, strokes[1], 1, w), 1);
    }

    void aDotStrokeHasOnePiecePerPart()
    {
        QImage glyph(100, 100, QImage::Format_Grayscale8);
        glyph.fill(Qt::white);
        QPainter p(&glyph);
        p.fillRect(QRect(20, 20, 8, 8), Qt::black);
        p.fillRect(QRect(40, 20, 8, 8), Qt::black);
        p.end();
        Stroke dots;
        dots.parts << Polyline{QPointF(22, 22), QPointF(26, 26)}
                   << Polyline{QPointF(42, 22), QPointF(46, 26)};
        const InkPartition partition(glyph, {dots}, 1, 4.5);
        const StrokeInk ink(glyph, framesOf(glyph, partition));
        QCOMPARE(ink.pieces(0, dots, 1, 4.5), 2);
    }

    void framesThatLoseInkAreReported()
    {
        const QImage glyph = crossingBars();
        const InkPartition partition(glyph, {kHorizontal, kVertical}, 1, halfWidthOf(glyph));
        QList<QImage> frames = framesOf(glyph, partition);
        frames[1].setPixel(20, 50, 255);
        QVERIFY(
            StrokeInk(glyph, frames).sequenceProblem().contains("frame 3 loses ink of frame 2"));
        frames = framesOf(glyph, partition);
        frames[1].setPixel(5, 5, 0);
        QCOMPARE(StrokeInk(glyph, frames).sequenceProblem(),
                 QString("frame 3 differs from the still"));
    }

    void distanceToInkIsMeasuredToThePixelSquare()
    {
        const QImage glyph = crossingBars();
        const StrokeInk ink(glyph, {});
        QCOMPARE(ink.distanceToInk(QPointF(50, 50)), 0.0);
        QCOMPARE(ink.distanceToInk(QPointF(50, 5)), 5.0);
        QCOMPARE(ink.distanceToInk(QPointF(5, 5)), std::hypot(5.0, 39.0));
    }
};

QTEST_GUILESS_MAIN(PartitionTest)
#include "partition_test.moc"
