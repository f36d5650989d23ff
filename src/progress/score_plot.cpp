/*
 * Draws the scores of the two tests as lines on a shared time axis and a fixed axis of per cent.
 * The constructor builds the series and axes once; setHistory then refills the series and fits the
 * time axis to their points. The series also serve as the store that points() reads back.
 */
#include "progress/score_plot.h"

#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>

namespace {

constexpr qint64 kMinuteMs = 60 * 1000;
constexpr qint64 kDayMs = 24 * 60 * kMinuteMs;

QLineSeries *series(const QString &name, const QColor &colour)
{
    auto *line = new QLineSeries;
    line->setName(name);
    line->setColor(colour);
    line->setPointsVisible(true);
    line->setMarkerSize(6);
    return line;
}

void fill(QLineSeries *line, const QList<ProgressStatistics::SessionScore> &scores)
{
    QList<QPointF> points;
    for (const ProgressStatistics::SessionScore &s : scores)
        points.append(QPointF(double(s.startedAt.toMSecsSinceEpoch()), s.share() * 100.0));
    // Replaces the whole line at once, so points of an earlier history never linger and an empty
    // list clears it.
    line->replace(points);
}

} // namespace

ScorePlot::ScorePlot(QWidget *parent)
    : QChartView(parent), m_reading(series(tr("Reading"), QColor(0, 0, 128))),
      m_writing(series(tr("Writing"), QColor(200, 90, 0)))
{
    // The view's own chart: one set later would leave this one to its caller to delete.
    QChart *chart = this->chart();
    // The chart takes ownership of the series here. They must be in the chart before the loop
    // below can attach them to its axes.
    chart->addSeries(m_reading);
    chart->addSeries(m_writing);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundRoundness(0);

    auto *time = new QDateTimeAxis;
    time->setFormat(QStringLiteral("d MMM"));
    time->setTickCount(5);
    chart->addAxis(time, Qt::AlignBottom);
    auto *score = new QValueAxis;
    score->setRange(0, 100);
    score->setTickCount(6);
    score->setLabelFormat(QStringLiteral("%d%%"));
    chart->addAxis(score, Qt::AlignLeft);
    for (QLineSeries *line : {m_reading, m_writing}) {
        line->attachAxis(time);
        line->attachAxis(score);
    }
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(320, 200);
}

void ScorePlot::setHistory(const ProgressHistory &history)
{
    fill(m_reading, ProgressStatistics::scoreOverTime(history, TestKind::Recognition));
    fill(m_writing, ProgressStatistics::scoreOverTime(history, TestKind::Drawing));

    double first = 0;
    double last = 0;
    // Tells whether a point has been seen, so that the first one sets both ends instead of being
    // compared with the starting zeros.
    bool any = false;
    for (QLineSeries *line : {m_reading, m_writing}) {
        for (const QPointF &p : line->points()) {
            first = any ? std::min(first, p.x()) : p.x();
            last = any ? std::max(last, p.x()) : p.x();
            any = true;
        }
    }
    // Without points the axis shows the last seven days rather than the start of 1970.
    if (!any) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        first = double(now - 7 * kDayMs);
        last = double(now);
    }
    // A little room either side; the labels as fine as the span needs.
    const double span = last - first;
    // A single session has a span of 0, so the ten-minute minimum gives it a range of 20 minutes
    // instead of an empty one. A span of 10 days gets half a day on either side.
    const double margin = std::max(span * 0.05, double(kMinuteMs) * 10);
    // The cast holds because the constructor adds just one horizontal axis, a QDateTimeAxis.
    auto *axis = static_cast<QDateTimeAxis *>(chart()->axes(Qt::Horizontal).first());
    axis->setRange(QDateTime::fromMSecsSinceEpoch(qint64(first - margin)),
                   QDateTime::fromMSecsSinceEpoch(qint64(last + margin)));
    // The format goes by the visible width, margins included: 10 days of sessions make 11 days on
    // the axis, labelled by day and month.
    axis->setFormat(span + 2 * margin < 2.0 * kDayMs     ? QStringLiteral("d MMM hh:mm")
                    : span + 2 * margin < 400.0 * kDayMs ? QStringLiteral("d MMM")
                                                         : QStringLiteral("MMM yyyy"));
    chart()->setTitle(any ? QString() : tr("No test taken yet"));
    // The scene repaints only the items it knows have changed; a series
    // emptied by Forget would leave its old line on the screen.
    viewport()->update();
}

QList<QPointF> ScorePlot::points(TestKind test) const
{
    return (test == TestKind::Recognition ? m_reading : m_writing)->points();
}
