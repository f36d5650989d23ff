// review_bench: what the memory model costs. Replaying a record of 10,000
// answers (both tests, both syllabaries, over a year) into the state of all
// 284 cards, as the Progress window, the Tests menu and "Practise Weak Kana"
// do each time they need it; and the order of a test's kana from it.
// Median and slowest of 21 runs.
#include "progress/review_cards.h"
#include "progress/review_order.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// 400 tests of 25 questions, about one a day, in turn reading and writing,
// hiragana and katakana; a fifth of the answers wrong.
ProgressHistory longRecord(int answers)
{
    QRandomGenerator random(7);
    const QStringList kana = ProgressNames::testList(KanaCatalogue::kSyllables);
    const QDateTime start(QDate(2025, 1, 1), QTime(9, 0), Qt::UTC);
    ProgressHistory history;
    for (int s = 0; s * 25 < answers; ++s) {
        SessionRecord session;
        session.id = s + 1;
        session.info.test = s % 2 ? TestKind::Drawing : TestKind::Recognition;
        session.info.syllabary = (s / 2) % 2 ? Syllabary::Katakana : Syllabary::Hiragana;
        session.startedAt = start.addSecs(qint64(s) * 22 * 3600);
        history.sessions.append(session);
        for (int q = 0; q < 25 && s * 25 + q < answers; ++q) {
            AnswerRecord a;
            a.sessionId = session.id;
            a.test = session.info.test;
            a.syllabary = session.info.syllabary;
            a.question = q + 1;
            a.answeredAt = session.startedAt.addSecs(10 * q);
            a.asked = kana.at(random.bounded(int(kana.size())));
            const bool right = random.bounded(5) != 0;
            a.right = right;
            if (a.test == TestKind::Recognition) {
                a.clicked = right ? a.asked : QStringLiteral("WA");
                a.ms = 600 + random.bounded(3000);
            } else {
                a.verdict = right ? (random.bounded(3) ? DrawingVerdict::Pass
                                                       : DrawingVerdict::PassWithNotes)
                                  : DrawingVerdict::Fail;
                a.ms = 3000 + random.bounded(4000);
            }
            history.answers.append(a);
        }
    }
    return history;
}

template <typename F> void measure(const char *what, F &&f)
{
    std::vector<double> ms;
    for (int run = 0; run < 21; ++run) {
        QElapsedTimer timer;
        timer.start();
        f();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-48s %10.2f %10.2f\n", what, ms[ms.size() / 2], ms.back());
}

} // namespace

int main()
{
    constexpr int kAnswers = 10000;
    const ProgressHistory history = longRecord(kAnswers);
    const QDateTime now = history.answers.last().answeredAt.addDays(1);
    std::printf("%-48s %10s %10s\n", "a record of 10,000 answers (milliseconds)", "median", "max");
    measure("replay: the state of all 284 cards", [&] { ReviewCards cards(history, now); });
    const ReviewCards cards(history, now);
    const QStringList kana = ProgressNames::testList(KanaCatalogue::kSyllables);
    measure("order of 71 kana for one test",
            [&] { ReviewOrder::order(cards, TestKind::Recognition, Syllabary::Hiragana, kana); });
    int due = 0;
    for (const ReviewCard &card : cards.all())
        due += card.isDue ? 1 : 0;
    std::printf("%-48s %10d\n", "cards due the day after", due);
    return 0;
}
