#include "platform/widgets/window_placement.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

constexpr int kGap = 8; // between the two windows

int clampInto(int value, int low, int high)
{
    return std::clamp(value, low, std::max(low, high));
}

qint64 area(const QRect &r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

} // namespace

void centreOnScreen(QWidget *window)
{
    // The frame, title bar and all, in the middle; the frame's size is known
    // once the window has been shown.
    if (const QScreen *screen = window->screen())
        window->move(screen->availableGeometry().center() -
                     QRect(QPoint(), window->frameGeometry().size()).center());
}

QRect placeBeside(const QRect &other, const QRect &keepClear, const QSize &size,
                  const QRect &available)
{
    const int lastX = available.right() + 1 - size.width();
    const int lastY = available.bottom() + 1 - size.height();
    const int levelY = clampInto(other.top(), available.top(), lastY);
    const int rightX = other.right() + 1 + kGap;
    const int leftX = other.left() - kGap - size.width();
    if (rightX <= lastX)
        return QRect(QPoint(std::max(rightX, available.left()), levelY), size);
    if (leftX >= available.left())
        return QRect(QPoint(std::min(leftX, lastX), levelY), size);

    // No side has room: of the places that leave the band clear, the one
    // that covers the least, the first of equals in this order.
    const int xs[] = {clampInto(rightX, available.left(), lastX),
                      clampInto(leftX, available.left(), lastX), lastX, available.left()};
    const int ys[] = {levelY, clampInto(keepClear.bottom() + 1, available.top(), lastY),
                      clampInto(other.bottom() + 1 + kGap, available.top(), lastY), available.top(),
                      lastY};
    QPoint best(xs[0], levelY);
    qint64 bestCover = -1;
    for (int y : ys) {
        for (int x : xs) {
            const QRect place(QPoint(std::max(x, available.left()), std::max(y, available.top())),
                              size);
            if (place.intersects(keepClear))
                continue;
            const qint64 cover = area(place.intersected(other));
            if (bestCover < 0 || cover < bestCover) {
                best = place.topLeft();
                bestCover = cover;
            }
        }
    }
    if (bestCover >= 0)
        return QRect(best, size);
    // Too tall to keep the band clear anywhere: cut to the room below the
    // band, or above it.
    const int below = available.bottom() - keepClear.bottom();
    const int above = keepClear.top() - available.top();
    if (below >= above)
        return QRect(xs[0], keepClear.bottom() + 1, size.width(), std::min(size.height(), below));
    const int height = std::min(size.height(), above);
    return QRect(xs[0], keepClear.top() - height, size.width(), height);
}

QRect titleAndMenuBand(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    int bottom = window->geometry().top() - 1; // the title bar
    if (const auto *main = qobject_cast<const QMainWindow *>(window)) {
        if (const QMenuBar *menus =
                main->menuWidget() ? qobject_cast<const QMenuBar *>(main->menuWidget()) : nullptr)
            bottom = menus->mapToGlobal(QPoint(0, menus->height())).y() - 1;
    }
    return QRect(QPoint(frame.left(), frame.top()),
                 QPoint(frame.right(), std::max(bottom, frame.top())));
}
