#include "progress/progress_statistics.h"

#include <algorithm>
#include <cmath>

namespace ProgressStatistics {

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
    return total > 0 ? weighted / total : 0.0;
}

std::optional<double> median(QList<int> values)
{
    if (values.isEmpty())
        return std::nullopt;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    if (values.size() % 2 == 1)
        return values.at(middle);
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
    QHash<QString, KanaStats> stats;
    QHash<QString, QList<bool>> results;
    QHash<QString, QList<int>> times;
    for (const AnswerRecord &a : history.answers) {
        if (!belongs(a, test, syllabary))
            continue;
        KanaStats &s = stats[a.asked];
        s.romaji = a.asked;
        ++s.asked;
        if (a.right) {
            ++s.judged;
            if (*a.right)
                ++s.right;
            results[a.asked].append(*a.right);
        }
        if (a.timedOut)
            ++s.timeOuts;
        if (test == TestKind::Recognition && !a.timedOut && a.clicked != a.asked)
            ++s.confusedWith;
        if (hasOwnTime(a))
            times[a.asked].append(a.ms);
    }
    for (auto it = stats.begin(); it != stats.end(); ++it) {
        if (it->judged > 0)
            it->mastery = mastery(results.value(it.key()));
        it->medianMs = median(times.value(it.key()));
    }
    return stats;
}

std::optional<double> typicalMs(const ProgressHistory &history, TestKind test, Syllabary syllabary)
{
    QList<int> times;
    for (const AnswerRecord &a : history.answers) {
        if (belongs(a, test, syllabary) && hasOwnTime(a))
            times.append(a.ms);
    }
    return median(times);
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
        Confusion &c = found[*index];
        ++c.count;
        if (!c.last.isValid() || a.answeredAt > c.last)
            c.last = a.answeredAt;
    }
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
        if (it == indexOf.constEnd() || !a.right)
            continue;
        SessionScore &score = scores[*it];
        ++score.judged;
        if (*a.right)
            ++score.right;
    }
    scores.removeIf([](const SessionScore &s) { return s.judged == 0; });
    return scores;
}

} // namespace ProgressStatistics
