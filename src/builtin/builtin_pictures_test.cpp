/*
 * Checks the built-in pictures against the kana catalogue: the names are built from its cells and
 * yoo-on entries, and each is looked up through builtInPicture(). The checks rest on counting
 * black pixels, which tells a blank cell from a drawn one, a plain picture from its double-size
 * partner, and a full-size kana from a small one. Further tests cover the lookup itself, with
 * names in mixed case and names that must give nothing, and compare the pictures with one another
 * to catch a kana drawn under the wrong name.
 */
#include "builtin/builtin_pictures.h"
#include "catalogue/kana_catalogue.h"

#include <QTest>

namespace {
QString text(std::string_view s)
{
    // A string_view need not end in a zero byte, so its length is passed along.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Black pixels inside a rectangle of a 1-bit picture.
int inkIn(const QImage &image, const QRect &area)
{
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <=: a rectangle 24
    // high from 0 runs over rows 0 to 23.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == Qt::black;
    return n;
}

// Top and bottom rows holding ink inside a rectangle.
QPair<int, int> inkRows(const QImage &image, const QRect &area)
{
    // Both stay -1 when the rectangle holds no ink, which callers must check before comparing
    // rows.
    int top = -1;
    int bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        if (inkIn(image, QRect(area.left(), y, area.width(), 1)) > 0) {
            // The first inked row fixes top, while bottom moves on with each later one: ink in
            // rows 3, 4 and 20 gives {3, 20}.
            top = top < 0 ? y : top;
            bottom = y;
        }
    return {top, bottom};
}
} // namespace

class BuiltInPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureIsThereAtItsSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("blank");
        using namespace KanaCatalogue;
        for (const char *prefix : {"G", "K"})
            for (int cell = 1; cell <= kCells; ++cell) {
                // Row and column are joined without a separator, so row 16, column 5 gives "G165".
                const QString name =
                    prefix + QString::number(rowOfCell(cell)) + QString::number(columnOfCell(cell));
                // An empty cell still has a picture in the "G" and "K" sets, only without ink. The
                // "X" and "Q" sets below have no row for it.
                QTest::newRow(qPrintable(name)) << name << QSize(16, 16) << isEmpty(cell);
            }
        for (const char *prefix : {"X", "Q"})
            for (int cell = 1; cell <= kCells; ++cell)
                if (!isEmpty(cell)) {
                    const QString name = prefix + text(romaji(cell));
                    QTest::newRow(qPrintable(name)) << name << QSize(24, 24) << false;
                }
        for (int p = 1; p <= kYooOnCount; ++p) {
            const QString name = text(yooOnPictureName(p));
            QTest::newRow(qPrintable(name)) << name << QSize(48, 24) << false;
        }
    }

    void everyPictureIsThereAtItsSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(bool, blank);
        const QImage image = builtInPicture(name);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), size);
        QCOMPARE(image.depth(), 1);
        // The order of the two colours is left open, since a 1-bit picture may give black either
        // index.
        const QList<QRgb> colours = image.colorTable();
        QCOMPARE(colours.size(), 2);
        QVERIFY(colours.contains(qRgb(0, 0, 0)) && colours.contains(qRgb(255, 255, 255)));
        const int ink = inkIn(image, image.rect());
        if (blank) {
            QCOMPARE(ink, 0);
            // A blank picture would fail the lower bound below, so it ends here.
            return;
        }
        // A kana: some ink, far from a filled box.
        QVERIFY2(ink >= 12, qPrintable(QString::number(ink)));
        // The upper bound is half the area: 128 pixels for 16 × 16, 288 for 24 × 24 and 576 for 48
        // × 24.
        QVERIFY2(ink <= size.width() * size.height() / 2, qPrintable(QString::number(ink)));
    }

    // The rows are shared, so the size column holds the plain size here too, and the test doubles
    // it.
    void everyPictureIsThereAtTwiceItsSize_data() { everyPictureIsThereAtItsSize_data(); }

    // For screens of device pixel ratio 2: each picture drawn at twice its
    // size, never the plain one scaled up; it takes the plain one's place.
    void everyPictureIsThereAtTwiceItsSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(bool, blank);
        const QImage image = builtInPicture(name, 2);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), size * 2);
        QCOMPARE(image.devicePixelRatio(), 2.0);
        // The ratio divides the pixel size back: 32 × 32 at ratio 2 takes up 16 × 16.
        QCOMPARE(image.deviceIndependentSize(), QSizeF(size));
        QCOMPARE(image.depth(), 1);
        const int ink = inkIn(image, image.rect());
        if (blank) {
            QCOMPARE(ink, 0);
            return;
        }
        // More ink than the plain picture: finer, not the same pixels doubled.
        const int plainInk = inkIn(builtInPicture(name), QRect(QPoint(), size));
        // With 40 black pixels in the plain picture, at least 81 are wanted here. Both counts are
        // of stored pixels, whatever the device pixel ratio.
        QVERIFY2(ink > 2 * plainInk, qPrintable(QStringLiteral("%1, %2").arg(ink).arg(plainInk)));
        QVERIFY2(ink <= image.width() * image.height() / 2, qPrintable(QString::number(ink)));
    }

    void aYooOnPictureHasItsSmallKanaSmallerAndLower_data()
    {
        QTest::addColumn<QString>("name");
        for (int p = 1; p <= KanaCatalogue::kYooOnCount; ++p) {
            const QString name = text(KanaCatalogue::yooOnPictureName(p));
            QTest::newRow(qPrintable(name)) << name;
        }
    }

    void aYooOnPictureHasItsSmallKanaSmallerAndLower()
    {
        QFETCH(QString, name);
        const QImage image = builtInPicture(name);
        QVERIFY(!image.isNull());
        // The picture is two cells side by side: the full-size kana in columns 0 to 23, the small
        // one in columns 24 to 47.
        const QPair<int, int> big = inkRows(image, QRect(0, 0, 24, 24));
        const QPair<int, int> small = inkRows(image, QRect(24, 0, 24, 24));
        QVERIFY(big.first >= 0 && small.first >= 0);
        // Rows count downwards, so a greater first row means lower: if the big kana starts at row
        // 3, the small one may start at row 5 but not at row 4.
        QVERIFY2(small.first >= big.first + 2,
                 qPrintable(QString("%1 vs %2").arg(small.first).arg(big.first)));
        QVERIFY(small.second - small.first < big.second - big.first);
        QVERIFY(qAbs(small.second - big.second) <= 2); // on the same baseline
    }

    void theYooOnPictureMatchesItsKana()
    {
        // ぎゃ begins with ぎ: its first cell is the 24 × 24 picture of ぎ.
        const QImage gya = builtInPicture("XGYA");
        const QImage gi = builtInPicture("XGI");
        // QImage treats pictures of different formats as unequal, so both are brought to one
        // format first.
        QCOMPARE(gya.copy(0, 0, 24, 24).convertToFormat(QImage::Format_Mono),
                 gi.convertToFormat(QImage::Format_Mono));
        // じゃ begins with じ, whose own picture goes by the name "XZI".
        QCOMPARE(builtInPicture("XJYA").copy(0, 0, 24, 24), builtInPicture("XZI"));
    }

    void namesAreMatchedWithoutRegardToCase_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("name");
        QTest::newRow("g11") << "g11"
                             << "G11";
        QTest::newRow("K165") << "k165"
                              << "K165";
        QTest::newRow("xka") << "xKa"
                             << "XKA";
        QTest::newRow("qshi") << "qshi"
                              << "QSHI";
        QTest::newRow("xjya") << "Xjya"
                              << "XJYA";
    }

    void namesAreMatchedWithoutRegardToCase()
    {
        QFETCH(QString, asked);
        QFETCH(QString, name);
        const QImage image = builtInPicture(asked);
        // Needed before the comparison: two null images are equal, so a failed lookup on both
        // sides would pass.
        QVERIFY(!image.isNull());
        QCOMPARE(image, builtInPicture(name));
    }

    void unknownNamesGiveANullImage_data()
    {
        QTest::addColumn<QString>("name");
        // Some names are well formed but have no picture, such as "G171" past the last row, "QKYA"
        // (the yoo-on pictures are hiragana) and "KRUSTY", a sound. Those with a dot, a slash or a
        // space are refused for their characters, and so is the last, whose full-width letter is
        // outside ASCII.
        for (const char *n : {"", "G", "G0", "G166", "G171", "X", "XXX", "XJA", "QKYA", "KRUSTY",
                              "G11.png", "../G11", "pictures/G11", " G11", "Ｇ11"})
            QTest::newRow(n) << QString::fromUtf8(n);
    }

    void unknownNamesGiveANullImage()
    {
        QFETCH(QString, name);
        QVERIFY(builtInPicture(name).isNull());
    }

    void noTwoKanaShareAPicture()
    {
        // A wrong code or glyph lookup shows as two kana drawn alike.
        using namespace KanaCatalogue;
        QMap<QByteArray, QString> seen;
        for (int cell = 1; cell <= kCells; ++cell) {
            // Blank cells all look alike and would be reported as duplicates.
            if (isEmpty(cell))
                continue;
            const QString grid =
                QString::number(rowOfCell(cell)) + QString::number(columnOfCell(cell));
            for (const QString &name :
                 {"G" + grid, "K" + grid, "X" + text(romaji(cell)), "Q" + text(romaji(cell))}) {
                const QImage image = builtInPicture(name).convertToFormat(QImage::Format_Mono);
                // The set's letter is part of the key, so pictures are compared only within one
                // set. A hiragana and a katakana may look the same, as へ and ヘ nearly do.
                const QByteArray key = name.left(1).toLatin1() +
                                       QByteArray(reinterpret_cast<const char *>(image.constBits()),
                                                  image.sizeInBytes());
                QVERIFY2(!seen.contains(key), qPrintable(name + " looks like " + seen.value(key)));
                seen.insert(key, name);
            }
        }
    }
};

QTEST_GUILESS_MAIN(BuiltInPicturesTest)
#include "builtin_pictures_test.moc"
