/*
 * Checks the default gradient, blue to black in 256 bands, first by the colour computed for a band
 * and then by comparing a painted widget with those colours row by row.
 */
#include "platform/widgets/sr_gradient.h"

#include <QTest>

class TSRGradientTest : public QObject
{
    Q_OBJECT

private slots:
    void blueToBlackInBands_data();
    void blueToBlackInBands();
    void everyRowHasItsBandsColour();
};

void TSRGradientTest::blueToBlackInBands_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("first") << 0 << QColor(0, 0, 255);
    QTest::newRow("second") << 1 << QColor(0, 0, 254);
    // 255 - 255 * 128 / 255 = 127.
    QTest::newRow("middle") << 128 << QColor(0, 0, 127);
    QTest::newRow("last") << 255 << QColor(0, 0, 0);
}

void TSRGradientTest::blueToBlackInBands()
{
    QFETCH(int, band);
    QFETCH(QColor, colour);
    TSRGradient gradient;
    QCOMPARE(gradient.bandCount(), 256);
    QCOMPARE(gradient.bandColor(band), colour);
}

void TSRGradientTest::everyRowHasItsBandsColour()
{
    TSRGradient gradient;
    // More rows than bands, so each band gets at least one row.
    gradient.resize(345, 321);
    const QImage image = gradient.grab().toImage();
    QCOMPARE(image.pixelColor(0, 0), QColor(0, 0, 255));
    QCOMPARE(image.pixelColor(344, 320), QColor(0, 0, 0));
    QSet<QRgb> colours;
    for (int y = 0; y < 321; ++y) {
        const QColor expected = gradient.bandColor(gradient.bandOfRow(y));
        QCOMPARE(image.pixelColor(0, y), expected);
        // The first and the last column are both checked, so a band must reach across the full
        // width.
        QCOMPARE(image.pixelColor(344, y), expected);
        colours.insert(expected.rgb());
    }
    // Blue falls by exactly one from band to band, so each band adds a colour of its own.
    QCOMPARE(colours.size(), 256); // 321 rows show every band
    // Rows only ever get darker downwards.
    for (int y = 1; y < 321; ++y)
        QVERIFY(image.pixelColor(0, y).blue() <= image.pixelColor(0, y - 1).blue());
}

QTEST_MAIN(TSRGradientTest)
#include "sr_gradient_test.moc"
