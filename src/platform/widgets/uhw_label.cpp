/*
 * Draws a line of text through a shared bitmap font and turns mouse events into signals. The
 * setters only store a value and ask for a repaint; the image is rendered afresh in each paint, at
 * the scale of the label's screen. Press and release share one click state, so both must reach it.
 */
#include "platform/widgets/uhw_label.h"

#include "platform/widgets/picture_scale.h"

#include <QMouseEvent>
#include <QPainter>

TUhwLabel::TUhwLabel(const TUhwFont &font, QWidget *parent) : QWidget(parent), m_font(font)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void TUhwLabel::setText(const QString &text)
{
    m_text = text;
    update();
}

void TUhwLabel::setSpacing(int spacing)
{
    m_spacing = spacing;
    update();
}

void TUhwLabel::setColours(TUhwFont::Colours colours)
{
    if (colours == m_colours)
        return;
    m_colours = colours;
    update();
}

void TUhwLabel::paintEvent(QPaintEvent *)
{
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    const QImage image = m_font.render(m_text, m_spacing, m_colours, pictureScale(*this));
    // Both heights are logical pixels: a 20-pixel label with a 14-pixel font starts the image at y
    // = 3.
    painter.drawImage(QPoint(0, (height() - m_font.height()) / 2), image);
}

void TUhwLabel::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    emit mouseEntered();
}

void TUhwLabel::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit mouseLeft();
}

void TUhwLabel::mousePressEvent(QMouseEvent *event)
{
    m_click.press(event);
    QWidget::mousePressEvent(event);
}

void TUhwLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_click.release(event, rect()))
        emit clicked();
    else
        QWidget::mouseReleaseEvent(event);
}
