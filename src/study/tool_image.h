#pragma once

#include <QLabel>

// A picture on the tool bar that acts when clicked.
class ToolImage : public QLabel
{
    Q_OBJECT
public:
    ToolImage(const QPixmap &picture, const QString &toolTip, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
