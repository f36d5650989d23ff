#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Moves a top-level window so that it sits in the middle of the available
// area of its screen.
void centreOnScreen(QWidget *window);

// Where a window's frame of the given size goes beside another window's
// frame (other), within a screen's available area: on its right, or on its
// left where the right has no room, top edges level. Where neither side has
// room, the place within the screen that covers the least of the other
// window and never its top band (keepClear: its title and menu bar, so that
// its menus stay in reach); where no place of that size keeps the band
// clear, the frame is cut to the height below the band (or above it, where
// that is taller).
QRect placeBeside(const QRect &other, const QRect &keepClear, const QSize &size,
                  const QRect &available);

// The top band of a window's frame down to the bottom of its menu bar, in
// screen coordinates.
QRect titleAndMenuBand(const QWidget *window);
