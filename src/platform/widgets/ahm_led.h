#pragma once

#include <QWidget>

// An LED lamp: a shaded round lamp with a highlight, green when lit and red
// when not. A click with the left button (pressed and released inside) emits
// clicked().
class TAHMLed : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool lit READ isLit WRITE setLit)

public:
    explicit TAHMLed(QWidget *parent = nullptr);

    bool isLit() const { return m_lit; }
    void setLit(bool lit);

    QSize sizeHint() const override { return {15, 15}; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_lit = false;
    bool m_pressed = false;
};
