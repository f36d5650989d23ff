/*
 * Shows the coming reviews as stacked bars, one per day. The constructor builds the chart once and
 * keeps pointers to the two bar sets and two axes; setCards() then only refills those, and
 * counts() and dayLabels() read back from them what is shown, with no copy of the data kept beside
 * the chart.
 */
#include "progress/forecast_chart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>

ForecastChart::ForecastChart(QWidget *parent)
    : QChartView(parent), m_reading(new QBarSet(tr("Reading"))),
      m_writing(new QBarSet(tr("Writing"))), m_days(new QBarCategoryAxis), m_count(new QValueAxis)
{
    m_reading->setColor(QColor(0, 0, 128));
    m_writing->setColor(QColor(200, 90, 0));
    auto *bars = new QStackedBarSeries;
    bars->append(m_reading);
    bars->append(m_writing);

    // The view's own chart: one set later would leave this one to its caller to delete.
    QChart *chart = this->chart();
    chart->addSeries(bars);
    chart->setTitle(tr("Kana falling due, the next 14 days"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundRoundness(0);
    // Turned, so that "Today" fits under a bar two weeks wide.
    m_days->setLabelsAngle(-60);
    chart->addAxis(m_days, Qt::AlignBottom);
    m_count->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(m_count, Qt::AlignLeft);
    // An axis has to belong to the chart before a series can be attached to it, so both are added
    // first.
    bars->attachAxis(m_days);
    bars->attachAxis(m_count);
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(320, 200);
}

void ForecastChart::setCards(const ReviewCards &cards, Syllabary syllabary)
{
    const QList<int> reading = cards.forecast(TestKind::Recognition, syllabary, kDays);
    const QList<int> writing = cards.forecast(TestKind::Drawing, syllabary, kDays);
    m_reading->remove(0, m_reading->count());
    m_writing->remove(0, m_writing->count());
    QStringList days;
    int highest = 0;
    for (int day = 0; day < kDays; ++day) {
        m_reading->append(reading.at(day));
        m_writing->append(writing.at(day));
        highest = std::max(highest, reading.at(day) + writing.at(day));
        days << (day == 0 ? tr("Today") : QString::number(cards.today().addDays(day).day()));
    }
    // The old labels go first, or the new days would be added after them. Fourteen days in a row
    // never repeat a day of the month, so the labels stay distinct.
    m_days->clear();
    m_days->append(days);
    // Whole kana on the axis: its top a multiple of 4 above the highest bar.
    const int top = std::max(4, (highest + 3) / 4 * 4);
    m_count->setRange(0, top);
    m_count->setTickCount(5);
}

QList<int> ForecastChart::counts(TestKind test) const
{
    const QBarSet *set = test == TestKind::Recognition ? m_reading : m_writing;
    QList<int> result;
    // Bar sets hold floating-point values, hence the rounding back to whole counts.
    for (int i = 0; i < set->count(); ++i)
        result << qRound(set->at(i));
    return result;
}

QStringList ForecastChart::dayLabels() const
{
    return m_days->categories();
}
