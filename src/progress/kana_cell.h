#pragma once

#include "progress/progress_statistics.h"

#include <QAbstractButton>

// One kana of the progress chart: the kana on a background coloured by how
// well it is known (grey: never asked; red → amber → green with its
// mastery), its share of right answers and, for reading, its median time.
// A click studies the kana.
class KanaCell : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int kWidth = 42;
    static constexpr int kHeight = 46;

    KanaCell(TestKind test, const QString &romaji, const QString &kana, QWidget *parent = nullptr);

    // The kana's figures; none when it was never asked.
    void setStatistics(const ProgressStatistics::KanaStats *stats);
    QColor colour() const { return m_colour; }
    // "80%" and, for reading, the median time "1.2s", on two lines.
    QString figures() const { return m_figures; }
    QString romaji() const { return m_romaji; }

    // Grey for a kana never asked, a pale blue for one asked but never
    // judged, else from red (0) through amber to green (1).
    static QColor masteryColour(const ProgressStatistics::KanaStats *stats);

    QSize sizeHint() const override { return QSize(kWidth, kHeight); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TestKind m_test;
    QString m_romaji;
    QString m_kana;
    QColor m_colour;
    QString m_figures;
};
