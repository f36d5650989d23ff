/*
 * Turns the answers and sessions of a ProgressHistory into figures for each kana, confused pairs,
 * scores and lists of past tests. The functions share no state and leave the history unchanged;
 * kanaStatistics() relies on mastery() and median() for two of its figures. Groups are found
 * through a hash while the answers are walked once, and are sorted or dropped only when the
 * counting is over. Mastery, the latest marks and the order of sessions depend on the history
 * being oldest first.
 */
#include "progress/progress_statistics.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace ProgressStatistics {

// Reads the list from its end, so age 0 is the latest answer. Wrong, wrong, right, right gives (1
// + 0.841) / (1 + 0.841 + 0.707 + 0.595) = 0.586.
double mastery(const QList<bool> &resultsOldestFirst)
{
    double weighted = 0;
    double total = 0;
    const qsizetype count = resultsOldestFirst.size();
    for (qsizetype age = 0; age < count && age < kRecentAnswers; ++age) {
        const double weight = std::pow(0.5, double(age) / kHalfLifeAnswers);
        total += weight;
        if (resultsOldestFirst.at(count - 1 - age))
            weighted += weight;
    }
    // An empty list gives 0.0, the same as all wrong, so the caller must tell the two apart.
    return total > 0 ? weighted / total : 0.0;
}

// Sorts its own copy of the list. For 100, 200, 300, 400 the middle index is 2, so the values at 1
// and 2 give 250.
std::optional<double> median(QList<int> values)
{
    if (values.isEmpty())
        return std::nullopt;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    if (values.size() % 2 == 1)
        return values.at(middle);
    // Adding as double keeps two large values from overflowing int.
    return (double(values.at(middle - 1)) + values.at(middle)) / 2.0;
}

namespace {

bool belongs(const AnswerRecord &a, TestKind test, Syllabary syllabary)
{
    return a.test == test && a.syllabary == syllabary;
}

// The time an answer tells about the learner's speed: a click's time (a
// time-out's is the limit, not the learner's) or a drawing's.
bool hasOwnTime(const AnswerRecord &a)
{
    return a.test == TestKind::Drawing || !a.timedOut;
}

} // namespace

QHash<QString, KanaStats> kanaStatistics(const ProgressHistory &history, TestKind test,
                                         Syllabary syllabary)
{
    struct Answers
    {
        KanaStats stats;
        QList<bool> results; // judged answers, oldest first
        QList<int> times;
    };
    QHash<QString, Answers> byKana;
    for (const AnswerRecord &a : history.answers) {
        if (!belongs(a, test, syllabary))
            continue;
        Answers &k = byKana[a.asked];
        ++k.stats.asked;
        if (a.right) {
            ++k.stats.judged;
            if (*a.right)
                ++k.stats.right;
            k.results.append(*a.right);
            // Each later graded drawing overwrites the marks, so the latest ones stay.
            if (test == TestKind::Drawing)
                k.stats.latestMarks = a.strokeMarks;
        }
        if (a.timedOut)
            ++k.stats.timeOuts;
        if (test == TestKind::Recognition && !a.timedOut && a.clicked != a.asked)
            ++k.stats.confusedWith;
        if (hasOwnTime(a))
            k.times.append(a.ms);
    }
    QHash<QString, KanaStats> stats;
    stats.reserve(byKana.size());
    for (auto it = byKana.begin(); it != byKana.end(); ++it) {
        KanaStats s = it->stats;
        s.romaji = it.key();
        // Without a judged answer the mastery stays empty, instead of the 0.0 that mastery() gives
        // for an empty list.
        if (s.judged > 0)
            s.mastery = mastery(it->results);
        s.medianMs = median(std::move(it->times));
        stats.insert(it.key(), s);
    }
    return stats;
}

QList<Confusion> confusions(const ProgressHistory &history)
{
    QList<Confusion> found;
    QHash<QString, qsizetype> indexOf; // "syllabary asked clicked" → place in found
    for (const AnswerRecord &a : history.answers) {
        if (a.test != TestKind::Recognition || a.timedOut || a.clicked == a.asked)
            continue;
        const QString key =
            ProgressNames::syllabary(a.syllabary) + u' ' + a.asked + u' ' + a.clicked;
        auto index = indexOf.constFind(key);
        if (index == indexOf.constEnd()) {
            index = indexOf.insert(key, found.size());
            found.append(Confusion{a.syllabary, a.asked, a.clicked, 0, {}});
        }
        // The hash keeps an index and not a pointer, because append() may move the list's
        // elements.
        Confusion &c = found[*index];
        ++c.count;
        if (!c.last.isValid() || a.answeredAt > c.last)
            c.last = a.answeredAt;
    }
    // Stable, so pairs equal in both count and time stay in the order they first occurred.
    std::stable_sort(found.begin(), found.end(), [](const Confusion &x, const Confusion &y) {
        if (x.count != y.count)
            return x.count > y.count;
        return x.last > y.last;
    });
    return found;
}

QList<SessionScore> scoreOverTime(const ProgressHistory &history, TestKind test)
{
    QHash<qint64, qsizetype> indexOf;
    QList<SessionScore> scores;
    for (const SessionRecord &s : history.sessions) {
        if (s.info.test != test)
            continue;
        indexOf.insert(s.id, scores.size());
        scores.append(SessionScore{s.id, s.startedAt, s.info.syllabary, 0, 0});
    }
    for (const AnswerRecord &a : history.answers) {
        const auto it = indexOf.constFind(a.sessionId);
        // Skips answers from the other test's sessions, which were not indexed, and drawings
        // without a verdict.
        if (it == indexOf.constEnd() || !a.right)
            continue;
        SessionScore &score = scores[*it];
        ++score.judged;
        if (*a.right)
            ++score.right;
    }
    // Done only after counting: removing a session earlier would shift the places kept in indexOf.
    scores.removeIf([](const SessionScore &s) { return s.judged == 0; });
    return scores;
}

QList<PastTest> pastTests(const ProgressHistory &history)
{
    QHash<qint64, qsizetype> indexOf;
    QList<PastTest> tests;
    for (const SessionRecord &s : history.sessions) {
        indexOf.insert(s.id, tests.size());
        tests.append(PastTest{s, 0, 0, 0});
    }
    for (const AnswerRecord &a : history.answers) {
        const auto it = indexOf.constFind(a.sessionId);
        if (it == indexOf.constEnd())
            continue;
        PastTest &test = tests[*it];
        ++test.answered;
        if (a.right) {
            ++test.judged;
            if (*a.right)
                ++test.right;
        }
    }
    // A drawing only shown counts as answered, so a session of nothing else stays here though
    // scoreOverTime() drops it.
    tests.removeIf([](const PastTest &t) { return t.answered == 0; });
    std::reverse(tests.begin(), tests.end());
    return tests;
}

// Counts sessions, not the distinct ids among the answers, so an answer whose session is not in
// the list adds nothing, as in pastTests().
int testsTaken(const ProgressHistory &history)
{
    QSet<qint64> taken;
    for (const AnswerRecord &a : history.answers)
        taken.insert(a.sessionId);
    int count = 0;
    for (const SessionRecord &s : history.sessions)
        count += taken.contains(s.id) ? 1 : 0;
    return count;
}

} // namespace ProgressStatistics
