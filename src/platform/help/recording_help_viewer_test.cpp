/*
 * Checks that requests keep their order and carry the virtual clock's time at the call.
 */
#include "platform/help/recording_help_viewer.h"
#include "platform/time/virtual_scheduler.h"

#include <QTest>

class RecordingHelpViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void recordsEachRequestWithItsTime();
};

void RecordingHelpViewerTest::recordsEachRequestWithItsTime()
{
    VirtualScheduler scheduler;
    RecordingHelpViewer help(&scheduler);
    help.showHelp("Miravel.HLP", 0);
    // Moves the clock from 0 to 849.7 between the requests. The times are compared with plain ==,
    // so they must match exactly.
    scheduler.runFor(849.7);
    help.showHelp("Miravel.HLP", 4);
    QCOMPARE(help.requests(),
             QList<HelpRequest>({{"Miravel.HLP", 0, 0.0}, {"Miravel.HLP", 4, 849.7}}));
    help.clear();
    QVERIFY(help.requests().isEmpty());
}

QTEST_GUILESS_MAIN(RecordingHelpViewerTest)
#include "recording_help_viewer_test.moc"
