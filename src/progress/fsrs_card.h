#pragma once

#include "progress/fsrs_model.h"

#include <QtGlobal>

// One card's schedule under the memory model: its memory after each review,
// the day of its last review and the interval set then. Days are whole
// calendar days numbered from any fixed day (the replay uses days since
// 1 January 1970 in the learner's time zone).
class FsrsCard
{
public:
    bool isNew() const { return m_reviews == 0; }
    int reviews() const { return m_reviews; }

    // A review on the given day, not before the last one's (an earlier day
    // counts as the same day).
    void review(qint64 day, FsrsModel::Rating rating);

    const FsrsModel::MemoryState &memory() const { return m_memory; }
    qint64 firstReviewDay() const { return m_firstDay; }
    qint64 lastReviewDay() const { return m_lastDay; }
    int intervalDays() const { return m_interval; }
    // The day the card falls due: its last review's day plus its interval.
    qint64 dueDay() const { return m_lastDay + m_interval; }

    // The interval a review with this rating gets from the memory each rating
    // would leave: each rating's interval is at least one day longer than the
    // one below it's, so a better answer never brings a kana back sooner.
    static int monotonicInterval(const FsrsModel::MemoryState (&byRating)[4],
                                 FsrsModel::Rating rating);

private:
    FsrsModel::MemoryState m_memory;
    qint64 m_firstDay = 0;
    qint64 m_lastDay = 0;
    int m_interval = 0;
    int m_reviews = 0;
};
