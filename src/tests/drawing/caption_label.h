#pragma once

#include <QLabel>

// A label that reports a click of the left button on it (the caption of a
// check box, which toggles the box).
class CaptionLabel : public QLabel
{
    Q_OBJECT
public:
    CaptionLabel(const QString &text, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};
