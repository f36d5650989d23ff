/*
 * Splits the candidate kana into groups by the state of their cards, sorts each group and joins
 * them into one list. The fresh group is cut in two at the day's allowance, and the known kana go
 * between the parts. Romaji without a card skip the sorting.
 */
#include "progress/review_order.h"

#include <algorithm>

namespace ReviewOrder {
namespace {

bool weakerFirst(const ReviewCard *a, const ReviewCard *b)
{
    // Recall is compared exactly: a tolerance could make ties that don't carry over from pair to
    // pair, which std::sort does not allow.
    if (a->recall != b->recall)
        return a->recall < b->recall;
    const double sa = a->schedule.memory().stability;
    const double sb = b->schedule.memory().stability;
    if (sa != sb)
        return sa < sb;
    return a->listNumber < b->listNumber;
}

bool listOrder(const ReviewCard *a, const ReviewCard *b)
{
    return a->listNumber < b->listNumber;
}

} // namespace

QStringList order(const ReviewCards &cards, TestKind test, Syllabary syllabary,
                  const QStringList &candidates)
{
    QStringList unique = candidates;
    unique.removeDuplicates();
    QList<const ReviewCard *> due, fresh, known;
    QStringList unknown;
    for (const QString &romaji : unique) {
        const ReviewCard *card = cards.card(romaji, test, syllabary);
        if (!card)
            unknown << romaji;
        else if (card->isNew())
            fresh << card;
        else if (card->isDue)
            due << card;
        else
            known << card;
    }
    std::sort(due.begin(), due.end(), weakerFirst);
    std::sort(fresh.begin(), fresh.end(), listOrder);
    std::sort(known.begin(), known.end(), weakerFirst);
    // With 4 kana first asked today, up to 6 fresh ones go before the known; with 12, the -2 left
    // is clamped to 0.
    const qsizetype allowance =
        std::clamp<qsizetype>(kNewPerDay - cards.newToday(test, syllabary), 0, fresh.size());

    QStringList ordered;
    ordered.reserve(unique.size());
    const auto append = [&ordered](const QList<const ReviewCard *> &list) {
        for (const ReviewCard *card : list)
            ordered << card->romaji;
    };
    append(due);
    append(fresh.mid(0, allowance));
    append(known);
    append(fresh.mid(allowance));
    return ordered + unknown;
}

} // namespace ReviewOrder
