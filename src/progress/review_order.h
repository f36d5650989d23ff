#pragma once

#include "progress/review_cards.h"

#include <QStringList>

// The order in which "Practise Weak Kana" takes the kana of a test, for one
// skill and syllabary:
//   1. the kana due, the least likely to be recalled first;
//   2. then kana never asked, in the test list's order (row by row), at most
//      kNewPerDay a day in all: those first asked today count against it;
//   3. then every other kana asked before, the least likely to be recalled
//      first;
//   4. last, the kana never asked beyond the day's allowance, in the test
//      list's order, for a test that needs more kana than the rest.
// Among kana equally likely to be recalled, the one of lower stability (the
// one forgotten faster) comes first, then the one earlier in the list.
namespace ReviewOrder {

inline constexpr int kNewPerDay = 10;

// The candidates (repeats among them counted once) in that order; romaji not
// in the test list come last, in their given order.
QStringList order(const ReviewCards &cards, TestKind test, Syllabary syllabary,
                  const QStringList &candidates);

} // namespace ReviewOrder
