#include "study/practice_pad.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr QSize kPadSize(180, 150);
const QRect kWipeArea(0, 0, 200, 200); // larger than the pad: wipes it whole
} // namespace

PracticePad::PracticePad(QWidget *parent)
    : QWidget(parent), m_surface(kPadSize, QImage::Format_RGB32)
{
    m_surface.fill(Qt::white);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

void PracticePad::moveTo(QPoint point)
{
    m_penPosition = point;
}

void PracticePad::lineTo(QPoint point)
{
    QPainter painter(&m_surface);
    painter.setPen(QPen(Qt::black, m_penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(m_penPosition, point);
    m_penPosition = point;
    update();
}

void PracticePad::wipe()
{
    QPainter painter(&m_surface);
    painter.fillRect(kWipeArea, Qt::white);
    update();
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
