#pragma once

#include <QString>
#include <array>
#include <string_view>

class RandomNumbers;

// The recognition test's 25 answer cells and the order of its questions,
// without widgets. Cells and questions are numbered 1 … 25; a slot holds a
// romaji of the test list, or nothing before the first fill.
class AnswerGrid
{
public:
    static constexpr int kCells = 25;
    static constexpr int kBasePool = 46; // list numbers 1 … 46: the base alphabet
    static constexpr int kFullPool = 71; // all of the test list

    // Fills cells 1 … 25 in turn, each with a syllable of list numbers
    // 1 … poolSize drawn until it is on none of the cells before it; placed
    // is told each cell's syllable as it is stored. poolSize is kept within
    // 25 … 71, so there are always enough syllables to draw from.
    template <typename Placed> void fill(int poolSize, RandomNumbers &random, Placed placed);
    // Draws the order of the questions: cells drawn until each syllable is
    // asked once. Does nothing before the first fill.
    void drawQuestionOrder(RandomNumbers &random);

    // The forms "Practise Weak Kana" uses: cells 1 … 25 given the syllables
    // of kana in turn, and the questions asked in the order of order. Each
    // takes 25 different syllables (of the test list; for the order, those
    // on the cells) and does nothing otherwise.
    using Syllables = std::array<std::string_view, kCells>;
    template <typename Placed> void fillWith(const Syllables &kana, Placed placed);
    void setQuestionOrder(const Syllables &order);
    // Whether the syllables are 25 different ones, each on a cell when onCells.
    bool areDistinct(const Syllables &kana, bool onCells) const;

    // Whether s is on one of cells 1 … k (exact, case-sensitive).
    bool cellHasKana(std::string_view s, int k) const;
    // Whether s is one of questions 1 … j.
    bool orderHasKana(std::string_view s, int j) const;

    std::string_view cellKana(int cell) const;
    std::string_view question(int j) const;
    // The cell showing s; 0 when none does.
    int cellOf(std::string_view s) const;

private:
    std::string_view drawCandidate(int poolSize, RandomNumbers &random) const;

    std::array<std::string_view, kCells + 1> m_cellKana{};      // slot 0 unused
    std::array<std::string_view, kCells + 1> m_questionOrder{}; // slot 0 unused
};

// The prompt's text for a romaji: right-aligned to three characters with
// leading blanks ("  A", " KA", "SHI").
QString promptText(std::string_view romaji);

template <typename Placed> void AnswerGrid::fillWith(const Syllables &kana, Placed placed)
{
    if (!areDistinct(kana, false))
        return;
    for (int k = 1; k <= kCells; ++k) {
        m_cellKana[k] = kana[k - 1];
        placed(k, m_cellKana[k]);
    }
}

template <typename Placed> void AnswerGrid::fill(int poolSize, RandomNumbers &random, Placed placed)
{
    poolSize = poolSize < kCells ? kCells : poolSize > kFullPool ? kFullPool : poolSize;
    for (int k = 1; k <= kCells; ++k) {
        m_cellKana[k] = {};
        std::string_view candidate;
        do
            candidate = drawCandidate(poolSize, random);
        while (cellHasKana(candidate, k));
        m_cellKana[k] = candidate;
        placed(k, candidate);
    }
}
