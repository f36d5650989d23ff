#pragma once

class QMouseEvent;
class QRect;

// Tells a click from the mouse events a widget receives: a press and a
// release of the left button, the release inside the widget, as a click on
// a button would be.
class LeftClick
{
public:
    void press(const QMouseEvent *event);
    // True when this release ends a click inside rect.
    bool release(const QMouseEvent *event, const QRect &rect);

private:
    bool m_pressed = false;
};
