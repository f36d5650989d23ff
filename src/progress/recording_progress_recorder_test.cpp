/*
 * Plays one short session against the recorder in virtual time, then compares the listed calls and
 * the history built from them. The calls are lambdas scheduled at fixed milliseconds, and
 * runUntilIdle() plays them out before the comparisons. They capture the recorder by reference, so
 * it has to outlive that run.
 */
#include "platform/time/virtual_scheduler.h"
#include "progress/testing/recording_progress_recorder.h"

#include <QTest>

class RecordingProgressRecorderTest : public QObject
{
    Q_OBJECT

private slots:
    void listsEveryCallWithItsTimeAndKeepsTheHistory();
};

void RecordingProgressRecorderTest::listsEveryCallWithItsTimeAndKeepsTheHistory()
{
    VirtualScheduler scheduler;
    RecordingProgressRecorder recorder(&scheduler);
    ProgressRecorder &recorderInterface = recorder;
    scheduler.schedule(nullptr, 0, [&] {
        recorderInterface.beginSession(
            SessionInfo{TestKind::Recognition, Syllabary::Katakana, true, 5, 10, false, true});
    });
    scheduler.schedule(nullptr, 1661.7, [&] {
        recorderInterface.recordRecognitionAnswer({1, "KA", "KA", true, 812});
    });
    // An empty answer is listed as time-out, with its 10200 ms kept.
    scheduler.schedule(nullptr, 13000, [&] {
        recorderInterface.recordRecognitionAnswer({2, "SHI", "", false, 10200});
    });
    scheduler.schedule(nullptr, 14000, [&] {
        recorderInterface.recordDrawing({1, "KA", DrawingVerdict::Pass, {"right"}, 100});
        recorderInterface.endSession(SessionOutcome::Stopped);
        recorderInterface.endSession(SessionOutcome::Stopped); // none open: nothing
    });
    scheduler.runUntilIdle();

    QCOMPARE(
        recorder.calls(),
        QStringList({"0 begin recognition katakana full=1 n=5 speed=10 audioOnly=0 weak=1",
                     "1661.7 answer 1 KA KA right 812", "13000 answer 2 SHI time-out wrong 10200",
                     "14000 drawing 1 KA pass right 100", "14000 end stopped"}));
    // The drawing belongs to no recognition session: not in the history.
    QCOMPARE(recorder.history().answers.size(), 2);
    // The answer came 1661.7 ms after the start: the call list keeps the fraction, while the
    // stored time is cut to whole milliseconds, 661 and not 662.
    QCOMPARE(recorder.history().answers.at(0).answeredAt,
             QDateTime(QDate(2026, 1, 1), QTime(0, 0, 1, 661), Qt::UTC));
    QCOMPARE(recorder.history().sessions.first().outcome, SessionOutcome::Stopped);
    QCOMPARE(recorder.recognitionAnswers().size(), 2);
    // The drawing left out of the history is still kept in the recorder's own list.
    QCOMPARE(recorder.drawings().size(), 1);
}

QTEST_GUILESS_MAIN(RecordingProgressRecorderTest)
#include "recording_progress_recorder_test.moc"
