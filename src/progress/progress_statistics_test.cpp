/*
 * Checks the figures computed from a progress record against values worked out beforehand. Records
 * are written as short strings that TestRecords::make() turns into a history: KA>KO@1000 is KA
 * asked and KO clicked after 1000 ms, a dash in place of the click is a time-out, an equals sign
 * gives a drawing's verdict, and a bar starts a new session. The kana and median tests run once
 * for each row of their data functions; the others check a record step by step.
 */
#include "progress/progress_statistics.h"
#include "progress/testing/progress_test_records.h"

#include <QTest>

using namespace ProgressStatistics;

// Qt Test runs each private slot as a test, except those ending in _data, which it calls first to
// fill the table for the slot of the same name.
class ProgressStatisticsTest : public QObject
{
    Q_OBJECT

private slots:
    void kana_data();
    void kana();
    void confusionsMostFrequentFirst();
    void scoreOverTimePerSession();
    void median_data();
    void median();
};

// One kana's figures on hand-made records. -1 stands for "none".
void ProgressStatisticsTest::kana_data()
{
    // Each row must give its values in the order and types of these columns; kana() then fetches
    // them by column name.
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("kana");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("timeOuts");
    QTest::addColumn<int>("confused");
    QTest::addColumn<double>("mastery");
    QTest::addColumn<double>("medianMs");

    QTest::newRow("fresh") << ""
                           << "KA" << 0 << 0 << 0 << 0 << -1.0 << -1.0;
    // KA has no entry in the result here, so kana() compares a default KanaStats, whose mastery
    // and median are empty.
    QTest::newRow("another kana only") << "SA>SA@900"
                                       << "KA" << 0 << 0 << 0 << 0 << -1.0 << -1.0;
    QTest::newRow("all right") << "KA>KA@800 KA>KA@1000 KA>KA@900"
                               << "KA" << 3 << 3 << 0 << 0 << 1.0 << 900.0;
    // Wrong every time, and with another kana every time.
    QTest::newRow("all wrong") << "KA>KO@800 KA>KO@800 KA>KE@800"
                               << "KA" << 3 << 0 << 0 << 3 << 0.0 << 800.0;
    // Two wrong, then two right: the latest count most (0.5^(age/4) weights).
    QTest::newRow("mixed, improving") << "KA>KO@1000 KA>KO@1000 | KA>KA@1000 KA>KA@1000"
                                      << "KA" << 4 << 2 << 0 << 2 << 0.585786437626905 << 1000.0;
    // The same answers with the two sessions swapped: the right ones now have ages 2 and 3 and
    // weigh (0.707 + 0.595) / 3.143 = 0.414, so this row and the one above add up to 1.
    QTest::newRow("mixed, worsening") << "KA>KA@1000 KA>KA@1000 | KA>KO@1000 KA>KO@1000"
                                      << "KA" << 4 << 2 << 0 << 2 << 0.4142135623730951 << 1000.0;
    // Only the latest 20 answers count.
    QTest::newRow("old right answers forgotten")
        << QString("KA>KA@700 ").repeated(5) + QString("KA>KO@700 ").repeated(20) << "KA" << 25 << 5
        << 0 << 20 << 0.0 << 700.0;
    // Confused once in four.
    QTest::newRow("confusions") << "NU>ME@1000 NU>NU@1000 NU>NU@1000 NU>NU@1000"
                                << "NU" << 4 << 3 << 0 << 1 << 0.810792884997279 << 1000.0;
    // Each kana has its own median time.
    QTest::newRow("slow answers") << "KA>KA@3000 SA>SA@1000 KA>KA@3000 SA>SA@1000 KA>KA@3000 "
                                     "SA>SA@1000"
                                  << "KA" << 3 << 3 << 0 << 0 << 1.0 << 3000.0;
    // The same record as the row above, read for SA: the 3000 ms of KA must not enter its median.
    QTest::newRow("quick answers") << "KA>KA@3000 SA>SA@1000 KA>KA@3000 SA>SA@1000 KA>KA@3000 "
                                      "SA>SA@1000"
                                   << "SA" << 3 << 3 << 0 << 0 << 1.0 << 1000.0;
    // A time-out is wrong; its time is the limit, not the learner's, so the median skips it.
    QTest::newRow("time-outs") << "KA>-@10200 KA>KA@900 KA>-@10200"
                               << "KA" << 3 << 1 << 2 << 0 << 0.3300217269854706 << 900.0;
    // Judged but wrong each time gives a mastery of 0.0, not none, while the median is none
    // because neither time is the learner's own.
    QTest::newRow("time-outs only") << "KA>-@10200 KA>-@10200"
                                    << "KA" << 2 << 0 << 2 << 0 << 0.0 << -1.0;
}

void ProgressStatisticsTest::kana()
{
    QFETCH(QString, record);
    QFETCH(QString, kana);
    QFETCH(int, asked);
    QFETCH(int, right);
    QFETCH(int, timeOuts);
    QFETCH(int, confused);
    QFETCH(double, mastery);
    QFETCH(double, medianMs);

    const ProgressHistory history = TestRecords::make(record);
    const QHash<QString, KanaStats> stats =
        kanaStatistics(history, TestKind::Recognition, Syllabary::Hiragana);
    const KanaStats s = stats.value(kana);
    QCOMPARE(s.asked, asked);
    // The recognition answers in these rows are all judged, time-outs included, so the asked count
    // serves for both.
    QCOMPARE(s.judged, asked);
    QCOMPARE(s.right, right);
    QCOMPARE(s.timeOuts, timeOuts);
    QCOMPARE(s.confusedWith, confused);
    QCOMPARE(s.mastery.value_or(-1.0), mastery);
    QCOMPARE(s.medianMs.value_or(-1.0), medianMs);

    // The other test and the other syllabary know nothing of these answers.
    QVERIFY(!kanaStatistics(history, TestKind::Recognition, Syllabary::Katakana).contains(kana));
    QVERIFY(!kanaStatistics(history, TestKind::Drawing, Syllabary::Hiragana).contains(kana));
}

void ProgressStatisticsTest::confusionsMostFrequentFirst()
{
    // ME taken for NU four times, NU for ME once, KO for KA twice (the latest), a time-out.
    const ProgressHistory history = TestRecords::make(
        "NU>ME@900 NU>ME@900 ME>NU@900 NU>ME@900 | KA>KO@900 NU>ME@900 KA>KO@900 KA>-@10200");
    const QList<Confusion> found = confusions(history);
    QCOMPARE(found.size(), 3);
    QCOMPARE(found[0].asked, "NU");
    QCOMPARE(found[0].clicked, "ME");
    QCOMPARE(found[0].count, 4);
    // Answer 5, counted from 0, is the fourth NU>ME; the later KA>KO at 6 must not move this date.
    QCOMPARE(found[0].last, history.answers[5].answeredAt);
    QCOMPARE(found[1].asked, "KA");
    QCOMPARE(found[1].clicked, "KO");
    QCOMPARE(found[1].count, 2);
    QCOMPARE(found[2].asked, "ME");
    QCOMPARE(found[2].count, 1);

    // The same pair in the other syllabary is a confusion of its own.
    ProgressHistory both = history;
    ProgressHistory katakana = TestRecords::make("NU>ME@900", Syllabary::Katakana);
    // confusions() reads the answer's syllabary and never its session, so this number does not
    // affect the result.
    katakana.answers[0].sessionId = 99;
    both.answers.append(katakana.answers[0]);
    QCOMPARE(confusions(both).size(), 4);
    // This pair ties with ME>NU at one each, so coming last means that its date is not the later
    // of the two.
    QCOMPARE(confusions(both).last().syllabary, Syllabary::Katakana);
}

void ProgressStatisticsTest::scoreOverTimePerSession()
{
    const ProgressHistory history =
        TestRecords::make("KA>KA@900 SA>KO@900 | KA>KA@900 SA>SA@900 TA>-@10200 | "
                          "KA=pass@4000 SA=fail@4000 TA=shown@4000 | KA=shown@4000");
    const QList<SessionScore> reading = scoreOverTime(history, TestKind::Recognition);
    QCOMPARE(reading.size(), 2);
    QCOMPARE(reading[0].right, 1);
    QCOMPARE(reading[0].judged, 2);
    QCOMPARE(reading[1].right, 2);
    // The time-out of TA is judged as wrong, which makes 2 of 3.
    QCOMPARE(reading[1].judged, 3);
    QVERIFY(reading[0].startedAt < reading[1].startedAt);
    // Drawings only shown are not scored; a session of them only has no score.
    const QList<SessionScore> writing = scoreOverTime(history, TestKind::Drawing);
    QCOMPARE(writing.size(), 1);
    QCOMPARE(writing[0].right, 1);
    QCOMPARE(writing[0].judged, 2);

    const KanaStats shown =
        kanaStatistics(history, TestKind::Drawing, Syllabary::Hiragana).value("TA");
    // A drawing only shown still counts as asked and its time enters the median, although its
    // mastery stays empty.
    QCOMPARE(shown.asked, 1);
    QCOMPARE(shown.judged, 0);
    QVERIFY(!shown.mastery);
    QCOMPARE(shown.medianMs.value_or(-1), 4000.0);
}

void ProgressStatisticsTest::median_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<double>("expected");
    QTest::newRow("none") << QList<int>{} << -1.0;
    QTest::newRow("one") << QList<int>{700} << 700.0;
    QTest::newRow("odd, unsorted") << QList<int>{900, 100, 500} << 500.0;
    // Sorted, the middle pair is 200 and 300; unsorted it would be 400 and 200, giving 300.
    QTest::newRow("even") << QList<int>{100, 400, 200, 300} << 250.0;
}

void ProgressStatisticsTest::median()
{
    QFETCH(QList<int>, values);
    QFETCH(double, expected);
    // Qualified because the plain name would find this test slot instead of the function.
    QCOMPARE(ProgressStatistics::median(values).value_or(-1.0), expected);
}

// Supplies a main() with a QCoreApplication, so no display is needed. The moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(ProgressStatisticsTest)
#include "progress_statistics_test.moc"
