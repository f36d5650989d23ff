#pragma once

class QWidget;

// Brings the application to the front for a second copy: restores it when
// it is minimised (the active modal window, else the main window), then
// raises and activates its active window (the active modal window, else the
// active window, else the main window). mainWindow may be null.
void activateApplication(QWidget *mainWindow);
