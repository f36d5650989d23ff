/*
 * Draws the text twice, shadow first, at two origins offset by the shadow size, and turns left
 * clicks into clicked() through a LeftClick. The setters that change text or shadow size also
 * refit the widget; a new colour or shadow position only repaints, because text and shadow take
 * the same room whichever corner is used.
 */
#include "platform/widgets/rx_label.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

TRxLabel::TRxLabel(QWidget *parent) : TRxLabel(QString(), parent) {}

TRxLabel::TRxLabel(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    setAttribute(Qt::WA_TranslucentBackground);
    fitToText();
}

void TRxLabel::setText(const QString &text)
{
    m_text = text;
    fitToText();
    update();
}

void TRxLabel::setTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}

void TRxLabel::setShadowColor(const QColor &color)
{
    m_shadowColor = color;
    update();
}

void TRxLabel::setShadowPosition(ShadowPosition position)
{
    m_shadowPosition = position;
    update();
}

void TRxLabel::setShadowSize(int size)
{
    // A negative size would shrink the label below its text, so it counts as 0, which draws no
    // shadow.
    m_shadowSize = qMax(0, size);
    fitToText();
    update();
}

// With LeftTop and size 3 the text starts at (3, 3) and the shadow at (0, 0); with RightBottom it
// is the other way round.
QPoint TRxLabel::textOrigin() const
{
    // The text keeps clear of the shadow's side.
    const bool shadowLeft = m_shadowPosition == ShadowPosition::LeftTop ||
                            m_shadowPosition == ShadowPosition::LeftBottom;
    const bool shadowTop =
        m_shadowPosition == ShadowPosition::LeftTop || m_shadowPosition == ShadowPosition::RightTop;
    return {shadowLeft ? m_shadowSize : 0, shadowTop ? m_shadowSize : 0};
}

QPoint TRxLabel::shadowOrigin() const
{
    const bool shadowLeft = m_shadowPosition == ShadowPosition::LeftTop ||
                            m_shadowPosition == ShadowPosition::LeftBottom;
    const bool shadowTop =
        m_shadowPosition == ShadowPosition::LeftTop || m_shadowPosition == ShadowPosition::RightTop;
    return {shadowLeft ? 0 : m_shadowSize, shadowTop ? 0 : m_shadowSize};
}

QSize TRxLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(m_text) + m_shadowSize, metrics.height() + m_shadowSize};
}

void TRxLabel::fitToText()
{
    resize(sizeHint());
}

void TRxLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        fitToText();
    QWidget::changeEvent(event);
}

void TRxLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    // drawText() takes the baseline, not the top, so the ascent moves the text down into the
    // label.
    const int baseline = QFontMetrics(font()).ascent();
    if (m_shadowSize > 0) {
        painter.setPen(m_shadowColor);
        painter.drawText(shadowOrigin() + QPoint(0, baseline), m_text);
    }
    painter.setPen(m_textColor);
    painter.drawText(textOrigin() + QPoint(0, baseline), m_text);
}

void TRxLabel::mousePressEvent(QMouseEvent *event)
{
    m_click.press(event);
    QWidget::mousePressEvent(event);
}

void TRxLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A finished click is kept here; other releases go to QWidget, which ignores them so that the
    // parent can get them.
    if (m_click.release(event, rect()))
        emit clicked();
    else
        QWidget::mouseReleaseEvent(event);
}
