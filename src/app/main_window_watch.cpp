#include "app/main_window_watch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

MainWindowWatch::MainWindowWatch(QWidget *mainWindow, QObject *parent)
    : QObject(parent), m_window(mainWindow)
{
    mainWindow->installEventFilter(this);
}

bool MainWindowWatch::eventFilter(QObject *watched, QEvent *event)
{
    // The window may refuse to close; whether it did is known once the
    // close event has been handled.
    if (watched == m_window && event->type() == QEvent::Close)
        QMetaObject::invokeMethod(this, &MainWindowWatch::quitIfClosed, Qt::QueuedConnection);
    return false;
}

void MainWindowWatch::quitIfClosed()
{
    if (!m_window || !m_window->isVisible())
        QCoreApplication::quit();
}
