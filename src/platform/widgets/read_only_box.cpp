/*
 * Narrows a line edit to a display: the constructor turns off typing, tab and click focus and the
 * context menu, and the mouse handlers accept each event without passing it to QLineEdit, so no
 * text gets selected.
 */
#include "platform/widgets/read_only_box.h"

#include <QFocusEvent>
#include <QMouseEvent>

ReadOnlyBox::ReadOnlyBox(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setCursor(Qt::ArrowCursor);
    setTextMargins(0, 0, 0, 0);
}

void ReadOnlyBox::setColours(const QColor &text, const QColor &background)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, background);
    setPalette(palette);
}

void ReadOnlyBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // NoFocus does not stop setFocus(), so a focus given by the program is dropped here.
    clearFocus();
}

void ReadOnlyBox::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void ReadOnlyBox::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void ReadOnlyBox::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void ReadOnlyBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}
