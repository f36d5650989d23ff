#include "study/practice_pad.h"

#include "platform/time/scheduler.h"

#include <QMouseEvent>
#include <QPainter>

PracticePad::PracticePad(const Clock &clock, QSize size, QWidget *parent)
    : QWidget(parent), m_clock(clock), m_surface(size, QImage::Format_RGB32)
{
    m_surface.fill(Qt::white);
    setFixedSize(size);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

void PracticePad::moveTo(QPoint point)
{
    m_penPosition = point;
    m_penDownMs = m_clock.nowMs();
    m_strokeOpen = false;
}

void PracticePad::lineTo(QPoint point)
{
    QPainter painter(&m_surface);
    painter.setPen(QPen(Qt::black, m_penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(m_penPosition, point);

    if (!m_strokeOpen) {
        // The stroke starts where the pen went down, at the moment it did.
        m_strokes.append({{QPointF(m_penPosition)}, {m_penDownMs}});
        m_strokeOpen = true;
    }
    m_strokes.last().points.append(QPointF(point));
    m_strokes.last().timesMs.append(m_clock.nowMs());
    m_penPosition = point;
    update();
}

void PracticePad::wipe()
{
    m_surface.fill(Qt::white);
    clearStrokes();
    update();
}

void PracticePad::clearStrokes()
{
    m_strokes.clear();
    m_strokeOpen = false;
}

void PracticePad::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
}

void PracticePad::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(event->button(), event->buttons(), event->position().toPoint());
}

void PracticePad::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMove(event->position().toPoint());
}

void PracticePad::mouseReleaseEvent(QMouseEvent *)
{
    emit mouseUp();
}

void PracticePad::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click comes only as this event, never as
    // a press of its own: it wipes, then starts a stroke as any press does.
    emit doubleClicked();
    emit mouseDown(event->button(), event->buttons(), event->position().toPoint());
}
