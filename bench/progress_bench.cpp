// progress_bench: what recording an answer costs. The test window's call
// only hands the answer to the writer thread; the writer commits it in its
// own transaction, synced to the disk. Also: opening a long record and the
// statistics the Progress window and "Practise Weak Kana" compute from it.
//
//   progress_bench [DIR]   (DIR: where the record is made; a temporary folder by default)
#include "progress/progress_database.h"
#include "progress/progress_statistics.h"
#include "progress/progress_store.h"
#include "progress/review_order.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Figures
{
    double median, p99, max;
};

// Sorts its own copy. The median is the upper middle value when the count is even. The p99 index
// is n * 99 / 100: 495 of 500 samples, but 99 of 100, so with 100 samples p99 and max are the same
// figure.
Figures figures(std::vector<double> us)
{
    std::sort(us.begin(), us.end());
    // An empty list has no last element, and size() - 1 would wrap round.
    if (us.empty())
        return {0, 0, 0};
    return {us[us.size() / 2], us[std::min(us.size() - 1, us.size() * 99 / 100)], us.back()};
}

template <typename F> double timeUs(F &&f)
{
    QElapsedTimer timer;
    timer.start();
    f();
    return double(timer.nsecsElapsed()) / 1000.0;
}

void print(const char *what, const Figures &f)
{
    std::printf("%-44s %10.1f %10.1f %10.1f\n", what, f.median, f.p99, f.max);
}

// The same k gives the same answer, so runs are comparable. Each fifth answer clicks the kana
// seven places on, wrapping at the list's end: with 46 kana, k = 5 asks number 5, clicks number 12
// and takes 600 + 185 = 785 ms. Times stay within 600 to 2599 ms.
RecognitionAnswer answerOf(int k, const QStringList &kana)
{
    const QString asked = kana.at(k % kana.size());
    const QString clicked = k % 5 == 0 ? kana.at((k + 7) % kana.size()) : asked;
    return {k % 25 + 1, asked, clicked, clicked == asked, 600 + (k * 37) % 2000};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Declared before the stores, so it is destroyed after them and the folder outlasts the
    // records open in it.
    QTemporaryDir temporary;
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const QStringList kana = ProgressNames::testList(46);
    constexpr int kAnswers = 500;

    std::printf("%-44s %10s %10s %10s\n", "per answer (microseconds)", "median", "p99", "max");
    {
        // The window's call, spaced as answers are (the writer is idle at each call).
        ProgressStore store(dir + "/paced");
        store.beginSession(SessionInfo{TestKind::Recognition, Syllabary::Hiragana, false, 25});
        // The session's own start is out of the way before the first answer is timed.
        store.flush();
        std::vector<double> call;
        for (int k = 0; k < kAnswers / 5; ++k) {
            call.push_back(timeUs([&] { store.recordRecognitionAnswer(answerOf(k, kana)); }));
            // Outside the timed call: it lets the writer finish, so the next call finds it idle.
            store.flush();
        }
        print("test window's call, writer idle", figures(call));
    }
    {
        // Answers in a burst: the calls queue behind the writer.
        ProgressStore store(dir + "/burst");
        store.beginSession(SessionInfo{TestKind::Recognition, Syllabary::Hiragana, false, 25});
        store.flush();
        std::vector<double> call;
        const double total = timeUs([&] {
            for (int k = 0; k < kAnswers; ++k)
                call.push_back(timeUs([&] { store.recordRecognitionAnswer(answerOf(k, kana)); }));
            // Inside the timed part, so the total covers the commits still queued when the last
            // call returns. A total of 1,000,000 µs over 500 answers gives 2,000 µs each.
            store.flush();
        });
        print("test window's call, writer busy", figures(call));
        std::printf("%-44s %10.1f\n", "writer: one answer committed (mean of burst)",
                    total / kAnswers);
    }
    {
        // The commit itself, on the calling thread: what the interface thread would pay.
        ProgressDatabase::OpenResult opened = ProgressDatabase::open(dir + "/direct/progress.db");
        if (!opened.database) {
            std::printf("cannot open the record: %s\n", qPrintable(opened.detail));
            return 1;
        }
        SessionRecord session;
        session.id = 1;
        session.startedAt = QDateTime::currentDateTimeUtc();
        // The session goes in first, since the answers below refer to it by id 1.
        opened.database->insertSession(session);
        std::vector<double> commit;
        for (int k = 0; k < kAnswers / 5; ++k) {
            AnswerRecord a;
            a.sessionId = 1;
            a.question = k + 1;
            a.answeredAt = QDateTime::currentDateTimeUtc();
            a.asked = kana.at(k % kana.size());
            a.clicked = a.asked;
            a.right = true;
            a.ms = 700;
            // The record is filled in before the clock starts; only the insert is timed.
            commit.push_back(timeUs([&] { opened.database->insertAnswer(a); }));
        }
        print("one commit, synced (synchronous=FULL, WAL)", figures(commit));
    }

    // A long record: 400 tests of 25 questions.
    {
        // This store closes at the end of the block, before the same folder is opened again below
        // for timing.
        ProgressStore store(dir + "/long");
        for (int s = 0; s < 400; ++s) {
            store.beginSession(SessionInfo{TestKind::Recognition, Syllabary::Hiragana, false, 25});
            // s * 25 + q runs from 0 to 9,999 without a gap, and each test's questions are
            // numbered 1 to 25; 2,000 of the answers are wrong.
            for (int q = 0; q < 25; ++q)
                store.recordRecognitionAnswer(answerOf(s * 25 + q, kana));
            store.endSession(SessionOutcome::Completed);
        }
    }
    std::printf("\n%-44s %10s\n", "a record of 10,000 answers (milliseconds)", "time");
    ProgressStore store(dir + "/long");
    // Only open() is timed, not the constructor. It comes before the history is used, as the
    // figures below are computed from what it read. timeUs gives microseconds, hence the division
    // by 1000.
    std::printf("%-44s %10.2f\n", "open and read it", timeUs([&] { store.open(); }) / 1000);
    const ProgressHistory &history = store.history();
    std::printf("%-44s %10.2f\n", "kana statistics, one chart",
                timeUs([&] {
                    ProgressStatistics::kanaStatistics(history, TestKind::Recognition,
                                                       Syllabary::Hiragana);
                }) / 1000);
    std::printf("%-44s %10.2f\n", "confusions",
                timeUs([&] { ProgressStatistics::confusions(history); }) / 1000);
    std::printf(
        "%-44s %10.2f\n", "weak kana: 25 of 46 in review order",
        timeUs([&] {
            // Building the cards from the whole history is part of the time, along with the
            // ordering; the first 25 are taken after all the kana have been put in order.
            const ReviewCards cards(history, QDateTime::currentDateTime());
            ReviewOrder::order(cards, TestKind::Recognition, Syllabary::Hiragana, kana).mid(0, 25);
        }) / 1000);
    std::printf("%-44s %10.2f\n", "export as CSV", timeUs([&] {
                                                       QString error;
                                                       store.exportCsv(dir + "/long/export.csv",
                                                                       &error);
                                                   }) / 1000);
    return 0;
}
