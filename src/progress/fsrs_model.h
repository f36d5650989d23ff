#pragma once

#include <array>

// The FSRS-6 memory model (Free Spaced Repetition Scheduler, version 6) with
// its published default weights, written from its published formulas. A
// card's memory is its stability S (the days after which recall falls to
// 90 %) and its difficulty D (1 … 10). Time is counted in whole days: a
// review on the same day as the one before it has 0 elapsed days and
// follows the short-term rule.
namespace FsrsModel {

enum class Rating
{
    Again = 1,
    Hard = 2,
    Good = 3,
    Easy = 4
};

inline constexpr std::array<double, 21> kWeights = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
inline constexpr double kDesiredRetention = 0.9;
inline constexpr double kMinStability = 0.001;
inline constexpr double kMaxStability = 36500;
inline constexpr int kMaximumIntervalDays = 36500;

struct MemoryState
{
    double stability = 0;
    double difficulty = 0;
};

// The probability of recall after elapsedDays, by the power forgetting curve
//   R(t, S) = (1 + F·t/S)^(−w20),  F = 0.9^(−1/w20) − 1
// (R = 0.9 when t = S).
double retrievability(double elapsedDays, double stability);

// The days until recall falls to the desired retention, rounded to whole
// days, at least 1 and at most the maximum interval.
int intervalDays(double stability);

// The memory after a card's first review.
MemoryState first(Rating rating);

// The memory after a review elapsedDays (≥ 0) after the one before.
MemoryState next(const MemoryState &memory, int elapsedDays, Rating rating);

} // namespace FsrsModel
