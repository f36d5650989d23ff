#include "widgets/practice_pad.h"

#include "platform/time/scheduler.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
QPen roundPen(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A line with a small filled head at its end, laid beside the stroke it
// belongs to (right of an upright stroke, above a level one) so that the
// stroke stays in view under it.
void drawArrow(QPainter &painter, const PadMarks::Arrow &arrow, qreal width, qreal apart)
{
    QLineF line = arrow.line;
    if (line.length() < 1)
        return;
    QPointF normal(-line.dy() / line.length(), line.dx() / line.length());
    const bool upright = std::abs(normal.x()) >= 0.4;
    if ((upright && normal.x() < 0) || (!upright && normal.y() > 0))
        normal = -normal;
    line.translate(normal * apart);
    // Long enough, and with a head large enough, to be read at a glance.
    const qreal head = std::max(7.0, width * 3.5);
    line.setLength(std::max(line.length(), head * 4));
    QLineF shaft = line;
    shaft.setLength(line.length() - head * 0.8);
    painter.setPen(roundPen(arrow.colour, width));
    painter.drawLine(shaft);
    QPolygonF tip;
    tip << line.p2();
    for (const qreal turn : {155.0, -155.0}) {
        QLineF side = QLineF::fromPolar(head, line.angle() + turn);
        side.translate(line.p2());
        tip << side.p2();
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(arrow.colour);
    painter.drawPolygon(tip);
    painter.setBrush(Qt::NoBrush);
}

void drawCorner(QPainter &painter, PadMarks::Corner corner, QSize size)
{
    const qreal side = std::max(12, std::min(size.width(), size.height()) / 7);
    const QRectF box(size.width() - side - 3, 3, side, side);
    painter.setRenderHint(QPainter::Antialiasing);
    if (corner == PadMarks::Corner::Tick) {
        painter.setPen(roundPen(QColor(0, 150, 0), 3));
        QPainterPath tick;
        tick.moveTo(box.left(), box.top() + side * 0.55);
        tick.lineTo(box.left() + side * 0.38, box.bottom());
        tick.lineTo(box.right(), box.top());
        painter.drawPath(tick);
    } else if (corner == PadMarks::Corner::Cross) {
        painter.setPen(roundPen(QColor(215, 0, 0), 3));
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomLeft());
    }
}
} // namespace

PracticePad::PracticePad(const Clock &clock, QSize size, QWidget *parent)
    : QWidget(parent), m_clock(clock)
{
    // The picture has the screen's pixels: at a device pixel ratio of 2 the
    // ink is drawn at twice the resolution, never pixel-doubled.
    const qreal ratio = devicePixelRatioF();
    m_surface = QImage(size * ratio, QImage::Format_RGB32);
    m_surface.setDevicePixelRatio(ratio);
    m_surface.fill(Qt::white);
    m_base = m_surface;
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
    smoothAboveOneToOne(painter);
    painter.setPen(QPen(Qt::black, m_penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(m_penPosition, point);

    if (!m_strokeOpen) {
        // The stroke starts where the pen went down, at the moment it did.
        m_strokes.append({{QPointF(m_penPosition)}, {m_penDownMs}});
        m_strokeWidths.append(m_penWidth);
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
    m_marks = {};
    update();
}

void PracticePad::clearStrokes()
{
    // What is on the picture now stays under whatever is drawn later.
    m_base = m_surface;
    m_strokes.clear();
    m_strokeWidths.clear();
    m_strokeOpen = false;
}

void PracticePad::showMarks(const PadMarks &marks)
{
    m_marks = marks;
    redraw();
}

void PracticePad::clearMarks()
{
    if (m_marks.isEmpty())
        return;
    m_marks = {};
    redraw();
}

void PracticePad::redraw()
{
    m_surface = m_base;
    QPainter painter(&m_surface);
    smoothAboveOneToOne(painter);
    // The learner's own pen: the stroke to follow is as wide as theirs.
    const int width = m_strokeWidths.isEmpty() ? m_penWidth : m_strokeWidths.last();
    painter.setPen(roundPen(m_marks.ghostColour, width));
    for (const Polyline &line : m_marks.ghost)
        painter.drawPolyline(line.constData(), int(line.size()));
    // Each stroke as the pen drew it, segment by segment.
    for (qsizetype s = 0; s < m_strokes.size(); ++s) {
        const QColor colour =
            s < m_marks.strokeColours.size() ? m_marks.strokeColours[s] : QColor(Qt::black);
        painter.setPen(roundPen(colour, m_strokeWidths[s]));
        const Polyline &points = m_strokes[s].points;
        for (qsizetype i = 1; i < points.size(); ++i)
            painter.drawLine(points[i - 1].toPoint(), points[i].toPoint());
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal arrowWidth = std::clamp(width / 2.5, 1.5, 2.5);
    for (const PadMarks::Arrow &arrow : m_marks.arrows)
        drawArrow(painter, arrow, arrowWidth, width + arrowWidth + 3);
    drawCorner(painter, m_marks.corner, m_surface.deviceIndependentSize().toSize());
    update();
}

void PracticePad::smoothAboveOneToOne(QPainter &painter) const
{
    // At one pixel to one the pen is the crisp aliased pen the pad always
    // had; on a finer screen the ink is smooth at the screen's resolution.
    if (m_surface.devicePixelRatio() > 1.0)
        painter.setRenderHint(QPainter::Antialiasing);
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
