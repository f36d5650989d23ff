#include "platform/widgets/slide_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <qdrawutil.h>

namespace {
constexpr int kThumbWidth = 11;
constexpr int kGrooveHeight = 4;
constexpr int kMaxThumbHeight = 21;
} // namespace

TSlideBar::TSlideBar(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    resize(sizeHint());
}

void TSlideBar::setMin(int min)
{
    m_min = min;
    m_max = std::max(m_max, min);
    update();
    setPosition(m_position);
}

void TSlideBar::setMax(int max)
{
    m_max = max;
    m_min = std::min(m_min, max);
    update();
    setPosition(m_position);
}

void TSlideBar::setPosition(int position)
{
    position = std::clamp(position, m_min, m_max);
    if (position == m_position)
        return;
    m_position = position;
    update();
    emit changed(m_position);
}

int TSlideBar::trackLeft() const
{
    return kThumbWidth / 2;
}

int TSlideBar::trackRight() const
{
    return std::max(trackLeft(), width() - 1 - kThumbWidth / 2);
}

int TSlideBar::thumbCentre(int position) const
{
    if (m_max == m_min)
        return trackLeft();
    const double fraction = double(position - m_min) / double(m_max - m_min);
    return trackLeft() + int(std::lround(fraction * (trackRight() - trackLeft())));
}

QRect TSlideBar::thumbRect() const
{
    const int thumbHeight = std::min(height() - 2, kMaxThumbHeight);
    return QRect(thumbCentre(m_position) - kThumbWidth / 2, (height() - thumbHeight) / 2,
                 kThumbWidth, thumbHeight);
}

int TSlideBar::positionAt(int x) const
{
    const int span = trackRight() - trackLeft();
    if (span <= 0)
        return m_min;
    const double fraction = std::clamp(double(x - trackLeft()) / span, 0.0, 1.0);
    return m_min + int(std::lround(fraction * (double(m_max) - m_min)));
}

int TSlideBar::pageStep() const
{
    return std::max(1, int((qint64(m_max) - m_min) / 5));
}

void TSlideBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The classic three-dimensional edges: white light, grey and black shadows.
    QPalette edges = palette();
    edges.setColor(QPalette::Light, Qt::white);
    edges.setColor(QPalette::Midlight, edges.color(QPalette::Button));
    edges.setColor(QPalette::Dark, QColor(128, 128, 128));
    edges.setColor(QPalette::Shadow, Qt::black);
    const QRect groove(trackLeft() - 1, (height() - kGrooveHeight) / 2,
                       trackRight() - trackLeft() + 3, kGrooveHeight);
    const QBrush grooveFill(Qt::white);
    qDrawWinPanel(&painter, groove, edges, true, &grooveFill);
    qDrawWinButton(&painter, thumbRect(), edges, false, &edges.brush(QPalette::Button));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TSlideBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const int x = event->position().toPoint().x();
    if (thumbRect().contains(event->position().toPoint())) {
        m_dragOffset = x - thumbCentre(m_position);
    } else {
        // A click beside the thumb moves it there and the drag goes on from there.
        m_dragOffset = 0;
        setPosition(positionAt(x));
    }
    m_dragging = true;
}

void TSlideBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return QWidget::mouseMoveEvent(event);
    setPosition(positionAt(event->position().toPoint().x() - m_dragOffset));
}

void TSlideBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_dragging)
        return QWidget::mouseReleaseEvent(event);
    setPosition(positionAt(event->position().toPoint().x() - m_dragOffset));
    m_dragging = false;
}

void TSlideBar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        setPosition(m_position == m_min ? m_min : m_position - 1);
        break;
    case Qt::Key_Right:
        setPosition(m_position == m_max ? m_max : m_position + 1);
        break;
    case Qt::Key_PageUp:
        setPosition(int(std::max<qint64>(qint64(m_position) - pageStep(), m_min)));
        break;
    case Qt::Key_PageDown:
        setPosition(int(std::min<qint64>(qint64(m_position) + pageStep(), m_max)));
        break;
    case Qt::Key_Home:
        setPosition(m_min);
        break;
    case Qt::Key_End:
        setPosition(m_max);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}
