/*
 * Keeps one picture and paints it on white at each redraw.
 */
#include "widgets/kana_display.h"

#include <QPainter>

KanaDisplay::KanaDisplay(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void KanaDisplay::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void KanaDisplay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // WA_OpaquePaintEvent stops Qt clearing the background, so this fill must cover the whole
    // widget.
    painter.fillRect(rect(), Qt::white);
    if (!m_image.isNull())
        painter.drawImage(QPointF(0, 0), m_image);
}
