/*
 * Draws kana at random without repeats, weak ones more often. pick() removes repeats among the
 * candidates, weights() looks up the statistics of each, and weight() turns these into a number.
 * pick() then draws one kana at a time in proportion to the numbers left.
 */
#include "progress/weak_kana.h"

#include <algorithm>

namespace WeakKana {

double weight(const ProgressStatistics::KanaStats *stats, std::optional<double> typicalMs)
{
    if (!stats || stats->asked == 0)
        return kNeverAskedWeight;
    const double known = stats->mastery.value_or(0.5);
    double slowness = 0;
    if (stats->medianMs && typicalMs && *typicalMs > 0)
        slowness = std::clamp(*stats->medianMs / *typicalMs - 1.0, 0.0, 1.0);
    const double confusion = std::min(1.0, 2.0 * stats->confusedWith / stats->asked);
    // Mastery 0.5, a median 1.5 times the typical time and 1 confusion in 4 questions give 1 + 3 +
    // 1 + 1 = 6.
    return 1.0 + 6.0 * (1.0 - known) + 2.0 * slowness + 2.0 * confusion;
}

QList<double> weights(const ProgressHistory &history, TestKind test, Syllabary syllabary,
                      const QStringList &candidates)
{
    const QHash<QString, ProgressStatistics::KanaStats> stats =
        ProgressStatistics::kanaStatistics(history, test, syllabary);
    const std::optional<double> typical = ProgressStatistics::typicalMs(history, test, syllabary);
    QList<double> result;
    result.reserve(candidates.size());
    for (const QString &kana : candidates) {
        const auto it = stats.constFind(kana);
        result.append(weight(it == stats.constEnd() ? nullptr : &*it, typical));
    }
    return result;
}

QStringList pick(const ProgressHistory &history, TestKind test, Syllabary syllabary,
                 const QStringList &candidates, int count, const UniformSource &random)
{
    QStringList left = candidates;
    left.removeDuplicates();
    // Entry i belongs to left.at(i), so each draw must remove the same index from both lists.
    QList<double> w = weights(history, test, syllabary, left);
    QStringList drawn;
    while (drawn.size() < count && !left.isEmpty()) {
        double total = 0;
        for (double x : w)
            total += x;
        // With weights 12, 1 and 1, a random 0.9 gives 12.6: past 12 but below 13, so the second
        // kana is drawn.
        const double target = random() * total;
        qsizetype chosen = left.size() - 1; // where rounding leaves the target past the end
        double sum = 0;
        for (qsizetype i = 0; i < left.size(); ++i) {
            sum += w.at(i);
            if (target < sum) {
                chosen = i;
                break;
            }
        }
        drawn.append(left.takeAt(chosen));
        w.removeAt(chosen);
    }
    return drawn;
}

} // namespace WeakKana
