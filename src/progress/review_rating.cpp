/*
 * Turns one answer into a rating, or into none for a drawing only shown. Reading answers are
 * judged against a window of earlier times, which the caller fills by calling addRight after each
 * rating.
 */
#include "progress/review_rating.h"

#include <algorithm>
#include <array>

using FsrsModel::Rating;

namespace ReviewRating {

bool ReadingTimes::isSlow(int ms) const
{
    if (m_latest.size() < kSlowMinimum)
        return false;
    // A fixed array is large enough because addRight never lets the window grow past kSlowWindow.
    std::array<int, kSlowWindow> sorted{};
    const auto end = std::copy(m_latest.cbegin(), m_latest.cend(), sorted.begin());
    const qsizetype n = m_latest.size();
    std::sort(sorted.begin(), end);
    // If the middle two of ten times are 900 and 1100, the median is 1000: 2000 ms is not slow,
    // 2001 is.
    const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    return ms > kSlowFactor * median;
}

void ReadingTimes::addRight(int ms)
{
    if (m_latest.size() == kSlowWindow)
        m_latest.removeFirst();
    m_latest.append(ms);
}

Rating reading(const AnswerRecord &answer, const ReadingTimes &times)
{
    if (!answer.right.value_or(false) || answer.timedOut)
        return Rating::Again;
    return times.isSlow(answer.ms) ? Rating::Hard : Rating::Good;
}

std::optional<Rating> writing(const AnswerRecord &answer)
{
    switch (answer.verdict) {
    case DrawingVerdict::Fail:
        return Rating::Again;
    case DrawingVerdict::PassWithNotes:
        return Rating::Hard;
    case DrawingVerdict::Pass:
        return Rating::Good;
    case DrawingVerdict::Shown:
        break;
    }
    return std::nullopt;
}

} // namespace ReviewRating
