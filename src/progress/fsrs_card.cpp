/*
 * Applies one review to a card: the interval is drawn from the memories of all ratings up to the
 * given one, but only the given rating's memory is kept.
 */
#include "progress/fsrs_card.h"

#include <algorithm>

using FsrsModel::Rating;

void FsrsCard::review(qint64 day, Rating rating)
{
    const qint64 reviewDay = isNew() ? day : std::max(day, m_lastDay);
    // The cap keeps the day difference within an int.
    const int elapsed = isNew() ? 0 : int(std::min<qint64>(reviewDay - m_lastDay, 1 << 30));
    FsrsModel::MemoryState byRating[4];
    for (int r = 1; r <= static_cast<int>(rating); ++r) {
        const Rating each = static_cast<Rating>(r);
        byRating[r - 1] =
            isNew() ? FsrsModel::first(each) : FsrsModel::next(m_memory, elapsed, each);
    }
    m_interval = monotonicInterval(byRating, rating);
    m_memory = byRating[static_cast<int>(rating) - 1];
    // Must come before the count goes up, since isNew() reads it.
    if (isNew())
        m_firstDay = reviewDay;
    m_lastDay = reviewDay;
    ++m_reviews;
}

int FsrsCard::monotonicInterval(const FsrsModel::MemoryState (&byRating)[4], Rating rating)
{
    int interval = 0;
    for (int r = 1; r <= static_cast<int>(rating); ++r) {
        const int own = FsrsModel::intervalDays(byRating[r - 1].stability);
        // Own intervals of 3, 3 and 4 days become 3, 4 and 5. At the maximum interval ratings can
        // tie.
        interval =
            r == 1 ? own : std::min(std::max(own, interval + 1), FsrsModel::kMaximumIntervalDays);
    }
    return interval;
}
