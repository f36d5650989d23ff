#pragma once

#include <QImage>
#include <QWidget>

// The large kana display: draws its picture unscaled at its top-left corner.
class KanaDisplay : public QWidget
{
    Q_OBJECT
public:
    explicit KanaDisplay(QWidget *parent = nullptr);
    void setImage(const QImage &image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};
