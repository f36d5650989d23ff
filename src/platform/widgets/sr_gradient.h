#pragma once

#include <QColor>
#include <QWidget>

// A gradient background: from the begin colour at the top to the end colour
// at the bottom, in a number of horizontal bands of one even colour each
// (256 unless set). Band k of n has the colour begin + (end − begin) × k / (n − 1),
// and covers the rows from k × height / n up to (k + 1) × height / n.
class TSRGradient : public QWidget
{
    Q_OBJECT

public:
    explicit TSRGradient(QWidget *parent = nullptr);

    QColor beginColor() const { return m_begin; }
    void setBeginColor(const QColor &color);
    QColor endColor() const { return m_end; }
    void setEndColor(const QColor &color);
    int bandCount() const { return m_bands; }
    void setBandCount(int bands);

    // The colour of band k, and the band that holds a row of the widget.
    QColor bandColor(int band) const;
    int bandOfRow(int y) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_begin = Qt::blue;
    QColor m_end = Qt::black;
    int m_bands = 256;
};
