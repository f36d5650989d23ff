#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Ends the application's event loop once the main window has closed, and
// only then: the main window hides itself while a test window runs, and
// closing that window (the only one on screen) must not end the program.
class MainWindowWatch : public QObject
{
    Q_OBJECT
public:
    MainWindowWatch(QWidget *mainWindow, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void quitIfClosed();

    QPointer<QWidget> m_window;
};
