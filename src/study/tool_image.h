#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A picture on the tool bar that acts when clicked, or pressed with the
// space bar when it has the focus. Its tip names it to accessibility tools.
class ToolImage : public QAbstractButton
{
    Q_OBJECT
public:
    ToolImage(const QPixmap &picture, const QString &toolTip, QWidget *parent = nullptr);

    QSize sizeHint() const override { return m_picture.deviceIndependentSize().toSize(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};
