#pragma once

#include "progress/progress_statistics.h"

#include <QChartView>

class QLineSeries;

// Each test's score over time: one point per test session, its share of
// right answers, at the time it started.
class ScorePlot : public QChartView
{
    Q_OBJECT
public:
    explicit ScorePlot(QWidget *parent = nullptr);

    void setHistory(const ProgressHistory &history);
    // The points shown for a test: x in milliseconds since the epoch, y in per cent.
    QList<QPointF> points(TestKind test) const;

private:
    QLineSeries *m_reading;
    QLineSeries *m_writing;
};
