/*
 * Turns a QAbstractSlider into a horizontal bar with its own drawing, mouse handling and page
 * keys. The base class holds the range and the value and keeps the value inside the range; each
 * change of value is passed on as changed(). thumbCentre() maps a position to a pixel and
 * positionAt() maps a pixel back, both over the track from trackLeft() to trackRight(), so
 * painting and dragging agree. A drag lives in m_dragging and m_dragOffset from press to release.
 */
#include "platform/widgets/slide_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <qdrawutil.h>

namespace {
// Odd, so that the thumb has a middle pixel with 5 on either side.
constexpr int kThumbWidth = 11;
constexpr int kGrooveHeight = 4;
constexpr int kMaxThumbHeight = 21;
} // namespace

TSlideBar::TSlideBar(QWidget *parent) : QAbstractSlider(parent)
{
    setOrientation(Qt::Horizontal);
    setFocusPolicy(Qt::StrongFocus);
    // This already calls the override of sliderChange() below, which sets the page step: (10 - 1)
    // / 5 = 1.
    setRange(1, 10);
    setValue(1);
    setSingleStep(1);
    connect(this, &QAbstractSlider::valueChanged, this, &TSlideBar::changed);
    resize(sizeHint());
}

// For 1..21 the page is 20 / 5 = 4. The subtraction is done in 64 bits because the range of two
// ints can overflow an int.
void TSlideBar::sliderChange(SliderChange change)
{
    // A page is a fifth of the range, at least one step.
    if (change == SliderRangeChange)
        setPageStep(std::max(1, int((qint64(maximum()) - minimum()) / 5)));
    // The base class repaints the bar here, so each change has to be passed on.
    QAbstractSlider::sliderChange(change);
}

int TSlideBar::trackLeft() const
{
    return kThumbWidth / 2;
}

// At a width of 150 the track runs from 5 to 144. In a widget narrower than the thumb it shrinks
// to one point instead of turning negative.
int TSlideBar::trackRight() const
{
    return std::max(trackLeft(), width() - 1 - kThumbWidth / 2);
}

// At a width of 150 with a range of 2..30, position 16 is half way: 0.5 * 139 = 69.5, rounded to
// 70, gives x = 75.
int TSlideBar::thumbCentre(int position) const
{
    // An empty range would divide by zero below.
    if (maximum() == minimum())
        return trackLeft();
    const double fraction = (double(position) - minimum()) / (double(maximum()) - minimum());
    return trackLeft() + int(std::lround(fraction * (trackRight() - trackLeft())));
}

QRect TSlideBar::thumbRect() const
{
    const int thumbHeight = std::min(height() - 2, kMaxThumbHeight);
    return QRect(thumbCentre(value()) - kThumbWidth / 2, (height() - thumbHeight) / 2, kThumbWidth,
                 thumbHeight);
}

int TSlideBar::positionAt(int x) const
{
    const int span = trackRight() - trackLeft();
    if (span <= 0)
        return minimum();
    // The clamp lets the pointer leave the widget during a drag: beyond either end it gives Min or
    // Max.
    const double fraction = std::clamp(double(x - trackLeft()) / span, 0.0, 1.0);
    return minimum() + int(std::lround(fraction * (double(maximum()) - minimum())));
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
    // One pixel longer than the track at each end.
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
        return QAbstractSlider::mousePressEvent(event);
    const int x = event->position().toPoint().x();
    if (thumbRect().contains(event->position().toPoint())) {
        // Remember where the thumb was gripped, so that it does not jump to centre itself under
        // the pointer.
        m_dragOffset = x - thumbCentre(value());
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
        return QAbstractSlider::mouseMoveEvent(event);
    setPosition(positionAt(event->position().toPoint().x() - m_dragOffset));
}

void TSlideBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_dragging)
        return QAbstractSlider::mouseReleaseEvent(event);
    // The release point counts as well, in case no move event came before it.
    setPosition(positionAt(event->position().toPoint().x() - m_dragOffset));
    m_dragging = false;
}

void TSlideBar::keyPressEvent(QKeyEvent *event)
{
    // Page Up moves towards Min, as the classic control does; the other
    // keys are the slider's own.
    switch (event->key()) {
    case Qt::Key_PageUp:
        triggerAction(SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        triggerAction(SliderPageStepAdd);
        break;
    default:
        QAbstractSlider::keyPressEvent(event);
    }
}
