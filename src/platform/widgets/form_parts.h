#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>

// The navy of the windows' client areas (the 16-colour palette's).
inline const QColor kWindowNavy(0, 0, 128);

class QAction;
class QCheckBox;
class QMainWindow;
class QWidget;
class TSlideBar;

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

// A check box without a caption of its own (a label beside it names it).
QCheckBox *checkBox(QWidget *parent, const char *name, const QRect &geometry, bool checked);

// A slide bar over min … max, at position.
TSlideBar *slideBar(QWidget *parent, const char *name, const QRect &geometry, int min, int max,
                    int position);

// The menu bar's File menu ("File1") holding Exit ("Exit1"), which is returned.
QAction *addFileMenuWithExit(QMainWindow *window);

// A check box and its caption offered (shown and enabled) or not shown at all.
void offerOption(QWidget *box, QWidget *caption, bool offered);
