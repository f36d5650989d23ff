#pragma once

#include <QAbstractButton>

// An LED lamp: a shaded round lamp with a highlight, green when lit and red
// when not. A click with the left button (pressed and released inside), or
// the space bar when it has the focus, emits clicked(); the click alone does
// not switch the lamp, its owner does. Accessibility tools see a button.
class TAHMLed : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(bool lit READ isLit WRITE setLit)

public:
    explicit TAHMLed(QWidget *parent = nullptr);

    bool isLit() const { return m_lit; }
    void setLit(bool lit);

    QSize sizeHint() const override { return {15, 15}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_lit = false;
};
