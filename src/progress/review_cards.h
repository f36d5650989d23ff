#pragma once

#include "progress/fsrs_card.h"
#include "progress/progress_types.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <optional>

// One card of the memory model: a kana, in one skill (reading: the
// recognition test; writing: the drawing test) and one syllabary.
struct ReviewCard
{
    QString romaji;
    int listNumber = 0; // 1 … 71, its place in the test list, row by row
    TestKind test = TestKind::Recognition;
    Syllabary syllabary = Syllabary::Hiragana;
    FsrsCard schedule;
    QDateTime firstReview; // as recorded (UTC); null while new
    QDateTime lastReview;

    // As of the "now" the cards were replayed for.
    // The probability of recall now, from the time since the last review to
    // the minute (the schedule counts whole days; a kana missed an hour ago
    // is already less sure than one read right then); 0 while new.
    double recall = 0;
    QDate due; // the day it falls due; null while new
    bool isDue = false;

    bool isNew() const { return schedule.isNew(); }
};

// What one answer did to its card: its rating and the card's state after it;
// no rating for an answer that is not a review (a drawing only shown, a
// romaji not in the test list).
struct AnswerReview
{
    std::optional<FsrsModel::Rating> rating;
    double stability = 0;
    double difficulty = 0;
    int intervalDays = 0;
    QDate due;
};

// The state of every card, derived from the record alone by replaying each
// card's answers, oldest first, rated as ReviewRating says: the record stays
// the one source of truth. Days are the calendar days of now's time zone (the
// learner's, in the program; UTC in the tests), a review on the same day as
// the one before following the model's short-term rule.
class ReviewCards
{
public:
    static constexpr int kKana = KanaCatalogue::kSyllables;
    static constexpr int kCards = kKana * 4;

    // eachAnswer, when given, receives what each answer of the history did,
    // in the history's order.
    ReviewCards(const ProgressHistory &history, const QDateTime &now,
                QList<AnswerReview> *eachAnswer = nullptr);

    QDate today() const { return m_today; }
    // Every card: hiragana reading, hiragana writing, katakana reading,
    // katakana writing, each in test-list order.
    const QList<ReviewCard> &all() const { return m_cards; }
    // The cards of one skill and syllabary, in test-list order.
    QList<ReviewCard> cards(TestKind test, Syllabary syllabary) const;
    // Null for a romaji not in the test list.
    const ReviewCard *card(const QString &romaji, TestKind test, Syllabary syllabary) const;

    int dueCount(TestKind test, Syllabary syllabary) const;
    // Cards first reviewed today.
    int newToday(TestKind test, Syllabary syllabary) const;
    // How many cards fall due on each of the next days: [0] those due today
    // or overdue, [1] tomorrow …
    QList<int> forecast(TestKind test, Syllabary syllabary, int days) const;

    // A moment's calendar day, counted from 1 January 1970, in the time zone
    // of offsetSeconds east of UTC.
    static qint64 dayNumber(const QDateTime &at, int offsetSeconds);

private:
    static int block(TestKind test, Syllabary syllabary);

    QDate m_today;
    QList<ReviewCard> m_cards;
};
