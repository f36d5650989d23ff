/*
 * Draws the order of the 25 questions and looks syllables up among cells and questions. The cells
 * must be filled first, because the order is drawn from them. Slots hold views and not copies, so
 * the text behind them must outlive the grid.
 */
#include "quiz/recognition/answer_grid.h"

#include "catalogue/kana_catalogue.h"
#include "catalogue/resource_names.h"
#include "platform/random/random_numbers.h"

std::string_view AnswerGrid::drawCandidate(int poolSize, RandomNumbers &random) const
{
    return KanaCatalogue::testRomaji(random.below(poolSize) + 1);
}

void AnswerGrid::drawQuestionOrder(RandomNumbers &random)
{
    // On empty cells the loop below would never end, since an empty candidate always matches the
    // slot just cleared.
    if (cellHasKana({}, kCells))
        return; // not filled yet: there is nothing to ask
    for (int j = 1; j <= kCells; ++j) {
        // The search covers slot j itself, so a syllable left there from an earlier round would be
        // refused. At j = 25 it could be the only one left, and the loop would not end.
        m_questionOrder[j] = {};
        std::string_view candidate;
        do
            candidate = m_cellKana[random.below(kCells) + 1];
        while (orderHasKana(candidate, j));
        m_questionOrder[j] = candidate;
    }
}

void AnswerGrid::setQuestionOrder(const Syllables &order)
{
    // 25 different syllables that are all on the 25 cells must use each cell exactly once.
    if (!areDistinct(order, true))
        return;
    for (int j = 1; j <= kCells; ++j)
        m_questionOrder[j] = order[j - 1];
}

bool AnswerGrid::areDistinct(const Syllables &kana, bool onCells) const
{
    for (int i = 0; i < kCells; ++i) {
        if (kana[i].empty() || (onCells && cellOf(kana[i]) == 0))
            return false;
        for (int j = 0; j < i; ++j)
            if (kana[j] == kana[i])
                return false;
    }
    return true;
}

bool AnswerGrid::cellHasKana(std::string_view s, int k) const
{
    for (int i = 1; i <= k && i <= kCells; ++i)
        if (m_cellKana[i] == s)
            return true;
    return false;
}

bool AnswerGrid::orderHasKana(std::string_view s, int j) const
{
    for (int i = 1; i <= j && i <= kCells; ++i)
        if (m_questionOrder[i] == s)
            return true;
    return false;
}

std::string_view AnswerGrid::cellKana(int cell) const
{
    return cell >= 1 && cell <= kCells ? m_cellKana[cell] : std::string_view();
}

std::string_view AnswerGrid::question(int j) const
{
    return j >= 1 && j <= kCells ? m_questionOrder[j] : std::string_view();
}

int AnswerGrid::cellOf(std::string_view s) const
{
    // Unfilled slots are empty views, so without this an empty s would be found on cell 1 of a new
    // grid.
    if (s.empty())
        return 0;
    for (int k = 1; k <= kCells; ++k)
        if (m_cellKana[k] == s)
            return k;
    return 0;
}

QString promptText(std::string_view romaji)
{
    return ResourceNames::text(romaji).rightJustified(3, u' ');
}
