/*
 * Remembers a left press until the next left release, which uses it up wherever it lands; other
 * buttons change nothing.
 */
#include "platform/widgets/left_click.h"

#include <QMouseEvent>
#include <QRect>

void LeftClick::press(const QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

bool LeftClick::release(const QMouseEvent *event, const QRect &rect)
{
    if (event->button() != Qt::LeftButton)
        return false;
    const bool click = m_pressed && rect.contains(event->position().toPoint());
    m_pressed = false;
    return click;
}
