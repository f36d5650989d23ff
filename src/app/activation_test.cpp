/*
 * Drives activateApplication() over real widgets. Each test sets up one window state, calls the
 * function with the main window or null, and then checks what is shown or active. The windows are
 * locals, so none survives into the next test, which the last test depends on.
 */
#include "app/activation.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>

class ActivationTest : public QObject
{
    Q_OBJECT
private slots:
    void minimisedMainWindowIsRestored();
    void minimisedModalWindowIsRestored();
    void activeWindowComesToFront();
    void hiddenMainWindowStaysHidden();
    void noWindowAtAll();
};

void ActivationTest::minimisedMainWindowIsRestored()
{
    QWidget main;
    main.showMinimized();
    QVERIFY(main.isMinimized());

    activateApplication(&main);
    QVERIFY(!main.isMinimized());
    QVERIFY(main.isVisible());
    // Activation arrives through events, so it is polled for, while the state above is checked at
    // once.
    QTRY_COMPARE(QApplication::activeWindow(), &main);
}

// With a modal window open, the modal window is the one restored and in front.
void ActivationTest::minimisedModalWindowIsRestored()
{
    QWidget main;
    main.show();
    // Declared after its parent, the dialog is destroyed first, so main never deletes an object on
    // the stack.
    QDialog modal(&main);
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    QTRY_COMPARE(QApplication::activeModalWidget(), &modal);
    modal.setWindowState(modal.windowState() | Qt::WindowMinimized);
    QVERIFY(modal.isMinimized());

    activateApplication(&main);
    QVERIFY(!modal.isMinimized());
    QVERIFY(modal.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &modal);
}

void ActivationTest::activeWindowComesToFront()
{
    QWidget main;
    main.show();
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &other);

    activateApplication(&main);
    // The window already active keeps its place, although main is the one passed in.
    QCOMPARE(QApplication::activeWindow(), &other);
    QVERIFY(main.isVisible());
}

// Only a minimised window is shown; the study window hides itself on purpose.
void ActivationTest::hiddenMainWindowStaysHidden()
{
    QWidget main;
    activateApplication(&main);
    QVERIFY(!main.isVisible());
}

void ActivationTest::noWindowAtAll()
{
    activateApplication(nullptr);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

QTEST_MAIN(ActivationTest)
#include "activation_test.moc"
