/*
 * Checks the recognition grid over many seeded rounds: what a fill places, how the questions are
 * ordered and how lookups treat case and limits. filled builds a grid and checks the callback on
 * the way, and listNumber turns a romaji back into its list number, so that belonging to a pool
 * becomes a simple range check. Sets are used to show that nothing occurs twice.
 */
#include "catalogue/kana_catalogue.h"
#include "platform/random/random_numbers.h"
#include "quiz/recognition/answer_grid.h"

#include <QSet>
#include <QTest>

namespace {
// The list number of a romaji in the test list; 0 when it is not there.
int listNumber(std::string_view romaji)
{
    for (int k = 1; k <= KanaCatalogue::kSyllables; ++k)
        if (KanaCatalogue::testRomaji(k) == romaji)
            return k;
    // List numbers start at 1, so 0 fails the range check in the fill test if a cell holds a
    // romaji outside the list.
    return 0;
}

// Gives a grid filled from the caller's generator, which moves on with each call, so successive
// grids differ. placedOrder, when given, collects the cell numbers in the order fill reports them.
AnswerGrid filled(int poolSize, RandomNumbers &random, QList<int> *placedOrder = nullptr)
{
    AnswerGrid grid;
    grid.fill(poolSize, random, [&](int cell, std::string_view romaji) {
        if (placedOrder)
            *placedOrder << cell;
        // Reading the cell inside the callback shows that the syllable is already stored when
        // placed is called. A failure here leaves only the lambda, so the fill still runs to its
        // end, but the test is marked as failed.
        QCOMPARE(grid.cellKana(cell), romaji);
    });
    return grid;
}
} // namespace

class AnswerGridTest : public QObject
{
    Q_OBJECT

private slots:
    void everyFillHolds25DifferentKanaOfThePool_data();
    void everyFillHolds25DifferentKanaOfThePool();
    void drawsAreUniformOverThePool();
    void questionOrderIsAPermutationOfTheCells();
    void sameSeedSameGridAndOrder();
    void lookupsAreExactAndBounded();
    void orderBeforeAnyFillIsEmpty();
    void promptText_data();
    void promptText();
};

void AnswerGridTest::everyFillHolds25DifferentKanaOfThePool_data()
{
    QTest::addColumn<int>("poolSize");
    QTest::newRow("base alphabet") << AnswerGrid::kBasePool;
    QTest::newRow("full alphabet") << AnswerGrid::kFullPool;
}

// 1,000 fills: 25 different syllables each, all from the pool; the base
// alphabet never shows a voiced kana, the full alphabet does.
void AnswerGridTest::everyFillHolds25DifferentKanaOfThePool()
{
    QFETCH(int, poolSize);
    RandomNumbers random([] { return 2024u; });
    int voicedSeen = 0;
    for (int fill = 0; fill < 1000; ++fill) {
        QList<int> placed;
        const AnswerGrid grid = filled(poolSize, random, &placed);
        // The callback must come once for each cell, in rising order.
        QCOMPARE(placed, (QList<int>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                     14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}));
        QSet<int> numbers;
        for (int cell = 1; cell <= AnswerGrid::kCells; ++cell) {
            const int number = listNumber(grid.cellKana(cell));
            QVERIFY(number >= 1 && number <= poolSize);
            numbers.insert(number);
            if (number > AnswerGrid::kBasePool)
                ++voicedSeen;
        }
        QCOMPARE(numbers.size(), AnswerGrid::kCells);
    }
    // Of the 71 syllables, 25 lie past number 46, so about 25/71 of the 25,000 cells should be
    // voiced. In whole numbers 625,000 / 71 gives 8,802, and nine tenths of that is 7,921, the
    // count to be passed.
    if (poolSize == AnswerGrid::kBasePool)
        QCOMPARE(voicedSeen, 0);
    else
        QVERIFY(voicedSeen > 1000 * 25 * 25 / 71 * 9 / 10);
}

// Each syllable of the pool lands on the grid about 25 times in every pool-size fills.
void AnswerGridTest::drawsAreUniformOverThePool()
{
    RandomNumbers random([] { return 99u; });
    // One slot more than the pool lets list numbers serve as indexes; slot 0 would take a romaji
    // not found in the list.
    QList<int> seen(AnswerGrid::kFullPool + 1, 0);
    constexpr int fills = 2000;
    for (int fill = 0; fill < fills; ++fill) {
        const AnswerGrid grid = filled(AnswerGrid::kFullPool, random);
        for (int cell = 1; cell <= AnswerGrid::kCells; ++cell)
            ++seen[listNumber(grid.cellKana(cell))];
    }
    // 50,000 cells over 71 syllables make about 704 each. The 15 % margin is about 106, so counts
    // from 599 to 809 pass.
    const double expected = fills * 25.0 / 71;
    for (int number = 1; number <= AnswerGrid::kFullPool; ++number)
        QVERIFY2(std::abs(seen[number] - expected) < expected * 0.15,
                 qPrintable(QStringLiteral("list number %1: %2").arg(number).arg(seen[number])));
}

void AnswerGridTest::questionOrderIsAPermutationOfTheCells()
{
    RandomNumbers random([] { return 5u; });
    QList<int> firstAskedCell(AnswerGrid::kCells + 1, 0);
    for (int round = 0; round < 1000; ++round) {
        AnswerGrid grid = filled(AnswerGrid::kBasePool, random);
        grid.drawQuestionOrder(random);
        QSet<int> cells;
        for (int j = 1; j <= AnswerGrid::kCells; ++j) {
            // Going back from syllable to cell gives 0 for a question that is not on the grid,
            // which the next line refuses.
            const int cell = grid.cellOf(grid.question(j));
            QVERIFY(cell >= 1);
            cells.insert(cell);
        }
        // 25 questions that reach 25 different cells leave no cell out and ask none twice.
        QCOMPARE(cells.size(), AnswerGrid::kCells);
        // Over 1,000 rounds each cell should come first about 1,000 / 25 = 40 times; the limits
        // below let 16 to 74 pass.
        ++firstAskedCell[grid.cellOf(grid.question(1))];
    }
    // The first question is drawn independently of the cell positions.
    for (int cell = 1; cell <= AnswerGrid::kCells; ++cell)
        QVERIFY2(firstAskedCell[cell] > 15 && firstAskedCell[cell] < 75,
                 qPrintable(QString::number(firstAskedCell[cell])));
}

void AnswerGridTest::sameSeedSameGridAndOrder()
{
    RandomNumbers a([] { return 31u; });
    RandomNumbers b([] { return 31u; });
    // Each grid takes its fill and then its order from its own generator, in the same sequence.
    // With one shared generator the second grid would get later numbers and differ.
    AnswerGrid first = filled(AnswerGrid::kFullPool, a);
    AnswerGrid second = filled(AnswerGrid::kFullPool, b);
    first.drawQuestionOrder(a);
    second.drawQuestionOrder(b);
    for (int k = 1; k <= AnswerGrid::kCells; ++k) {
        QCOMPARE(first.cellKana(k), second.cellKana(k));
        QCOMPARE(first.question(k), second.question(k));
    }
}

void AnswerGridTest::lookupsAreExactAndBounded()
{
    RandomNumbers random([] { return 3u; });
    AnswerGrid grid = filled(AnswerGrid::kBasePool, random);
    grid.drawQuestionOrder(random);
    const std::string_view third = grid.cellKana(3);
    // The syllable is on cell 3 alone, so a search up to 2 misses it and one up to 3 finds it: the
    // limit is included.
    QVERIFY(!grid.cellHasKana(third, 2));
    QVERIFY(grid.cellHasKana(third, 3));
    QVERIFY(grid.cellHasKana(third, 25));
    // Made from a syllable that is on the grid, so only the case of its letters can make the
    // lookups fail.
    const std::string lower =
        QString::fromLatin1(third.data(), qsizetype(third.size())).toLower().toStdString();
    QVERIFY(!grid.cellHasKana(lower, 25));
    QCOMPARE(grid.cellOf(lower), 0);
    QCOMPARE(grid.cellOf(third), 3);
    QCOMPARE(grid.cellOf({}), 0);

    const std::string_view fifth = grid.question(5);
    QVERIFY(!grid.orderHasKana(fifth, 4));
    QVERIFY(grid.orderHasKana(fifth, 5));
    // 0 and 26 lie just outside the cells 1 … 25 and must give an empty view, not a read past the
    // array or of the unused slot.
    QVERIFY(grid.cellKana(0).empty());
    QVERIFY(grid.cellKana(26).empty());
    QVERIFY(grid.question(26).empty());
}

void AnswerGridTest::orderBeforeAnyFillIsEmpty()
{
    RandomNumbers random([] { return 3u; });
    AnswerGrid grid;
    // Coming back at all is part of the check, as the draw loop could not end on empty cells.
    grid.drawQuestionOrder(random);
    for (int j = 1; j <= AnswerGrid::kCells; ++j)
        QVERIFY(grid.question(j).empty());
}

void AnswerGridTest::promptText_data()
{
    QTest::addColumn<QString>("romaji");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("one letter") << "A"
                                << "  A";
    QTest::newRow("N") << "N"
                       << "  N";
    QTest::newRow("two letters") << "KA"
                                 << " KA";
    QTest::newRow("three letters") << "TSU"
                                   << "TSU";
    QTest::newRow("SHI") << "SHI"
                         << "SHI";
}

void AnswerGridTest::promptText()
{
    QFETCH(QString, romaji);
    QFETCH(QString, prompt);
    // The leading :: picks the free function; inside this class the plain name means the test
    // method.
    QCOMPARE(::promptText(romaji.toStdString()), prompt);
}

// Nothing tested here needs an application object, so this main function creates none.
QTEST_APPLESS_MAIN(AnswerGridTest)
#include "answer_grid_test.moc"
