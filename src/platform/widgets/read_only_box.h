#pragma once

#include <QLineEdit>

// A one-line box that only shows a value (a count, a slider's position): it
// takes no typing, shows no caret, has no context menu and ignores the
// mouse; it never takes the focus by tab or click, and when the program
// gives it the focus it gives it up at once, leaving no control focused.
class ReadOnlyBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit ReadOnlyBox(QWidget *parent = nullptr);

    // Text and background colours; the palette's own while not set.
    void setColours(const QColor &text, const QColor &background);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
