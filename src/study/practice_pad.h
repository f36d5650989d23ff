#pragma once

#include <QImage>
#include <QWidget>

// The practice pad: a picture the pad owns, so what is drawn survives
// repaints. It reports the mouse to its owner and draws what it is told.
class PracticePad : public QWidget
{
    Q_OBJECT
public:
    explicit PracticePad(QWidget *parent = nullptr);

    void moveTo(QPoint point);
    void lineTo(QPoint point);
    void wipe();
    void setPenWidth(int width) { m_penWidth = width; }
    int penWidth() const { return m_penWidth; }
    QPoint penPosition() const { return m_penPosition; }
    const QImage &surface() const { return m_surface; }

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
    QImage m_surface;
    QPoint m_penPosition;
    int m_penWidth = 1;
};
