#pragma once

#include <QColor>
#include <QFont>
#include <QSize>

class QMainWindow;
class QWidget;

// Small steps every window takes when it builds its controls.

// Gives an object its name and returns it, so a control is made and named in one line.
template <typename T> T *named(T *object, const char *name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

// Arial at a pixel size (the windows are laid out in pixels).
QFont arialFont(int pixelSize, bool bold);

// The window's client area "ClientArea": a fixed size, filled with colour,
// set as the window's central widget.
QWidget *makeClientArea(QMainWindow *window, QSize size, const QColor &colour);
