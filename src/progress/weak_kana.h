#pragma once

#include "progress/progress_statistics.h"

#include <QStringList>
#include <functional>

// "Practise Weak Kana": the tests draw their kana weighted towards those the
// record shows to be weak instead of uniformly, still without repeats.
namespace WeakKana {

// A random number uniform in [0, 1): the test window's own generator.
using UniformSource = std::function<double()>;

// A kana never asked outweighs any kana asked; among kana asked, each is
// drawn with the weight
//   1 + 6 × (1 − mastery) + 2 × slowness + 2 × confusion
// where slowness is how far its median time lies above the typical time of
// the test (0 at or below it, 1 at twice it or more) and confusion is the
// share of its questions answered with another kana, doubled (1 at half or
// more). A kana known well and read quickly weighs 1, the weakest 11. A kana
// asked but never judged (drawings only shown) counts as half known.
inline constexpr double kNeverAskedWeight = 12.0;

double weight(const ProgressStatistics::KanaStats *stats, std::optional<double> typicalMs);

// The weight of each candidate from the record of one test and syllabary.
QList<double> weights(const ProgressHistory &history, TestKind test, Syllabary syllabary,
                      const QStringList &candidates);

// Draws count different kana from the candidates (repeats among them count
// once), each draw weighted as above among those not yet drawn; all of them
// in a weighted order when count is their number or more. A pure function of
// its arguments: the same record and the same random numbers give the same
// kana.
QStringList pick(const ProgressHistory &history, TestKind test, Syllabary syllabary,
                 const QStringList &candidates, int count, const UniformSource &random);

} // namespace WeakKana
