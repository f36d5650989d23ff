/*
 * Lays out one KanaCell per syllable and passes figures and cards on to them. The constructor
 * files the cells in m_cells under their romaji, and setStatistics() and setReviews() use that key
 * to find what belongs to each cell.
 */
#include "progress/kana_chart.h"

#include "catalogue/resource_names.h"

#include <QGridLayout>

KanaChart::KanaChart(TestKind test, Syllabary syllabary, QWidget *parent)
    : QWidget(parent), m_test(test), m_syllabary(syllabary)
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(2);
    grid->setContentsMargins(0, 0, 0, 0);
    // The test list names each syllable the way the record does.
    for (int list = 1; list <= KanaCatalogue::kSyllables; ++list) {
        const int cellNumber = KanaCatalogue::cellOfListNumber(list);
        const int row = KanaCatalogue::rowOfCell(cellNumber);
        const int column = KanaCatalogue::columnOfCell(cellNumber);
        const QString romaji = ResourceNames::text(KanaCatalogue::testRomaji(list));
        auto *cell = new KanaCell(
            test, romaji, ResourceNames::text(KanaCatalogue::kana(cellNumber, syllabary)), this);
        // Catalogue rows become grid columns, and counting from 1 becomes counting from 0: row 2,
        // column 3 lands in grid row 2, grid column 1.
        grid->addWidget(cell, column - 1, row - 1);
        m_cells.insert(romaji, cell);
        // Row and column are captured by value because the loop's variables are gone by the time
        // of a click.
        connect(cell, &QAbstractButton::clicked, this,
                [this, row, column] { emit kanaClicked(row, column); });
    }
    // Gives places without a syllable their full size too. It must come before minimumSize() is
    // read below.
    for (int row = 0; row < KanaCatalogue::kRows; ++row)
        grid->setColumnMinimumWidth(row, KanaCell::kWidth);
    for (int vowel = 0; vowel < KanaCatalogue::kColumns; ++vowel)
        grid->setRowMinimumHeight(vowel, KanaCell::kHeight);
    // The chart never shrinks below its cells, whatever the window's height.
    setFixedSize(grid->minimumSize());
}

void KanaChart::setStatistics(const QHash<QString, ProgressStatistics::KanaStats> &stats)
{
    // Goes through the cells, not the figures, so a kana missing from stats is reset to never
    // asked.
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        const auto found = stats.constFind(it.key());
        it.value()->setStatistics(found == stats.cend() ? nullptr : &*found);
    }
}

void KanaChart::setReviews(const ReviewCards &cards)
{
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        it.value()->setReview(cards.card(it.key(), m_test, m_syllabary), cards.today());
}
