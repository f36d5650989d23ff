#pragma once

#include <QAbstractSlider>

// A horizontal slide bar in the classic style: a sunken groove and a raised
// thumb. Position stays within Min..Max (Min is 1 and Max 10 unless set);
// changed() is emitted once for every change of Position, whether made by
// the user or by the program. Keys: Left/Right one step, PageUp/PageDown a
// fifth of the range towards Min/Max, Home/End to Min/Max. Accessibility
// tools see a slider with its value.
class TSlideBar : public QAbstractSlider
{
    Q_OBJECT
    Q_PROPERTY(int min READ min WRITE setMin)
    Q_PROPERTY(int max READ max WRITE setMax)
    Q_PROPERTY(int position READ position WRITE setPosition NOTIFY changed)

public:
    explicit TSlideBar(QWidget *parent = nullptr);

    int min() const { return minimum(); }
    // Raises Max when it would fall below the new Min.
    void setMin(int min) { setMinimum(min); }
    int max() const { return maximum(); }
    // Lowers Min when it would rise above the new Max.
    void setMax(int max) { setMaximum(max); }
    int position() const { return value(); }
    void setPosition(int position) { setValue(position); }

    QSize sizeHint() const override { return {150, 24}; }

signals:
    void changed(int position);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int trackLeft() const;
    int trackRight() const;
    int thumbCentre(int position) const;
    QRect thumbRect() const;
    int positionAt(int x) const;

    bool m_dragging = false;
    int m_dragOffset = 0; // pointer x minus thumb centre when the drag began
};
