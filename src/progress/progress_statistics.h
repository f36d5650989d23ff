#pragma once

#include "progress/progress_types.h"

#include <QHash>
#include <QList>
#include <optional>

// What the record says about each kana, computed from the record alone.
namespace ProgressStatistics {

// How well a kana is known from its recent answers, 0 … 1.
//
// The rule: each judged answer counts with the weight 0.5^(age / 4), its age
// being the number of later judged answers to the same kana (0 for the
// latest), so an answer four answers back counts half as much as the latest
// and one eight back a quarter. Only the latest 20 answers count (the 21st
// would weigh under 3 %). Mastery is the weighted share of right answers. A
// time-out is a wrong answer; a drawing only shown, without a verdict, is not
// judged and does not count.
inline constexpr double kHalfLifeAnswers = 4.0;
inline constexpr int kRecentAnswers = 20;
double mastery(const QList<bool> &resultsOldestFirst);

// The middle value (the mean of the two middle ones for an even count).
std::optional<double> median(QList<int> values);

struct KanaStats
{
    QString romaji;
    int asked = 0;  // questions about it, judged or not
    int judged = 0; // with a right or wrong (drawings: graded)
    int right = 0;
    int timeOuts = 0;
    int confusedWith = 0;           // answered with another kana's cell
    std::optional<double> mastery;  // none until judged
    std::optional<double> medianMs; // reading: answers given by a click; writing: drawing time
    QStringList latestMarks;        // writing: each stroke's mark in the latest graded drawing

    double shareRight() const { return judged > 0 ? double(right) / judged : 0.0; }
};

// The statistics of every kana asked in one test and syllabary, by romaji.
QHash<QString, KanaStats> kanaStatistics(const ProgressHistory &history, TestKind test,
                                         Syllabary syllabary);

// A kana taken for another in the recognition test: asked for `asked`, the
// learner clicked `clicked`.
struct Confusion
{
    Syllabary syllabary = Syllabary::Hiragana;
    QString asked;
    QString clicked;
    int count = 0;
    QDateTime last; // the latest time it happened

    bool operator==(const Confusion &) const = default;
};

// Every confusion of the recognition test, the most frequent first (the most
// recent first among equals).
QList<Confusion> confusions(const ProgressHistory &history);

// A test session's score: the share of its judged answers that were right.
struct SessionScore
{
    qint64 sessionId = 0;
    QDateTime startedAt;
    Syllabary syllabary = Syllabary::Hiragana;
    int judged = 0;
    int right = 0;

    double share() const { return judged > 0 ? double(right) / judged : 0.0; }
};

// The sessions of one test with at least one judged answer, oldest first.
QList<SessionScore> scoreOverTime(const ProgressHistory &history, TestKind test);

// A test taken, as the list of past tests shows it.
struct PastTest
{
    SessionRecord session;
    int answered = 0; // questions answered or timed out; drawings revealed
    int judged = 0;   // with a right or wrong
    int right = 0;
};

// Every test with at least one answer, the latest first: a test stopped
// before its first answer was not taken.
QList<PastTest> pastTests(const ProgressHistory &history);

// How many tests were taken: those with at least one answer.
int testsTaken(const ProgressHistory &history);

} // namespace ProgressStatistics
