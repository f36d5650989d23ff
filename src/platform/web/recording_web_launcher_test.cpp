/*
 * Drives the recording launcher on a virtual clock through one accepted and one refused request,
 * then compares the whole log.
 */
#include "platform/time/virtual_scheduler.h"
#include "platform/web/recording_web_launcher.h"

#include <QTest>

class RecordingWebLauncherTest : public QObject
{
    Q_OBJECT

private slots:
    void recordsEachRequestAndAnswersAsSet();
};

void RecordingWebLauncherTest::recordsEachRequestAndAnswersAsSet()
{
    VirtualScheduler scheduler;
    RecordingWebLauncher web(&scheduler);
    const QUrl first(QStringLiteral("https://example.org/"));
    const QUrl second(QStringLiteral("file:///tmp/page.html"));
    QVERIFY(web.openUrl(first));
    scheduler.runFor(549.8);
    web.setSucceeds(false);
    QVERIFY(!web.openUrl(second));
    // The refused request is logged too; its time is 549.8 because runFor() moved the clock on
    // from 0.0 between the calls.
    QCOMPARE(web.requests(), QList<WebRequest>({{first, 0.0}, {second, 549.8}}));
    web.clear();
    QVERIFY(web.requests().isEmpty());
}

QTEST_GUILESS_MAIN(RecordingWebLauncherTest)
#include "recording_web_launcher_test.moc"
