/*
 * Replays recorded review histories through FsrsCard and counts the places where it departs from
 * the recorded values. readVectors() turns the file into rows in file order, and everyVector()
 * keeps one card per history number and feeds each row to its card. The rows of one history must
 * therefore stand in the order of its reviews, though rows of different histories may be mixed. A
 * mismatch is counted rather than ending the run, so one run shows the largest difference and up
 * to ten failing reviews.
 */
#include "progress/fsrs_card.h"

#include <QFile>
#include <QTest>
#include <cmath>

// The memory model against the reference implementation's schedules of 300
// random review histories (testdata/fsrs6_vectors.csv, written by
// tools/fsrs-vectors): after every review the same stability and difficulty
// within 1e-6 relative, and the same interval in days.
class FsrsVectorsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyVector();
};

namespace {

struct Vector
{
    int history = 0;
    qint64 seconds = 0;
    int rating = 0;
    double stability = 0;
    double difficulty = 0;
    int interval = 0;
};

// An unopened file gives an empty list, which the size check in everyVector() turns into a
// failure.
QList<Vector> readVectors(QString *version)
{
    QFile file(QStringLiteral(MIRAVEL_SOURCE_DIR "/src/progress/testdata/fsrs6_vectors.csv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<Vector> vectors;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'#')) {
            // Only the first comment line with any text names the version: "# abc 1, x" gives "abc
            // 1".
            if (version->isEmpty())
                *version = line.mid(1).section(u',', 0, 0).trimmed();
            continue;
        }
        const QStringList f = line.split(u',');
        // The count comes first because the fields are then read by index. The column header has
        // fields that are not numbers, so it fails too, but is passed over without a warning.
        bool ok = f.size() == 6;
        Vector v;
        if (ok) {
            bool each[6];
            v.history = f[0].toInt(&each[0]);
            v.seconds = f[1].toLongLong(&each[1]);
            v.rating = f[2].toInt(&each[2]);
            v.stability = f[3].toDouble(&each[3]);
            v.difficulty = f[4].toDouble(&each[4]);
            v.interval = f[5].toInt(&each[5]);
            ok = std::all_of(std::begin(each), std::end(each), [](bool b) { return b; });
        }
        if (ok)
            vectors.append(v);
        else if (!line.startsWith(QLatin1String("history")))
            qWarning("unreadable vector line: %s", qPrintable(line));
    }
    return vectors;
}

// Dividing by the reference makes the limit fit small and large values alike: 2.000001 against 2
// gives 5e-7 and passes.
double relative(double ours, double theirs)
{
    return std::abs(ours - theirs) / std::abs(theirs);
}

} // namespace

void FsrsVectorsTest::everyVector()
{
    QString version;
    const QList<Vector> vectors = readVectors(&version);
    QVERIFY2(vectors.size() > 3000, "the vectors file is missing or short");

    QHash<int, FsrsCard> cards;
    double largest = 0;
    int failures = 0;
    for (const Vector &v : vectors) {
        QVERIFY(v.rating >= 1 && v.rating <= 4);
        // The first row of a history creates its card here; the reference makes review() change
        // the stored card. Whole-number division gives the day: second 86399 is day 0 and second
        // 86400 is day 1, so two reviews a second apart can be one day apart.
        FsrsCard &card = cards[v.history];
        // The reference counts elapsed days between UTC calendar dates.
        card.review(v.seconds / 86400, static_cast<FsrsModel::Rating>(v.rating));
        const double ds = relative(card.memory().stability, v.stability);
        const double dd = relative(card.memory().difficulty, v.difficulty);
        largest = std::max({largest, ds, dd});
        if (ds > 1e-6 || dd > 1e-6 || card.intervalDays() != v.interval) {
            if (++failures <= 10)
                qWarning("history %d at %lld, rating %d: ours S %.8f D %.8f I %d, "
                         "reference S %.8f D %.8f I %d",
                         v.history, v.seconds, v.rating, card.memory().stability,
                         card.memory().difficulty, card.intervalDays(), v.stability, v.difficulty,
                         v.interval);
        }
    }
    // Printed before the checks below, since a failed QCOMPARE leaves the function at once.
    qInfo("%s: %d histories, %lld reviews, largest relative difference %.3g", qPrintable(version),
          int(cards.size()), qlonglong(vectors.size()), largest);
    QCOMPARE(cards.size(), 300);
    QCOMPARE(failures, 0);
}

QTEST_GUILESS_MAIN(FsrsVectorsTest)
#include "fsrs_vectors_test.moc"
