#pragma once

#include "progress/fsrs_model.h"
#include "progress/progress_types.h"

#include <QList>
#include <optional>

// How each answer of the record rates the learner's recall of its kana for
// the memory model:
//
//   Reading (the recognition test)
//     wrong, or the time ran out              → Again
//     right, but slow                          → Hard
//     right                                    → Good
//   Writing (the drawing test)
//     the stroke check's fail                  → Again
//     a pass with notes                        → Hard
//     a pass                                   → Good
//     a drawing only shown, without a grade    → no rating (not a review)
//
// No answer rates Easy: a test cannot tell "easy" from "right".
//
// Slow: a right answer is slow when it took more than twice the median time
// of the learner's own latest 50 right answers in reading tests of the same
// syllabary asked the same way (written romaji, or the sound alone), given
// before it; until there are 10 of those, no answer is slow. Twice the
// typical time means the learner hesitated or searched the grid for it. The
// measure is the learner's own times, since how fast one finds a kana among
// 25 differs from one learner (and one screen) to the next, and the latest
// answers, so it follows the learner as they get faster. Only earlier answers
// count, so a rating once given never changes with later answers.
namespace ReviewRating {

inline constexpr double kSlowFactor = 2.0;
inline constexpr int kSlowWindow = 50;
inline constexpr int kSlowMinimum = 10;

// The latest right-answer times of one syllabary and one way of asking.
class ReadingTimes
{
public:
    // Whether a right answer taking ms is slow against the times so far.
    bool isSlow(int ms) const;
    // A right answer's time, after it has been rated.
    void addRight(int ms);

private:
    QList<int> m_latest; // oldest first, at most kSlowWindow
};

FsrsModel::Rating reading(const AnswerRecord &answer, const ReadingTimes &times);
std::optional<FsrsModel::Rating> writing(const AnswerRecord &answer);

} // namespace ReviewRating
