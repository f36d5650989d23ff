/*
 * Paints a vertical gradient as bands of one colour each. bandOfRow() and paintEvent() use the
 * same rounded-down band edges, so asking for a row's band gives what is painted there.
 */
#include "platform/widgets/sr_gradient.h"

#include <QPaintEvent>
#include <QPainter>

TSRGradient::TSRGradient(QWidget *parent) : QWidget(parent)
{
    // Qt does not clear the background first, so paintEvent() has to cover every exposed row.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TSRGradient::setBeginColor(const QColor &color)
{
    m_begin = color;
    update();
}

void TSRGradient::setEndColor(const QColor &color)
{
    m_end = color;
    update();
}

void TSRGradient::setBandCount(int bands)
{
    // At least one band, since the count is a divisor below.
    m_bands = qMax(1, bands);
    update();
}

QColor TSRGradient::bandColor(int band) const
{
    // A single band would divide by n - 1 = 0.
    if (m_bands == 1)
        return m_begin;
    const auto mix = [this, band](int from, int to) {
        return from + (to - from) * band / (m_bands - 1);
    };
    return QColor(mix(m_begin.red(), m_end.red()), mix(m_begin.green(), m_end.green()),
                  mix(m_begin.blue(), m_end.blue()));
}

int TSRGradient::bandOfRow(int y) const
{
    // The last band whose first row is at or above y.
    const int h = qMax(1, height());
    // A first guess; rounding can put it off, and the loops correct it against the true band
    // edges.
    int band = int(qint64(y) * m_bands / h);
    while (band > 0 && qint64(band) * h / m_bands > y)
        --band;
    while (band + 1 < m_bands && qint64(band + 1) * h / m_bands <= y)
        ++band;
    return qBound(0, band, m_bands - 1);
}

void TSRGradient::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    const int h = height();
    for (int band = 0; band < m_bands; ++band) {
        const int top = int(qint64(band) * h / m_bands);
        const int bottom = int(qint64(band + 1) * h / m_bands);
        // With more bands than rows some bands are empty and are skipped.
        if (bottom <= top || bottom <= dirty.top() || top > dirty.bottom())
            continue;
        painter.fillRect(QRect(0, top, width(), bottom - top), bandColor(band));
    }
}
