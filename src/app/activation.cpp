/*
 * Restores first, so that raising and activating then have a window on screen to act on.
 */
#include "app/activation.h"

#include <QApplication>
#include <QWidget>

void activateApplication(QWidget *mainWindow)
{
    QWidget *restored = QApplication::activeModalWidget();
    if (!restored)
        restored = mainWindow;
    if (restored && restored->isMinimized()) {
        // Clears the minimised flag alone, so a window that was maximised comes back maximised.
        restored->setWindowState(restored->windowState() & ~Qt::WindowMinimized);
        restored->show();
    }

    QWidget *front = QApplication::activeModalWidget();
    if (!front)
        front = QApplication::activeWindow();
    if (!front)
        front = mainWindow;
    if (front) {
        front->raise();
        front->activateWindow();
    }
}
