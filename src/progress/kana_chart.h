#pragma once

#include "progress/kana_cell.h"

#include <QHash>
#include <QWidget>

// One syllabary laid out as the kana chart, for one test: the 16 rows of the
// grid as columns from left to right (A, KA, GA, SA …), the five vowels from
// top to bottom. A click on a cell reports the grid row and column of its kana.
class KanaChart : public QWidget
{
    Q_OBJECT
public:
    KanaChart(TestKind test, Syllabary syllabary, QWidget *parent = nullptr);

    void setStatistics(const QHash<QString, ProgressStatistics::KanaStats> &stats);
    // Each kana's card of this test and syllabary, after setStatistics().
    void setReviews(const ReviewCards &cards);
    KanaCell *cell(const QString &romaji) const { return m_cells.value(romaji); }
    TestKind test() const { return m_test; }
    Syllabary syllabary() const { return m_syllabary; }

signals:
    void kanaClicked(int row, int column);

private:
    TestKind m_test;
    Syllabary m_syllabary;
    QHash<QString, KanaCell *> m_cells; // by test-list romaji
};
