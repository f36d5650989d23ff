/*
 * Checks the catalogue's tables against known entries and against each other. Some tests compare
 * picked entries with fixed values, others walk the 80 cells, 71 list numbers or 33 yoo-on
 * positions and check rules that hold across them, and the rest probe positions just outside. A
 * function ending in _data fills rows that Qt Test feeds one at a time to the test of the same
 * name.
 */
#include "catalogue/kana_catalogue.h"

#include <QSet>
#include <QString>
#include <QTest>

using namespace KanaCatalogue;

namespace {
// Converts by length, since a view need not end in a zero byte. As a QString the text can be
// compared with a literal and printed when a check fails.
QString q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
} // namespace

class KanaCatalogueTest : public QObject
{
    Q_OBJECT
private slots:
    void cells_data();
    void cells();
    void everyCellIsConsistent();
    void testListOrder();
    void drawingFramesMatchGridExceptWa();
    void linesPastTheEndAreEmpty_data();
    void linesPastTheEndAreEmpty();
    void yooOn();
    void typedAndIndexFormsAgree();
    void outsideTheListsIsNothing();
};

// Picks the first and last cell, labels with a trailing blank, gaps, and syllables beside gaps.
// YU, for example, is row 13, column 3, so its index is 13 × 5 − 5 + 3 = 63.
void KanaCatalogueTest::cells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("romaji");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("hiraganaFrames");
    QTest::addColumn<int>("katakanaFrames");
    QTest::newRow("A") << 1 << 1 << 1 << "A"
                       << "  A" << 4 << 3;
    QTest::newRow("I has a trailing blank") << 1 << 2 << 2 << "I"
                                            << "  I " << 3 << 3;
    QTest::newRow("O has a trailing blank") << 1 << 5 << 5 << "O"
                                            << "  O " << 4 << 4;
    QTest::newRow("SHI") << 4 << 2 << 17 << "SHI"
                         << "SHI" << 2 << 4;
    QTest::newRow("FU") << 9 << 3 << 43 << "FU"
                        << " FU" << 5 << 2;
    QTest::newRow("YU") << 13 << 3 << 63 << "YU"
                        << " YU" << 3 << 3;
    QTest::newRow("empty 62") << 13 << 2 << 62 << "xx"
                              << " " << 0 << 0;
    QTest::newRow("WO") << 15 << 5 << 75 << "WO"
                        << " WO" << 4 << 4;
    QTest::newRow("N") << 16 << 1 << 76 << "N"
                       << "  N" << 2 << 3;
    QTest::newRow("empty 80") << 16 << 5 << 80 << "xx"
                              << " " << 0 << 0;
}

void KanaCatalogueTest::cells()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, cell);
    QFETCH(QString, romaji);
    QFETCH(QString, label);
    QFETCH(int, hiraganaFrames);
    QFETCH(int, katakanaFrames);
    QCOMPARE(cellIndex(row, column), cell);
    QCOMPARE(rowOfCell(cell), row);
    QCOMPARE(columnOfCell(cell), column);
    // The fetched variable romaji hides the function of that name, so the call has to be
    // qualified.
    QCOMPARE(q(KanaCatalogue::romaji(cell)), romaji);
    QCOMPARE(q(pronunciationLabel(cell)), label);
    QCOMPARE(lastFrame(cell, Syllabary::Hiragana), hiraganaFrames);
    QCOMPARE(lastFrame(cell, Syllabary::Katakana), katakanaFrames);
    QCOMPARE(isEmpty(cell), romaji == "xx");
}

void KanaCatalogueTest::everyCellIsConsistent()
{
    // The gaps in rows 13, 15 and 16, listed by hand so the grid is not merely compared with
    // itself. The 80 cells less these 9 leave the 71 counted at the end.
    const QSet<int> emptyCells{62, 64, 72, 73, 74, 77, 78, 79, 80};
    QCOMPARE(q(gridLine(GridList::Harray, 0)), "Kana Letters");
    QCOMPARE(q(gridLine(GridList::Pronunc, 0)), "Pronunciation");
    QCOMPARE(q(gridLine(GridList::Hstroke, 0)), "Hiragana Strokes");
    QCOMPARE(q(gridLine(GridList::Kstroke, 0)), "Katakana Strokes");
    int syllables = 0;
    for (int cell = 1; cell <= kCells; ++cell) {
        const QString label = q(pronunciationLabel(cell));
        QCOMPARE(isEmpty(cell), emptyCells.contains(cell));
        if (isEmpty(cell)) {
            QCOMPARE(label, " ");
            QCOMPARE(lastFrame(cell, Syllabary::Hiragana), 0);
            QCOMPARE(lastFrame(cell, Syllabary::Katakana), 0);
            // The rules below hold for syllables only: a gap has frame number 0 and no kana, so it
            // would fail them.
            continue;
        }
        ++syllables;
        const QString r = q(KanaCatalogue::romaji(cell));
        QCOMPARE(QString(label).remove(' '), r);
        QCOMPARE(label.size(), (r == "I" || r == "O") ? 4 : 3);
        QVERIFY(label.endsWith(r) || label.endsWith(r + ' '));
        QVERIFY2(lastFrame(cell, Syllabary::Hiragana) >= 2, qPrintable(r));
        QVERIFY2(lastFrame(cell, Syllabary::Katakana) >= 2, qPrintable(r));
        // QString counts UTF-16 units, so this also demands the precomposed form of voiced kana: が
        // as か plus a separate sound mark would count as 2.
        QCOMPARE(q(kana(cell, Syllabary::Hiragana)).size(), 1);
        QCOMPARE(q(kana(cell, Syllabary::Katakana)).size(), 1);
    }
    QCOMPARE(syllables, kSyllables);
}

void KanaCatalogueTest::testListOrder()
{
    QStringList expected;
    // Rebuilds the order from the grid functions in two passes, base rows first, so a syllable
    // that is missing, doubled or misplaced in the test list shows up in the comparison below.
    for (bool voiced : {false, true})
        for (int cell = 1; cell <= kCells; ++cell)
            if (!isEmpty(cell) && isVoicedRow(rowOfCell(cell)) == voiced)
                expected << q(KanaCatalogue::romaji(cell));
    QStringList actual;
    for (int k = 1; k <= kSyllables; ++k) {
        actual << q(testRomaji(k));
        QCOMPARE(q(KanaCatalogue::romaji(cellOfListNumber(k))), actual.last());
        QCOMPARE(isBaseRow(rowOfCell(cellOfListNumber(k))), k <= kBaseSyllables);
    }
    QCOMPARE(actual, expected);
    QCOMPARE(actual.first(), "A");
    // The list here counts from 0: element 45 is list number 46, the last base syllable, and
    // element 46 is number 47, the first voiced one.
    QCOMPARE(actual.at(45), "N");
    QCOMPARE(actual.at(46), "GA");
    QCOMPARE(actual.last(), "PO");
    QList<int> base;
    for (int row = 1; row <= kRows; ++row)
        if (isBaseRow(row))
            base << row;
    QCOMPARE(base, (QList<int>{1, 2, 4, 6, 8, 9, 12, 13, 14, 15, 16}));
}

void KanaCatalogueTest::drawingFramesMatchGridExceptWa()
{
    // Counting the differences matters because the checks inside the loop run only where the two
    // numbers differ. Without the final count of 1, the test would also pass if the exception for
    // WA disappeared.
    int differences = 0;
    for (int k = 1; k <= kSyllables; ++k) {
        for (Syllabary s : {Syllabary::Hiragana, Syllabary::Katakana}) {
            const int grid = lastFrame(cellOfListNumber(k), s);
            if (drawingFrame(k, s) != grid) {
                ++differences;
                QCOMPARE(k, 44);
                QVERIFY(s == Syllabary::Katakana);
                QCOMPARE(drawingFrame(k, s), 2);
                QCOMPARE(grid, 3);
            }
        }
    }
    QCOMPARE(differences, 1);
}

void KanaCatalogueTest::linesPastTheEndAreEmpty_data()
{
    QTest::addColumn<QString>("text");
    // Lines count from 0, so 70 is the last of the 71 test lines and 71 the first one past them.
    // The grid lists also have a title line, which makes 81 their first line past the end.
    QTest::newRow("test list line 70") << q(testLine(TestList::Romaji, 70));
    QTest::newRow("test list line 71") << q(testLine(TestList::Romaji, 71));
    QTest::newRow("draw hstroke line 71") << q(testLine(TestList::DrawHstroke, 71));
    QTest::newRow("draw kstroke line 71") << q(testLine(TestList::DrawKstroke, 71));
    QTest::newRow("harray line 81") << q(gridLine(GridList::Harray, 81));
    QTest::newRow("pronunc line -1") << q(gridLine(GridList::Pronunc, -1));
    QTest::newRow("yoo-on 34") << q(yooOnName(34));
}

void KanaCatalogueTest::linesPastTheEndAreEmpty()
{
    QFETCH(QString, text);
    // The row is recognised by its tag, so this text must match the one in the data function
    // exactly; otherwise "PO" would be expected to be empty.
    if (QByteArray(QTest::currentDataTag()) == "test list line 70")
        QCOMPARE(text, "PO"); // the last line is still there
    else
        QVERIFY(text.isEmpty());
}

void KanaCatalogueTest::yooOn()
{
    QCOMPARE(q(yooOnName(1)), "KYA");
    QCOMPARE(q(yooOnName(25)), "JA");
    QCOMPARE(q(yooOnPictureName(25)), "XJYA");
    QCOMPARE(q(yooOnPictureName(27)), "XJYO");
    QCOMPARE(q(yooOnName(33)), "PYO");
    QCOMPARE(q(yooOnPictureName(7)), "XCHA");
    for (int p = 1; p <= kYooOnCount; ++p) {
        QCOMPARE(q(yooOnKana(p)).size(), 2);
        // Positions 25 to 27 are JA, JU and JO, whose pictures are XJYA, XJYU and XJYO and so do
        // not follow the "X" + name rule.
        if (p < 25 || p > 27)
            QCOMPARE(q(yooOnPictureName(p)), "X" + q(yooOnName(p)));
    }
}

void KanaCatalogueTest::typedAndIndexFormsAgree()
{
    for (int index = 1; index <= kCells; ++index) {
        const GridCell cell = GridCell::fromIndex(index);
        QVERIFY(cell.isValid());
        // The round trip shows that each index has one cell: 75 gives row 74 / 5 + 1 = 15 and
        // column 74 % 5 + 1 = 5, and 15 × 5 − 5 + 5 is 75 again.
        QCOMPARE(cell.index(), index);
        QCOMPARE(cell, (GridCell{rowOfCell(index), columnOfCell(index)}));
        QCOMPARE(romaji(cell), romaji(index));
        QCOMPARE(lastFrame(cell, Syllabary::Katakana), lastFrame(index, Syllabary::Katakana));
    }
    for (int k = 1; k <= kSyllables; ++k) {
        const ListNumber number{k};
        QCOMPARE(cellOf(number).index(), cellOfListNumber(k));
        QCOMPARE(romaji(cellOf(number)), testRomaji(number));
        QCOMPARE(number.isBase(), isBaseRow(cellOf(number).row));
    }
}

void KanaCatalogueTest::outsideTheListsIsNothing()
{
    // Row and column have to be checked separately, not just the index: {1, 6} has index 6, which
    // is the valid cell of KA. Index 0 becomes {1, 0} and 81 becomes {17, 1}, both invalid.
    for (GridCell cell : {GridCell{0, 1}, GridCell{17, 1}, GridCell{1, 0}, GridCell{1, 6},
                          GridCell::fromIndex(0), GridCell::fromIndex(81)}) {
        QVERIFY(!cell.isValid());
        QVERIFY(isEmpty(cell));
        QCOMPARE(lastFrame(cell, Syllabary::Hiragana), 0);
        QVERIFY(kana(cell, Syllabary::Hiragana).empty());
    }
    for (int k : {0, 72, -1}) {
        QVERIFY(!ListNumber{k}.isValid());
        QVERIFY(!cellOf(ListNumber{k}).isValid());
        QCOMPARE(cellOfListNumber(k), 0);
        QVERIFY(testRomaji(ListNumber{k}).empty());
    }
    for (int p : {0, 34})
        QVERIFY(yooOnPictureName(YooOnPosition{p}).empty());
}

QTEST_APPLESS_MAIN(KanaCatalogueTest)
#include "kana_catalogue_test.moc"
