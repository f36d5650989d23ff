/*
 * Replays a history of answers into one flat list of cards and answers questions about what is
 * due. The constructor lays out the blank cards, rates each answer and applies it to its card,
 * then works out recall and due dates as of now. The queries read that finished list, finding a
 * card by its block and its list number. Answers are applied in the order given, so the history
 * has to be oldest first.
 */
#include "progress/review_cards.h"

#include "progress/review_rating.h"

#include <QHash>

namespace {

constexpr qint64 kMsPerDay = 24 * 60 * 60 * 1000;
const QDate kDayZero(1970, 1, 1);

// Test-list romaji → list number, built once.
const QHash<QString, int> &listNumbers()
{
    // Numbers start at 1, so the 0 that value() gives for a missing key means an unknown romaji.
    static const QHash<QString, int> numbers = [] {
        QHash<QString, int> map;
        const QStringList list = ProgressNames::testList(KanaCatalogue::kSyllables);
        for (qsizetype i = 0; i < list.size(); ++i)
            map.insert(list.at(i), int(i) + 1);
        return map;
    }();
    return numbers;
}

} // namespace

qint64 ReviewCards::dayNumber(const QDateTime &at, int offsetSeconds)
{
    const qint64 local = at.toMSecsSinceEpoch() + qint64(offsetSeconds) * 1000;
    // Rounds down on both sides of 1970, where plain division would round towards zero: a local
    // time of -1 ms gives day -1, and 0 gives day 0.
    return local >= 0 ? local / kMsPerDay : -((-local + kMsPerDay - 1) / kMsPerDay);
}

// The position of a group of kKana cards in m_cards, which has to match the nested loops of the
// constructor. Katakana drawing is block 3, so with 71 kana its card number 5 sits at 3 * 71 + 5 -
// 1 = 217.
int ReviewCards::block(TestKind test, Syllabary syllabary)
{
    return (syllabary == Syllabary::Hiragana ? 0 : 2) + (test == TestKind::Recognition ? 0 : 1);
}

ReviewCards::ReviewCards(const ProgressHistory &history, const QDateTime &now,
                         QList<AnswerReview> *eachAnswer)
{
    if (eachAnswer) {
        eachAnswer->clear();
        eachAnswer->reserve(history.answers.size());
    }
    // The offset of now is applied to every answer, even one recorded under another offset, so all
    // days are counted on one scale.
    const int offset = now.offsetFromUtc();
    const qint64 today = dayNumber(now, offset);
    m_today = kDayZero.addDays(today);

    const QStringList list = ProgressNames::testList(kKana);
    m_cards.reserve(kCards);
    for (Syllabary syllabary : {Syllabary::Hiragana, Syllabary::Katakana}) {
        for (TestKind test : {TestKind::Recognition, TestKind::Drawing}) {
            for (int number = 1; number <= kKana; ++number) {
                ReviewCard card;
                card.romaji = list.at(number - 1);
                card.listNumber = number;
                card.test = test;
                card.syllabary = syllabary;
                m_cards.append(card);
            }
        }
    }

    // Whether each session asked by sound alone: reading times are measured
    // against the same way of asking.
    QHash<qint64, bool> audioOnly;
    for (const SessionRecord &s : history.sessions)
        audioOnly.insert(s.id, s.info.audioOnly);
    ReviewRating::ReadingTimes readingTimes[2][2]; // [syllabary][audio only]

    const QHash<QString, int> &numbers = listNumbers();
    // A blank entry is appended before anything can skip the answer, which keeps eachAnswer index
    // for index with the history.
    for (const AnswerRecord &answer : history.answers) {
        if (eachAnswer)
            eachAnswer->append(AnswerReview{});
        const int number = numbers.value(answer.asked);
        if (number == 0 || !answer.answeredAt.isValid())
            continue;
        std::optional<FsrsModel::Rating> rating;
        if (answer.test == TestKind::Recognition) {
            ReviewRating::ReadingTimes &times =
                readingTimes[answer.syllabary == Syllabary::Katakana]
                            [audioOnly.value(answer.sessionId)];
            // Rated before its own time is added, so an answer is measured against earlier ones
            // only. Answers rated Again add no time.
            rating = ReviewRating::reading(answer, times);
            if (rating != FsrsModel::Rating::Again)
                times.addRight(answer.ms);
        } else {
            rating = ReviewRating::writing(answer);
        }
        if (!rating)
            continue;
        ReviewCard &card = m_cards[block(answer.test, answer.syllabary) * kKana + number - 1];
        card.schedule.review(dayNumber(answer.answeredAt, offset), *rating);
        if (!card.firstReview.isValid())
            card.firstReview = answer.answeredAt;
        card.lastReview = answer.answeredAt;
        if (eachAnswer)
            eachAnswer->last() = {rating, card.schedule.memory().stability,
                                  card.schedule.memory().difficulty, card.schedule.intervalDays(),
                                  kDayZero.addDays(card.schedule.dueDay())};
    }

    // Runs after the whole replay, because recall and due date depend on the last review of each
    // card.
    for (ReviewCard &card : m_cards) {
        if (card.isNew())
            continue;
        // Fractions of a day count here: 6 hours give 0.25. A last review later than now counts as
        // no time passed.
        const double days = std::max<qint64>(card.lastReview.msecsTo(now), 0) / double(kMsPerDay);
        card.recall = FsrsModel::retrievability(days, card.schedule.memory().stability);
        card.due = kDayZero.addDays(card.schedule.dueDay());
        card.isDue = card.schedule.dueDay() <= today;
    }
}

QList<ReviewCard> ReviewCards::cards(TestKind test, Syllabary syllabary) const
{
    return m_cards.mid(block(test, syllabary) * kKana, kKana);
}

const ReviewCard *ReviewCards::card(const QString &romaji, TestKind test, Syllabary syllabary) const
{
    const int number = listNumbers().value(romaji);
    // Points into m_cards, so it is valid only as long as this object.
    return number > 0 ? &m_cards.at(block(test, syllabary) * kKana + number - 1) : nullptr;
}

int ReviewCards::dueCount(TestKind test, Syllabary syllabary) const
{
    int count = 0;
    for (const ReviewCard &card : cards(test, syllabary))
        count += card.isDue ? 1 : 0;
    return count;
}

int ReviewCards::newToday(TestKind test, Syllabary syllabary) const
{
    int count = 0;
    // daysTo() turns m_today back into the day number that the schedule was given.
    for (const ReviewCard &card : cards(test, syllabary))
        count += !card.isNew() && card.schedule.firstReviewDay() == kDayZero.daysTo(m_today);
    return count;
}

QList<int> ReviewCards::forecast(TestKind test, Syllabary syllabary, int days) const
{
    QList<int> counts(std::max(days, 0), 0);
    for (const ReviewCard &card : cards(test, syllabary)) {
        if (card.isNew())
            continue;
        // Overdue cards give a negative distance and are moved to day 0. With days = 3, a card due
        // in 2 days lands in the last slot and one due in 3 is left out.
        const qint64 day = std::max<qint64>(m_today.daysTo(card.due), 0);
        if (day < counts.size())
            ++counts[day];
    }
    return counts;
}
