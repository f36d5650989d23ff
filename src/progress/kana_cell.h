#pragma once

#include "progress/progress_statistics.h"
#include "progress/review_cards.h"

#include <QAbstractButton>

// One kana of the progress chart: the kana on a background coloured by how
// likely it is to be recalled now (grey: never asked; red → amber → green),
// its share of right answers and, for reading, its median time; the tooltip
// adds when it is next due. A click studies the kana.
class KanaCell : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int kWidth = 42;
    static constexpr int kHeight = 46;

    KanaCell(TestKind test, const QString &romaji, const QString &kana, QWidget *parent = nullptr);

    // The kana's figures; none when it was never asked.
    void setStatistics(const ProgressStatistics::KanaStats *stats);
    // Its card of the memory model, after setStatistics(); none for no colour by recall.
    void setReview(const ReviewCard *card, QDate today);
    QColor colour() const { return m_colour; }
    // "80%" and, for reading, the median time "1.2s", on two lines.
    QString figures() const { return m_figures; }
    QString romaji() const { return m_romaji; }

    // Grey for a kana never asked, a pale blue for one asked but never
    // judged, else from red (0) through amber to green (1).
    static QColor masteryColour(const ProgressStatistics::KanaStats *stats);
    // Green when recall is sure, amber at 90 % (due for review), red at 80 %
    // or less: the hue runs from 0 at 0.8 to 120 at 1.
    static QColor recallColour(double recall);

    QSize sizeHint() const override { return QSize(kWidth, kHeight); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TestKind m_test;
    QString m_romaji;
    QString m_kana;
    QColor m_colour;
    QString m_figures;
    QString m_tip; // what setStatistics() says
};
