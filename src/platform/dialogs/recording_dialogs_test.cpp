#include "platform/dialogs/recording_dialogs.h"
#include "platform/time/virtual_scheduler.h"

#include <QTest>
#include <QWidget>

class RecordingDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void recordsEachBoxInOrderWithItsTime();
};

void RecordingDialogsTest::recordsEachBoxInOrderWithItsTime()
{
    VirtualScheduler scheduler;
    RecordingDialogs dialogs(&scheduler);
    QWidget window;
    window.setObjectName("Form1");
    QList<int> countAtHook;
    dialogs.setOnShown([&](const ShownBox &) { countAtHook << dialogs.shown().size(); });

    scheduler.schedule(nullptr, 849.7, [&] { dialogs.error(&window, "first"); });
    scheduler.schedule(nullptr, 1000, [&] { dialogs.applicationError("second"); });
    scheduler.schedule(nullptr, 1500, [&] { dialogs.error(nullptr, "third"); });
    scheduler.schedule(nullptr, 2000,
                       [&] { dialogs.errorWithCaption(&window, "Error", "fourth"); });
    scheduler.runUntilIdle();

    const QList<ShownBox> expected{{ShownBox::Error, "first", "Form1", 849.7},
                                   {ShownBox::ApplicationError, "second", "", 1000},
                                   {ShownBox::Error, "third", "", 1500},
                                   {ShownBox::Error, "fourth", "Form1", 2000, "Error"}};
    QCOMPARE(dialogs.shown(), expected);
    QCOMPARE(dialogs.texts(), QStringList({"first", "second", "third", "fourth"}));
    QCOMPARE(countAtHook, QList<int>({1, 2, 3, 4}));
}

QTEST_MAIN(RecordingDialogsTest)
#include "recording_dialogs_test.moc"
