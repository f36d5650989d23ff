// The memory model over the record, in virtual time: each card's schedule as
// its answers are replayed, ratings from answers, what is due, and the order
// "Practise Weak Kana" takes the kana in. Stabilities and intervals are the
// reference implementation's (ts-fsrs 6.0.1) for the same reviews.
#include "progress/review_cards.h"
#include "progress/review_order.h"
#include "progress/review_rating.h"
#include "progress/testing/dated_records.h"

#include <QTest>

using FsrsModel::Rating;

Q_DECLARE_METATYPE(Rating)

class ReviewCardsTest : public QObject
{
    Q_OBJECT

private slots:
    void schedule_data();
    void schedule();
    void neverAskedIsNew();
    void dueFromTheDayItFallsDue();
    void daysAreTheLearnersDays();
    void rating_data();
    void rating();
    void slowAgainstTheLearnersOwnTimes_data();
    void slowAgainstTheLearnersOwnTimes();
    void dueOrder();
    void newKanaCap_data();
    void newKanaCap();
    void forecast();
};

namespace {

// The last answer's day, later that evening.
QDateTime eveningOfLastAnswer(const ProgressHistory &history)
{
    return QDateTime(history.answers.last().answeredAt.date(), QTime(23, 0), Qt::UTC);
}

ProgressHistory firstAnswers(const ProgressHistory &history, qsizetype n)
{
    ProgressHistory part = history;
    part.answers = history.answers.mid(0, n);
    return part;
}

} // namespace

void ReviewCardsTest::schedule_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<TestKind>("test");
    QTest::addColumn<QList<double>>("stability");
    QTest::addColumn<QList<int>>("interval");

    QTest::newRow("right on days 0, 1, 3 and 10: longer each time")
        << "0:KA:right 1:KA:right 3:KA:right 10:KA:right" << TestKind::Recognition
        << QList<double>{2.3065, 7.31530068, 16.12727185, 41.52021081} << QList<int>{3, 7, 16, 42};
    QTest::newRow("a lapse shortens the interval")
        << "0:KA:right 3:KA:right 13:KA:wrong" << TestKind::Recognition
        << QList<double>{2.3065, 13.82690327, 1.66614073} << QList<int>{3, 14, 2};
    QTest::newRow("a time-out is a lapse")
        << "0:KA:right 3:KA:right 13:KA:timeout" << TestKind::Recognition
        << QList<double>{2.3065, 13.82690327, 1.66614073} << QList<int>{3, 14, 2};
    QTest::newRow("same-day repeats: the short-term rule")
        << "0:KA:right@09:00 0:KA:wrong@10:00 0:KA:right@11:00 0:KA:right@12:00"
        << TestKind::Recognition << QList<double>{2.3065, 0.77508398, 0.8281648, 0.88103231}
        << QList<int>{3, 1, 3, 3};
    QTest::newRow("same-day drawings: a pass with notes keeps the stability")
        << "0:KA:fail@09:00 0:KA:pass@10:00 0:KA:notes@11:00" << TestKind::Drawing
        << QList<double>{0.212, 0.24668919, 0.24668919} << QList<int>{1, 3, 2};
    QTest::newRow("a drawing only shown is no review")
        << "0:KA:pass 2:KA:shown 5:KA:pass" << TestKind::Drawing
        << QList<double>{2.3065, 2.3065, 18.1678499} << QList<int>{3, 3, 18};
}

// After each answer, the card's stability and interval; every other card new.
void ReviewCardsTest::schedule()
{
    QFETCH(QString, record);
    QFETCH(TestKind, test);
    QFETCH(QList<double>, stability);
    QFETCH(QList<int>, interval);

    const ProgressHistory history = DatedRecords::make(record);
    QCOMPARE(history.answers.size(), stability.size());
    for (qsizetype n = 1; n <= history.answers.size(); ++n) {
        const ProgressHistory part = firstAnswers(history, n);
        const ReviewCards cards(part, eveningOfLastAnswer(part));
        const ReviewCard *ka = cards.card(QStringLiteral("KA"), test, Syllabary::Hiragana);
        QVERIFY(ka);
        QVERIFY2(qAbs(ka->schedule.memory().stability / stability.at(n - 1) - 1) < 1e-6,
                 qPrintable(QStringLiteral("answer %1: stability %2")
                                .arg(n)
                                .arg(ka->schedule.memory().stability, 0, 'f', 8)));
        QCOMPARE(ka->schedule.intervalDays(), interval.at(n - 1));
        int reviewed = 0;
        for (const ReviewCard &card : cards.all())
            reviewed += card.isNew() ? 0 : 1;
        QCOMPARE(reviewed, 1);
    }
}

void ReviewCardsTest::neverAskedIsNew()
{
    const ReviewCards none({}, DatedRecords::at(0));
    QCOMPARE(none.all().size(), 284);
    for (const ReviewCard &card : none.all()) {
        QVERIFY(card.isNew());
        QVERIFY(!card.isDue);
        QVERIFY(card.due.isNull());
        QCOMPARE(card.recall, 0.0);
    }

    // KA read once: its hiragana reading card alone is reviewed.
    const ReviewCards one(DatedRecords::make("0:KA:right"), DatedRecords::at(0));
    QVERIFY(!one.card("KA", TestKind::Recognition, Syllabary::Hiragana)->isNew());
    QVERIFY(one.card("KA", TestKind::Drawing, Syllabary::Hiragana)->isNew());
    QVERIFY(one.card("KA", TestKind::Recognition, Syllabary::Katakana)->isNew());
    QVERIFY(one.card("KI", TestKind::Recognition, Syllabary::Hiragana)->isNew());
    QVERIFY(!one.card("XX", TestKind::Recognition, Syllabary::Hiragana));
    // Unknown romaji in the record change nothing.
    const ReviewCards unknown(DatedRecords::make("0:XX:right 0:QQ:pass"), DatedRecords::at(0));
    for (const ReviewCard &card : unknown.all())
        QVERIFY(card.isNew());
}

// Read right on day 0 (interval 3): not due on day 2, due on day 3 from its
// first minute, still due after; its recall falls day by day.
void ReviewCardsTest::dueFromTheDayItFallsDue()
{
    const ProgressHistory history = DatedRecords::make("0:KA:right");
    double lastRecall = 1.0;
    for (int day = 0; day <= 6; ++day) {
        const ReviewCards cards(history, DatedRecords::at(day, QTime(0, 0)));
        const ReviewCard *ka = cards.card("KA", TestKind::Recognition, Syllabary::Hiragana);
        QCOMPARE(ka->due, DatedRecords::at(3).date());
        QCOMPARE(ka->isDue, day >= 3);
        QCOMPARE(cards.dueCount(TestKind::Recognition, Syllabary::Hiragana), day >= 3 ? 1 : 0);
        QVERIFY(ka->recall <= lastRecall);
        lastRecall = ka->recall;
    }
    // At its interval, recall is the desired retention, 0.9.
    const ReviewCards atDue(history, DatedRecords::at(0, QTime(9, 0)).addDays(3));
    QVERIFY(qAbs(atDue.card("KA", TestKind::Recognition, Syllabary::Hiragana)->recall -
                 FsrsModel::retrievability(3.0, 2.3065)) < 1e-12);
}

// 23:30 and 00:30 UTC are two days in UTC, one in Tokyo (08:30 and 09:30):
// the second answer is a same-day repeat only there.
void ReviewCardsTest::daysAreTheLearnersDays()
{
    const ProgressHistory history = DatedRecords::make("0:KA:right@23:30 1:KA:right@00:30");
    const QDateTime nowUtc = DatedRecords::at(1);
    const ReviewCards utc(history, nowUtc);
    const ReviewCards tokyo(history, nowUtc.toOffsetFromUtc(9 * 3600));
    QCOMPARE(utc.card("KA", TestKind::Recognition, Syllabary::Hiragana)->schedule.intervalDays(),
             7);
    const ReviewCard *ka = tokyo.card("KA", TestKind::Recognition, Syllabary::Hiragana);
    QCOMPARE(ka->schedule.memory().stability, 2.3065);
    QCOMPARE(ka->schedule.intervalDays(), 3);
    QCOMPARE(ka->due, QDate(2026, 3, 6));
    QCOMPARE(tokyo.today(), QDate(2026, 3, 3));
}

void ReviewCardsTest::rating_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("rating"); // 0: none

    QTest::newRow("read wrong") << "0:KA:wrong" << int(Rating::Again);
    QTest::newRow("time ran out") << "0:KA:timeout" << int(Rating::Again);
    QTest::newRow("read right") << "0:KA:right" << int(Rating::Good);
    QTest::newRow("read right slowly, no times yet") << "0:KA:slow" << int(Rating::Good);
    QTest::newRow("stroke check: fail") << "0:KA:fail" << int(Rating::Again);
    QTest::newRow("stroke check: pass with notes") << "0:KA:notes" << int(Rating::Hard);
    QTest::newRow("stroke check: pass") << "0:KA:pass" << int(Rating::Good);
    QTest::newRow("drawing only shown") << "0:KA:shown" << 0;
}

void ReviewCardsTest::rating()
{
    QFETCH(QString, answer);
    QFETCH(int, rating);
    const AnswerRecord a = DatedRecords::make(answer).answers.first();
    const std::optional<Rating> got =
        a.test == TestKind::Recognition ? ReviewRating::reading(a, {}) : ReviewRating::writing(a);
    QCOMPARE(got ? int(*got) : 0, rating);
}

void ReviewCardsTest::slowAgainstTheLearnersOwnTimes_data()
{
    QTest::addColumn<QList<int>>("earlierRightMs");
    QTest::addColumn<int>("ms");
    QTest::addColumn<bool>("slow");

    const QList<int> ten(10, 1000);
    QTest::newRow("over twice the median of 10") << ten << 2001 << true;
    QTest::newRow("twice the median exactly") << ten << 2000 << false;
    QTest::newRow("only 9 earlier times") << QList<int>(9, 1000) << 5000 << false;
    // The median, not the mean: one very slow answer does not move it.
    QTest::newRow("median, not mean") << QList<int>(9, 1000) + QList<int>{60000} << 2500 << true;
    // Only the latest 50 count: 50 fast answers after 50 slow ones.
    QTest::newRow("the latest 50") << QList<int>(50, 4000) + QList<int>(50, 1000) << 2500 << true;
    QTest::newRow("a slower learner") << QList<int>(20, 3000) << 5000 << false;
}

void ReviewCardsTest::slowAgainstTheLearnersOwnTimes()
{
    QFETCH(QList<int>, earlierRightMs);
    QFETCH(int, ms);
    QFETCH(bool, slow);
    ReviewRating::ReadingTimes times;
    for (int earlier : earlierRightMs)
        times.addRight(earlier);
    QCOMPARE(times.isSlow(ms), slow);

    AnswerRecord right;
    right.right = true;
    right.clicked = QStringLiteral("KA");
    right.ms = ms;
    QCOMPARE(ReviewRating::reading(right, times), slow ? Rating::Hard : Rating::Good);
}

// A record of 25 kana on day 5: 5 due, 5 never asked, 15 known (read right on
// days 0 and 3, not due before day 13). The due come first, the least
// likely recalled first (the two missed, then the three read right, oldest
// first), then the new in the test list's order, then the known.
void ReviewCardsTest::dueOrder()
{
    const QStringList list = ProgressNames::testList(25);
    const QStringList due = list.mid(0, 5);
    const QStringList fresh = list.mid(5, 5);
    const QStringList known = list.mid(10, 15);
    const QString record =
        QStringList{QStringLiteral("0:%1:right 1:%2:right 2:%3:right 2:%4:wrong 3:%5:wrong")
                        .arg(due[0], due[1], due[2], due[3], due[4]),
                    DatedRecords::each(known, "0:%1:right"),
                    DatedRecords::each(known, "3:%1:right")}
            .join(u' ');
    const ReviewCards cards(DatedRecords::make(record), DatedRecords::at(5));
    QCOMPARE(cards.dueCount(TestKind::Recognition, Syllabary::Hiragana), 5);

    QStringList shuffled = list;
    std::reverse(shuffled.begin(), shuffled.end());
    shuffled.swapItemsAt(3, 17);
    const QStringList order =
        ReviewOrder::order(cards, TestKind::Recognition, Syllabary::Hiragana, shuffled);
    const QStringList expected =
        QStringList{due[3], due[4], due[0], due[1], due[2]} + fresh + known;
    QCOMPARE(order, expected);
    // The drawing test's cards are all new: the test list's order.
    QCOMPARE(ReviewOrder::order(cards, TestKind::Drawing, Syllabary::Hiragana, shuffled), list);
}

void ReviewCardsTest::newKanaCap_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("newFirst"); // new kana before the known ones

    const QStringList first = ProgressNames::testList(71).mid(50, 13);
    QTest::newRow("none yet today: 10") << DatedRecords::each(first.mid(0, 3), "4:%1:right") << 10;
    QTest::newRow("4 first asked today: 6 more")
        << DatedRecords::each(first.mid(0, 3), "4:%1:right") + u' ' +
               DatedRecords::each(first.mid(3, 4), "5:%1:right")
        << 6;
    QTest::newRow("10 first asked today: none")
        << DatedRecords::each(first.mid(0, 3), "4:%1:right") + u' ' +
               DatedRecords::each(first.mid(3, 9), "5:%1:wrong") + u' ' +
               DatedRecords::each(first.mid(12, 1), "5:%1:right")
        << 0;
    QTest::newRow("asked again today, first asked before: not new today")
        << DatedRecords::each(first.mid(0, 3), "4:%1:right") + u' ' +
               DatedRecords::each(first.mid(0, 3), "5:%1:right")
        << 10;
    QTest::newRow("written today: reading's allowance untouched")
        << DatedRecords::each(first.mid(0, 3), "4:%1:right") + u' ' +
               DatedRecords::each(first.mid(3, 9), "5:%1:pass")
        << 10;
}

// The candidates: the first 20 kana, never read, and the kana of the record
// (read from day 4, none due on day 5).
// The new kana allowed come first, in the test list's order, then the kana
// read before, then the other new kana.
void ReviewCardsTest::newKanaCap()
{
    QFETCH(QString, record);
    QFETCH(int, newFirst);
    const ReviewCards cards(DatedRecords::make(record), DatedRecords::at(5));
    const QStringList fresh = ProgressNames::testList(20);
    QStringList read;
    for (const ReviewCard &card : cards.cards(TestKind::Recognition, Syllabary::Hiragana)) {
        if (!card.isNew())
            read << card.romaji;
    }
    QCOMPARE(cards.newToday(TestKind::Recognition, Syllabary::Hiragana),
             std::max(0, 10 - newFirst));
    const QStringList order =
        ReviewOrder::order(cards, TestKind::Recognition, Syllabary::Hiragana, read + fresh);
    QCOMPARE(order.size(), read.size() + fresh.size());
    QCOMPARE(order.mid(0, newFirst), fresh.mid(0, newFirst));
    QCOMPARE(QSet<QString>(order.begin() + newFirst, order.begin() + newFirst + read.size()),
             QSet<QString>(read.begin(), read.end()));
    QCOMPARE(order.mid(newFirst + read.size()), fresh.mid(newFirst));
}

// Read on day 0 (due on day 3), on day 1 (due on day 4) and missed on day 2
// (due on day 3); written on day 0 (due on day 3).
void ReviewCardsTest::forecast()
{
    const ProgressHistory history =
        DatedRecords::make("0:A:right 1:I:right 2:U:wrong 0:E:pass 10:O:right");
    const ReviewCards onDay2(firstAnswers(history, 4), DatedRecords::at(2));
    // Due on day 3: A (read on day 0) and U (missed on day 2); day 4: I.
    QCOMPARE(onDay2.forecast(TestKind::Recognition, Syllabary::Hiragana, 14),
             (QList<int>{0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(onDay2.forecast(TestKind::Drawing, Syllabary::Hiragana, 4), (QList<int>{0, 1, 0, 0}));
    QCOMPARE(onDay2.forecast(TestKind::Recognition, Syllabary::Katakana, 3), (QList<int>{0, 0, 0}));
    // On day 5 everything of before is overdue, counted as due today; O,
    // read on day 10, is not counted before its day.
    const ReviewCards onDay5(firstAnswers(history, 4), DatedRecords::at(5));
    QCOMPARE(onDay5.forecast(TestKind::Recognition, Syllabary::Hiragana, 2), (QList<int>{3, 0}));
    QCOMPARE(onDay5.dueCount(TestKind::Recognition, Syllabary::Hiragana), 3);
}

QTEST_GUILESS_MAIN(ReviewCardsTest)
#include "review_cards_test.moc"
