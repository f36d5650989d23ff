/*
 * Paints the lamp from its lit state and size; setLit() changes the state and asks for a repaint,
 * while press and click handling stay with QAbstractButton.
 */
#include "platform/widgets/ahm_led.h"

#include <QPainter>
#include <QRadialGradient>
#include <QStyle>
#include <QStyleOption>

TAHMLed::TAHMLed(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::TabFocus); // a click leaves the focus where it was
    resize(sizeHint());
}

void TAHMLed::setLit(bool lit)
{
    // An unchanged state costs no repaint.
    if (lit == m_lit)
        return;
    m_lit = lit;
    update();
}

void TAHMLed::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // One pixel less than the shorter side leaves room for the 1-pixel rim pen, half of which
    // falls outside the ellipse: a 40x30 widget gets a 29-pixel lamp at (5.5, 0.5).
    const qreal size = qMin(width(), height()) - 1.0;
    const QRectF lamp((width() - size) / 2, (height() - size) / 2, size, size);
    const QColor base = isLit() ? QColor(0, 200, 0) : QColor(210, 0, 0);

    // Light falls from the upper left: bright there, dark at the far rim.
    QRadialGradient shading(lamp.center() - QPointF(size * 0.15, size * 0.15), size * 0.65);
    shading.setColorAt(0.0, base.lighter(150));
    shading.setColorAt(0.55, base);
    shading.setColorAt(1.0, base.darker(220));
    painter.setPen(QPen(QColor(64, 64, 64), 1.0));
    painter.setBrush(shading);
    painter.drawEllipse(lamp);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 170));
    painter.drawEllipse(
        QRectF(lamp.x() + size * 0.22, lamp.y() + size * 0.16, size * 0.3, size * 0.22));

    // Drawn last so that the lamp does not cover it.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
