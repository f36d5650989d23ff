/*
 * Checks RandomNumbers with fixed or counting seed sources, so its draws are the same from run to
 * run.
 */
#include "platform/random/random_numbers.h"

#include <QTest>

class RandomNumbersTest : public QObject
{
    Q_OBJECT

private slots:
    void sameSeedSameDraws();
    void reseedTakesTheNextSeed();
    void drawsStayInRangeAndCoverIt();
};

namespace {
QList<int> draws(RandomNumbers &random, int count, int n)
{
    QList<int> result;
    for (int i = 0; i < count; ++i)
        result << random.below(n);
    return result;
}
} // namespace

void RandomNumbersTest::sameSeedSameDraws()
{
    RandomNumbers a([] { return 42u; });
    RandomNumbers b([] { return 42u; });
    QCOMPARE(draws(a, 50, 71), draws(b, 50, 71));
    // Now a restarts from 42 and b from 43, so their next 50 draws must differ.
    a.reseed();
    b.setSeedSource([] { return 43u; });
    QVERIFY(draws(a, 50, 71) != draws(b, 50, 71));
}

void RandomNumbersTest::reseedTakesTheNextSeed()
{
    quint32 next = 1;
    // The lambda holds next by reference: construction takes seed 1 and the first reseed 2.
    // Setting next back to 1 below makes the first sequence return.
    RandomNumbers random([&next] { return next++; });
    const QList<int> first = draws(random, 20, 25);
    random.reseed();
    const QList<int> second = draws(random, 20, 25);
    QVERIFY(first != second);
    next = 1;
    random.reseed();
    QCOMPARE(draws(random, 20, 25), first);
}

void RandomNumbersTest::drawsStayInRangeAndCoverIt()
{
    RandomNumbers random([] { return 7u; });
    QList<int> seen(46, 0);
    for (int i = 0; i < 46 * 200; ++i) {
        const int r = random.below(46);
        QVERIFY(r >= 0 && r < 46);
        ++seen[r];
    }
    // 9200 draws over 46 values average 200 each; the bounds allow for chance, and the fixed seed
    // keeps the counts repeatable.
    for (int count : seen)
        QVERIFY2(count > 120 && count < 290, qPrintable(QString::number(count)));
    // With no choice to make, the result is 0, also for n = 0.
    QCOMPARE(random.below(1), 0);
    QCOMPARE(random.below(0), 0);
}

QTEST_APPLESS_MAIN(RandomNumbersTest)
#include "random_numbers_test.moc"
