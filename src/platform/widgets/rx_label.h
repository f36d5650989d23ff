#pragma once

#include "platform/widgets/left_click.h"

#include <QWidget>

// A label with a drop shadow: the text drawn once in the shadow colour,
// shifted by the shadow size towards one corner, and once in the text colour
// on top. The background stays see-through, so the label sits over whatever
// its parent paints. The label takes the size of its text and shadow; a
// click with the left button (pressed and released inside) emits clicked().
class TRxLabel : public QWidget
{
    Q_OBJECT

public:
    enum class ShadowPosition
    {
        LeftTop,
        RightTop,
        LeftBottom,
        RightBottom
    };

    explicit TRxLabel(QWidget *parent = nullptr);
    TRxLabel(const QString &text, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor &color);
    ShadowPosition shadowPosition() const { return m_shadowPosition; }
    void setShadowPosition(ShadowPosition position);
    int shadowSize() const { return m_shadowSize; }
    void setShadowSize(int size);

    // Where the text and its shadow are drawn, within the label.
    QPoint textOrigin() const;
    QPoint shadowOrigin() const;

    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void fitToText();

    QString m_text;
    QColor m_textColor = Qt::black;
    QColor m_shadowColor = Qt::gray;
    ShadowPosition m_shadowPosition = ShadowPosition::LeftTop;
    int m_shadowSize = 1;
    LeftClick m_click;
};
