#pragma once

#include "platform/widgets/left_click.h"

#include <QLabel>

// A caption that answers a click: clicked() follows a left-button press and
// release both inside the label, as a click on a button would.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickLabel(const QString &text, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    LeftClick m_click;
};
