#pragma once

#include <QImage>
#include <QWidget>

// A paint box that draws one picture unscaled at its top-left corner, and
// nothing while it has none. A picture with a device pixel ratio above 1
// (a pack's double-size picture) covers the same box as one at ratio 1.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    QImage picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};
