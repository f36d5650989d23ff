#pragma once

#include "strokes/drawn_stroke.h"
#include "widgets/pad_marks.h"

#include <QImage>
#include <QList>
#include <QWidget>

class Clock;
class QPainter;

// A practice pad: a picture the pad owns, so what is drawn survives
// repaints. It reports the mouse to its owner and draws what it is told,
// with a round black pen. Each stroke drawn (from a moveTo through the
// lineTo calls that follow it) is also kept as a polyline, every point
// stamped with the clock's time.
//
// The stroke check may lay marks over it (PadMarks): the picture is then
// drawn again from the strokes kept, each in its colour, with the marks.
// Without marks the picture is only ever what the pen drew.
class PracticePad : public QWidget
{
    Q_OBJECT
public:
    PracticePad(const Clock &clock, QSize size, QWidget *parent = nullptr);

    void moveTo(QPoint point);
    void lineTo(QPoint point);
    // Clears the picture, the strokes kept and the marks.
    void wipe();
    void setPenWidth(int width) { m_penWidth = width; }
    int penWidth() const { return m_penWidth; }
    QPoint penPosition() const { return m_penPosition; }
    // The picture, at the device pixel ratio the pad was made for.
    const QImage &surface() const { return m_surface; }

    // The strokes drawn since the last wipe, in order. A press without a
    // move draws nothing and leaves no stroke.
    const QList<DrawnStroke> &strokes() const { return m_strokes; }
    // Forgets the strokes; the picture stays as it is, marks included.
    void clearStrokes();

    // Draws the picture again from the strokes kept, with these marks.
    void showMarks(const PadMarks &marks);
    // The strokes back in black, the marks gone; nothing happens when none are shown.
    void clearMarks();
    const PadMarks &marks() const { return m_marks; }

    QSize sizeHint() const override { return m_surface.deviceIndependentSize().toSize(); }

signals:
    void mouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, QPoint pos);
    void mouseMove(QPoint pos);
    void mouseUp();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void redraw();

    void smoothAboveOneToOne(QPainter &painter) const;

    const Clock &m_clock;
    QImage m_surface;
    QImage m_base; // the picture under the strokes kept: blank, or ink whose strokes were forgotten
    QPoint m_penPosition;
    double m_penDownMs = 0; // when the pen was put at m_penPosition by moveTo
    int m_penWidth = 1;
    QList<DrawnStroke> m_strokes;
    QList<int> m_strokeWidths; // the pen's width for each stroke kept
    PadMarks m_marks;
    bool m_strokeOpen = false; // the next lineTo goes on with the last stroke
};
