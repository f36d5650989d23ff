/*
 * Checks the recording dialogs without a visible window. One test makes its calls at set moments
 * of a virtual clock and compares the entire log, times included; the other uses no clock and
 * looks at the preset answers.
 */
#include "platform/dialogs/recording_dialogs.h"
#include "platform/time/virtual_scheduler.h"

#include <QTest>
#include <QWidget>

class RecordingDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void recordsEachBoxInOrderWithItsTime();
    void answersQuestionsAndFileChoicesAsSet();
};

void RecordingDialogsTest::recordsEachBoxInOrderWithItsTime()
{
    VirtualScheduler scheduler;
    // The scheduler doubles as the clock, so each time stamp is the virtual time at which the task
    // ran.
    RecordingDialogs dialogs(&scheduler);
    QWidget window;
    window.setObjectName("Form1");
    QList<int> countAtHook;
    // Notes how many boxes are in the list while the hook runs. The counts 1, 2, 3, 4 checked
    // below show that a box is added before its hook is called.
    dialogs.setOnShown([&](const ShownBox &) { countAtHook << dialogs.shown().size(); });

    scheduler.schedule(nullptr, 849.7, [&] { dialogs.error(&window, "first"); });
    scheduler.schedule(nullptr, 1000, [&] { dialogs.applicationError("second"); });
    scheduler.schedule(nullptr, 1500, [&] { dialogs.error(nullptr, "third"); });
    scheduler.schedule(nullptr, 2000,
                       [&] { dialogs.errorWithCaption(&window, "Error", "fourth"); });
    // The four dialog calls happen in here, one per scheduled task; until then nothing is
    // recorded.
    scheduler.runUntilIdle();

    // The comparison covers all fields, and the times must match exactly. "second" and "third"
    // have no parent and so an empty parent name; just "fourth" has a caption of its own.
    const QList<ShownBox> expected{{ShownBox::Error, "first", "Form1", 849.7},
                                   {ShownBox::ApplicationError, "second", "", 1000},
                                   {ShownBox::Error, "third", "", 1500},
                                   {ShownBox::Error, "fourth", "Form1", 2000, "Error"}};
    QCOMPARE(dialogs.shown(), expected);
    QCOMPARE(dialogs.texts(), QStringList({"first", "second", "third", "fourth"}));
    QCOMPARE(countAtHook, QList<int>({1, 2, 3, 4}));
}

void RecordingDialogsTest::answersQuestionsAndFileChoicesAsSet()
{
    RecordingDialogs dialogs;
    // Before any answer is set, a question gets No and the chooser an empty path, as if cancelled.
    QVERIFY(!dialogs.confirm(nullptr, "Sure?"));
    QVERIFY(dialogs.saveFileName(nullptr, "/tmp/a.csv", "CSV files (*.csv)").isEmpty());
    dialogs.setConfirmAnswer(true);
    dialogs.setSaveFileAnswer("/tmp/b.csv");
    QVERIFY(dialogs.confirm(nullptr, "Really?"));
    QCOMPARE(dialogs.saveFileName(nullptr, "/tmp/a.csv", "CSV files (*.csv)"), "/tmp/b.csv");
    // The log holds the suggested "/tmp/a.csv" both times, not the answer "/tmp/b.csv", and the
    // times are 0 without a clock.
    const QList<ShownBox> expected{{ShownBox::Question, "Sure?", "", 0},
                                   {ShownBox::SaveFile, "/tmp/a.csv", "", 0},
                                   {ShownBox::Question, "Really?", "", 0},
                                   {ShownBox::SaveFile, "/tmp/a.csv", "", 0}};
    QCOMPARE(dialogs.shown(), expected);
}

QTEST_MAIN(RecordingDialogsTest)
#include "recording_dialogs_test.moc"
