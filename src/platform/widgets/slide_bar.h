#pragma once

#include <QWidget>

// A horizontal slide bar in the classic style: a sunken groove and a raised
// thumb. Position stays within Min..Max (Min is 1 and Max 10 unless set);
// changed() is emitted once for every change of Position, whether made by
// the user or by the program. Keys: Left/Right one step, PageUp/PageDown a
// fifth of the range towards Min/Max, Home/End to Min/Max.
class TSlideBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int min READ min WRITE setMin)
    Q_PROPERTY(int max READ max WRITE setMax)
    Q_PROPERTY(int position READ position WRITE setPosition NOTIFY changed)

public:
    explicit TSlideBar(QWidget *parent = nullptr);

    int min() const { return m_min; }
    // Raises Max when it would fall below the new Min.
    void setMin(int min);
    int max() const { return m_max; }
    // Lowers Min when it would rise above the new Max.
    void setMax(int max);
    int position() const { return m_position; }
    void setPosition(int position);

    QSize sizeHint() const override { return {150, 24}; }

signals:
    void changed(int position);

protected:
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
    int pageStep() const;

    int m_min = 1;
    int m_max = 10;
    int m_position = 1;
    bool m_dragging = false;
    int m_dragOffset = 0; // pointer x minus thumb centre when the drag began
};
