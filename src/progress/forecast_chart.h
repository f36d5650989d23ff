#pragma once

#include "progress/review_cards.h"

#include <QChartView>

class QBarCategoryAxis;
class QBarSet;
class QValueAxis;

// How many kana fall due for review on each of the next 14 days, reading
// and writing stacked, for one syllabary; today's bar holds those overdue.
class ForecastChart : public QChartView
{
    Q_OBJECT
public:
    static constexpr int kDays = 14;

    explicit ForecastChart(QWidget *parent = nullptr);

    void setCards(const ReviewCards &cards, Syllabary syllabary);
    // The bars shown for a test, today first.
    QList<int> counts(TestKind test) const;
    // The day under each bar: "Today", then the day of the month.
    QStringList dayLabels() const;

private:
    QBarSet *m_reading;
    QBarSet *m_writing;
    QBarCategoryAxis *m_days;
    QValueAxis *m_count;
};
