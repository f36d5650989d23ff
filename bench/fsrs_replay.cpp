// fsrs_replay: the memory model as a command, to cross-check it against any
// other FSRS-6 implementation. Reads reviews as CSV lines
//   card,unix_seconds,rating        (rating 1 Again, 2 Hard, 3 Good, 4 Easy)
// from a file or standard input, each card's reviews in time order, and
// prints after each line
//   card stability difficulty interval_days
// Days are UTC calendar days, as the reference implementation counts them.
// Blank lines, lines starting with # and a header line "card,…" are skipped.
//
//   fsrs_replay [reviews.csv]
#include "progress/fsrs_card.h"

#include <QFile>
#include <QHash>
#include <QString>
#include <QTextStream>
#include <cstdio>

namespace {

constexpr qint64 kSecondsPerDay = 24 * 60 * 60;

qint64 utcDay(qint64 seconds)
{
    return seconds >= 0 ? seconds / kSecondsPerDay
                        : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2) {
        std::fprintf(stderr, "usage: fsrs_replay [reviews.csv]\n");
        return 2;
    }
    QFile file;
    if (argc == 2) {
        file.setFileName(QString::fromLocal8Bit(argv[1]));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "fsrs_replay: %s: %s\n", argv[1], qPrintable(file.errorString()));
            return 1;
        }
    } else if (!file.open(stdin, QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "fsrs_replay: cannot read standard input\n");
        return 1;
    }

    QTextStream in(&file);
    QTextStream out(stdout);
    QHash<QString, FsrsCard> cards;
    int lineNumber = 0;
    QString line;
    while (in.readLineInto(&line)) {
        ++lineNumber;
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(QLatin1String("card,")))
            continue;
        const QStringList fields = line.split(u',');
        bool secondsOk = false;
        bool ratingOk = false;
        const qint64 seconds = fields.value(1).trimmed().toLongLong(&secondsOk);
        const int rating = fields.value(2).trimmed().toInt(&ratingOk);
        const QString card = fields.value(0).trimmed();
        if (fields.size() != 3 || card.isEmpty() || !secondsOk || !ratingOk || rating < 1 ||
            rating > 4) {
            out.flush();
            std::fprintf(stderr,
                         "fsrs_replay: line %d: expected card,unix_seconds,rating (1-4): %s\n",
                         lineNumber, qPrintable(line));
            return 1;
        }
        FsrsCard &schedule = cards[card];
        schedule.review(utcDay(seconds), static_cast<FsrsModel::Rating>(rating));
        out << card << ' ' << QString::number(schedule.memory().stability, 'f', 8) << ' '
            << QString::number(schedule.memory().difficulty, 'f', 8) << ' '
            << schedule.intervalDays() << '\n';
    }
    return 0;
}
