/*
 * Checks the weighted draw by repeating it many times and counting how often each kana turns up.
 * Kana never asked or answered badly must come up well above the uniform share and known ones
 * below it, while an empty record must give an even spread. Further tests cover repeatability and
 * the limits of the input. The generators have constant seeds, so a failing run can be repeated
 * exactly.
 */
#include "progress/testing/progress_test_records.h"
#include "progress/weak_kana.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

namespace {

constexpr int kFills = 1000;

using Record = TestRecords::WeakRecord;

Record weakRecord()
{
    return TestRecords::weakRecord(TestKind::Recognition);
}

// How many of fills each kana appears in.
QHash<QString, int> tally(const ProgressHistory &history, const QStringList &candidates, int count,
                          quint32 seed, bool *allDistinct)
{
    QRandomGenerator generator(seed);
    // Holding the generator by reference lets each fill go on in its sequence; a copy taken per
    // fill would make every fill the same.
    const WeakKana::UniformSource random = [&generator] { return generator.generateDouble(); };
    QHash<QString, int> seen;
    *allDistinct = true;
    for (int fill = 0; fill < kFills; ++fill) {
        const QStringList kana = WeakKana::pick(history, TestKind::Recognition, Syllabary::Hiragana,
                                                candidates, count, random);
        QSet<QString> distinct(kana.cbegin(), kana.cend());
        // subtract() changes the set itself, so the size checks must come first. What it leaves
        // are kana that were not candidates, and there must be none.
        if (kana.size() != count || distinct.size() != count ||
            !distinct.subtract(QSet<QString>(candidates.cbegin(), candidates.cend())).isEmpty())
            *allDistinct = false;
        for (const QString &k : kana)
            ++seen[k];
    }
    return seen;
}

} // namespace

class WeakKanaTest : public QObject
{
    Q_OBJECT

private slots:
    void weakAndNeverAskedComeUpFarMoreOften_data();
    void weakAndNeverAskedComeUpFarMoreOften();
    void freshRecordDrawsUniformly();
    void samePicksForSameRandomNumbers();
    void edges();
};

void WeakKanaTest::weakAndNeverAskedComeUpFarMoreOften_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("recognition grid, 25") << 25;
    QTest::newRow("drawing test, 10") << 10;
    QTest::newRow("drawing test, 5") << 5;
}

void WeakKanaTest::weakAndNeverAskedComeUpFarMoreOften()
{
    QFETCH(int, count);
    const Record r = weakRecord();
    const auto weights =
        WeakKana::weights(r.history, TestKind::Recognition, Syllabary::Hiragana, r.all);
    // The two ends of the scale are compared exactly: 12 for a kana without answers and 1 for one
    // known well and read quickly. The kana at index 5 must come close to the top without reaching
    // it.
    QCOMPARE(weights.first(), WeakKana::kNeverAskedWeight);
    QCOMPARE(weights.last(), 1.0);
    QVERIFY(weights.at(5) > 8 && weights.at(5) < WeakKana::kNeverAskedWeight);

    bool allDistinct = false;
    const QHash<QString, int> seen = tally(r.history, r.all, count, 20260301, &allDistinct);
    QVERIFY(allDistinct);

    // A uniform draw would show every kana in count / 46 of the fills.
    const double uniform = kFills * double(count) / r.all.size();
    const double neverAsked = TestRecords::meanOf(seen, r.neverAsked);
    const double weak = TestRecords::meanOf(seen, r.weak);
    const double known = TestRecords::meanOf(seen, r.known);
    qInfo("in %d fills of %d: never asked %.0f, weak %.0f, known %.0f, uniform %.0f", kFills, count,
          neverAsked, weak, known, uniform);
    // A kana appears at most once in a fill, so no mean can pass 1000. For 25 of 46 the uniform
    // share is about 543, and 1.5 times that is 815. The second bound is for larger counts, where
    // 1.5 times the share would near or pass 1000.
    QVERIFY(neverAsked > 1.5 * uniform || neverAsked > 0.95 * kFills);
    QVERIFY(weak > 1.5 * uniform || weak > 0.9 * kFills);
    QVERIFY(neverAsked > weak);
    QVERIFY(known < 0.7 * uniform);
    QVERIFY(neverAsked > 2.5 * known);
    QVERIFY(weak > 2.5 * known);
    // Every kana can still come up.
    for (const QString &k : r.all)
        QVERIFY2(seen.value(k) > 0, qPrintable(k));
}

void WeakKanaTest::freshRecordDrawsUniformly()
{
    const QStringList all = ProgressNames::testList(71);
    bool allDistinct = false;
    // With no answers every kana has the same weight, so the draw is uniform. Each is expected in
    // about 352 of the 1000 fills, and counts from 265 to 440 pass.
    const QHash<QString, int> seen = tally(ProgressHistory(), all, 25, 7, &allDistinct);
    QVERIFY(allDistinct);
    const double uniform = kFills * 25.0 / 71;
    for (const QString &k : all)
        QVERIFY2(seen.value(k) > 0.75 * uniform && seen.value(k) < 1.25 * uniform,
                 qPrintable(QStringLiteral("%1: %2").arg(k).arg(seen.value(k))));
}

void WeakKanaTest::samePicksForSameRandomNumbers()
{
    const Record r = weakRecord();
    // Two generators with one seed give both draws the same numbers; a single shared one would
    // give the second draw later numbers.
    QRandomGenerator first(42), second(42);
    const QStringList a = WeakKana::pick(r.history, TestKind::Recognition, Syllabary::Hiragana,
                                         r.all, 25, [&] { return first.generateDouble(); });
    const QStringList b = WeakKana::pick(r.history, TestKind::Recognition, Syllabary::Hiragana,
                                         r.all, 25, [&] { return second.generateDouble(); });
    QCOMPARE(a, b);
    // The record of the other syllabary or the other test does not steer the draw.
    QRandomGenerator third(42);
    const QStringList c = WeakKana::pick(r.history, TestKind::Drawing, Syllabary::Hiragana, r.all,
                                         25, [&] { return third.generateDouble(); });
    // The third draw reads the recognition record as the drawing test, this one an empty history.
    // With equal seeds they match when the weights are the same in both.
    QRandomGenerator fourth(42);
    const QStringList d = WeakKana::pick(ProgressHistory(), TestKind::Drawing, Syllabary::Hiragana,
                                         r.all, 25, [&] { return fourth.generateDouble(); });
    QCOMPARE(c, d);
}

void WeakKanaTest::edges()
{
    const Record r = weakRecord();
    const auto pick = [&](const QStringList &candidates, int count, double value) {
        // A constant in place of a generator fixes which part of the total weight is hit.
        return WeakKana::pick(r.history, TestKind::Recognition, Syllabary::Hiragana, candidates,
                              count, [value] { return value; });
    };
    // A random number at the top of its range still draws a candidate.
    QCOMPARE(pick({"KA", "SA"}, 1, 0.9999999999999999), QStringList{"SA"});
    // The target is 0 here, and the first weight is above 0, so the first candidate is taken.
    QCOMPARE(pick({"KA", "SA"}, 1, 0.0), QStringList{"KA"});
    // Asking for more than there are gives each once; repeats count once.
    QStringList all = pick({"KA", "SA", "KA", "TA"}, 10, 0.5);
    // The order of the draw depends on the weights, so only the contents are compared.
    all.sort();
    QCOMPARE(all, QStringList({"KA", "SA", "TA"}));
    QVERIFY(pick({"KA", "SA"}, 0, 0.5).isEmpty());
    QVERIFY(pick({}, 5, 0.5).isEmpty());
}

QTEST_GUILESS_MAIN(WeakKanaTest)
#include "weak_kana_test.moc"
