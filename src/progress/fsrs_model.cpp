#include "progress/fsrs_model.h"

#include <algorithm>
#include <cmath>

namespace FsrsModel {
namespace {

constexpr const std::array<double, 21> &w = kWeights;

double decayFactor()
{
    return std::pow(0.9, -1.0 / w[20]) - 1.0;
}

double clampStability(double s)
{
    return std::clamp(s, kMinStability, kMaxStability);
}

double grade(Rating rating)
{
    return double(static_cast<int>(rating));
}

// D0(G) = w4 − e^(w5·(G − 1)) + 1, not yet clamped: the mean reversion
// below pulls towards the unclamped D0(Easy).
double initialDifficulty(Rating rating)
{
    return w[4] - std::exp(w[5] * (grade(rating) - 1.0)) + 1.0;
}

// ΔD = −w6·(G − 3), damped linearly as D nears 10, then reverted by w7
// towards D0(Easy).
double nextDifficulty(double d, Rating rating)
{
    const double delta = -w[6] * (grade(rating) - 3.0);
    const double damped = d + delta * (10.0 - d) / 9.0;
    const double reverted = w[7] * initialDifficulty(Rating::Easy) + (1.0 - w[7]) * damped;
    return std::clamp(reverted, 1.0, 10.0);
}

// A review recalled (Hard, Good, Easy) some days on:
//   S' = S·(1 + e^w8·(11 − D)·S^(−w9)·(e^(w10·(1 − R)) − 1)·w15 [Hard]·w16 [Easy])
double recallStability(double d, double s, double r, Rating rating)
{
    const double hardPenalty = rating == Rating::Hard ? w[15] : 1.0;
    const double easyBonus = rating == Rating::Easy ? w[16] : 1.0;
    const double growth = std::exp(w[8]) * (11.0 - d) * std::pow(s, -w[9]) *
                          (std::exp(w[10] * (1.0 - r)) - 1.0) * hardPenalty * easyBonus;
    return clampStability(s * (1.0 + growth));
}

// A lapse (Again) some days on:
//   S' = w11·D^(−w12)·((S + 1)^w13 − 1)·e^(w14·(1 − R)),
// never above S / e^(w17·w18), the most a same-day Again could leave.
double lapseStability(double d, double s, double r)
{
    const double forgotten = w[11] * std::pow(d, -w[12]) * (std::pow(s + 1.0, w[13]) - 1.0) *
                             std::exp(w[14] * (1.0 - r));
    const double ceiling = s / std::exp(w[17] * w[18]);
    return clampStability(std::min(forgotten, ceiling));
}

// A review on the same day as the one before:
//   S' = S·e^(w17·(G − 3 + w18))·S^(−w19),
// the factor at least 1 for Hard, Good and Easy, so an answer recalled never
// lowers S.
double shortTermStability(double s, Rating rating)
{
    double factor = std::exp(w[17] * (grade(rating) - 3.0 + w[18])) * std::pow(s, -w[19]);
    if (rating >= Rating::Hard)
        factor = std::max(factor, 1.0);
    return clampStability(s * factor);
}

} // namespace

double retrievability(double elapsedDays, double stability)
{
    return std::pow(1.0 + decayFactor() * elapsedDays / stability, -w[20]);
}

int intervalDays(double stability)
{
    // I(r, S) = S / F · (r^(−1/w20) − 1) is S itself at the desired retention
    // of 0.9; taken as S, not computed, so that S = 2.5 rounds to 3 and not,
    // through F / F = 0.999…, to 2.
    static_assert(kDesiredRetention == 0.9);
    return int(std::clamp(std::round(stability), 1.0, double(kMaximumIntervalDays)));
}

MemoryState first(Rating rating)
{
    return {clampStability(w[static_cast<int>(rating) - 1]),
            std::clamp(initialDifficulty(rating), 1.0, 10.0)};
}

MemoryState next(const MemoryState &memory, int elapsedDays, Rating rating)
{
    const double s = memory.stability;
    const double d = memory.difficulty;
    MemoryState result;
    result.difficulty = nextDifficulty(d, rating);
    if (elapsedDays <= 0) {
        result.stability = shortTermStability(s, rating);
    } else {
        const double r = retrievability(elapsedDays, s);
        result.stability =
            rating == Rating::Again ? lapseStability(d, s, r) : recallStability(d, s, r, rating);
    }
    return result;
}

} // namespace FsrsModel
