/*
 * Checks the parsing of the value row by row, then the clock, both made directly and through the
 * process's environment.
 */
#include "progress/days_ahead.h"

#include <QTest>

// The test-only clock shift: which values move the record's clock, and by
// how much.
class DaysAheadTest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void clockRunsAhead();
};

void DaysAheadTest::parse_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("days");
    // The rows take both limits, 1 and 3650, and the values just outside them, 0 and 3651;
    // whatever is refused gives 0, the same as no value.
    QTest::newRow("one day") << QByteArray("1") << 1;
    QTest::newRow("blanks around") << QByteArray(" 7\n") << 7;
    QTest::newRow("the most") << QByteArray("3650") << 3650;
    QTest::newRow("unset") << QByteArray() << 0;
    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("backwards") << QByteArray("-1") << 0;
    QTest::newRow("too far") << QByteArray("3651") << 0;
    QTest::newRow("a word") << QByteArray("tomorrow") << 0;
    QTest::newRow("a fraction") << QByteArray("1.5") << 0;
}

void DaysAheadTest::parse()
{
    QFETCH(QByteArray, value);
    QFETCH(int, days);
    QCOMPARE(DaysAhead::parse(value), days);
}

void DaysAheadTest::clockRunsAhead()
{
    QVERIFY(!DaysAhead::clock(0));
    const auto ahead = DaysAhead::clock(2);
    QVERIFY(ahead);
    // The shifted time is held between two readings of the system's clock, so the check needs no
    // guessed tolerance.
    const QDateTime before = QDateTime::currentDateTimeUtc().addDays(2);
    const QDateTime shifted = ahead();
    const QDateTime after = QDateTime::currentDateTimeUtc().addDays(2);
    QVERIFY(before <= shifted && shifted <= after);
    QCOMPARE(shifted.timeSpec(), Qt::UTC);

    qputenv(DaysAhead::kVariable, "1");
    const QDateTime fromEnv = DaysAhead::fromEnvironment()();
    // Here the clock is read only after the call, so up to a minute between the two is allowed.
    QVERIFY(qAbs(QDateTime::currentDateTimeUtc().addDays(1).secsTo(fromEnv)) < 60);
    qputenv(DaysAhead::kVariable, "soon");
    QVERIFY(!DaysAhead::fromEnvironment());
    // Leaves the variable unset for whatever runs next in this process, and sets up the last
    // check.
    qunsetenv(DaysAhead::kVariable);
    QVERIFY(!DaysAhead::fromEnvironment());
}

QTEST_GUILESS_MAIN(DaysAheadTest)
#include "days_ahead_test.moc"
