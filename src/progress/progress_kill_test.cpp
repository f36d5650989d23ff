// The record and other processes: a real process killed with SIGKILL in the
// middle of a test leaves a record that opens, with every answer that was in
// the file before the kill; a record another process holds locked is reported.
#include "platform/dialogs/recording_dialogs.h"
#include "progress/progress_store.h"
#include "progress/testing/failed_write_check.h"
#include "progress/testing/progress_db_reader.h"
#include "progress/testing/store_messages.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kHangMs = 60000; // only keeps a broken run from hanging

class Probe
{
public:
    explicit Probe(const QStringList &arguments)
    {
        m_process.setProgram(QStringLiteral(MIRAVEL_PROGRESS_PROBE));
        m_process.setArguments(arguments);
        m_process.start();
    }
    ~Probe()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kHangMs);
        }
    }

    // Waits for a line starting with prefix; returns the number after it, or -1.
    int waitFor(const QByteArray &prefix)
    {
        QDeadlineTimer deadline(kHangMs);
        while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
            while (m_process.canReadLine()) {
                const QByteArray line = m_process.readLine().trimmed();
                note(line);
                if (line.startsWith(prefix))
                    return line.mid(prefix.size()).toInt();
            }
            m_process.waitForReadyRead(100);
        }
        return -1;
    }

    // SIGKILL, then the highest number the probe said it had committed.
    int killAndLastCommitted()
    {
        m_process.kill();
        m_process.waitForFinished(kHangMs);
        for (const QByteArray &line : m_process.readAllStandardOutput().split('\n'))
            note(line.trimmed());
        return m_lastCommitted;
    }

    QProcess &process() { return m_process; }

private:
    void note(const QByteArray &line)
    {
        if (line.startsWith("committed "))
            m_lastCommitted = std::max(m_lastCommitted, line.mid(10).toInt());
    }

    QProcess m_process;
    int m_lastCommitted = -1;
};

} // namespace

class ProgressKillTest : public QObject
{
    Q_OBJECT

private slots:
    void killedWhileWaitingKeepsEveryAnswer();
    void killedWhileWritingKeepsEveryCommittedAnswer();
    void lockedByAnotherProcessIsReportedAtTheEnd();
};

void ProgressKillTest::killedWhileWaitingKeepsEveryAnswer()
{
    QTemporaryDir dir;
    Probe probe({dir.path(), "wait", "17"});
    QCOMPARE(probe.waitFor("ready "), 17);
    const QString path = dir.filePath("progress.db");

    // The sqlite3 shell reads the record while the program has it open.
    const QString shell = QStandardPaths::findExecutable("sqlite3");
    if (!shell.isEmpty()) {
        QProcess reader;
        reader.start(shell, {path, "SELECT count(*), max(question) FROM answer"});
        QVERIFY(reader.waitForFinished(kHangMs));
        QCOMPARE(reader.readAllStandardOutput().trimmed(), "17|17");
    }

    probe.process().kill();
    QVERIFY(probe.process().waitForFinished(kHangMs));
    QCOMPARE(probe.process().exitStatus(), QProcess::CrashExit);

    ProgressDbReader db(path);
    QCOMPARE(db.value("PRAGMA integrity_check"), "ok");
    QCOMPARE(db.value("SELECT count(*) || ' ' || min(question) || ' ' || max(question)"
                      " FROM answer"),
             "17 1 17");
    QCOMPARE(db.rows("SELECT id, ended_at, outcome FROM session"), QStringList{"1|∅|∅"});

    RecordingDialogs dialogs;
    ProgressStore store(dir.path());
    showMessages(store, dialogs);
    store.open();
    QVERIFY(dialogs.shown().isEmpty());
    QVERIFY(store.isRecording());
    QCOMPARE(store.history().answers.size(), 17);
    QCOMPARE(store.history().sessions.first().outcome, SessionOutcome::Running);
}

void ProgressKillTest::killedWhileWritingKeepsEveryCommittedAnswer()
{
    for (int round = 0; round < 3; ++round) {
        QTemporaryDir dir;
        Probe probe({dir.path(), "stream"});
        // Killed at some moment after the 40th + 13 × round answer was in the file.
        QVERIFY(probe.waitFor("committed ") > 0);
        const int after = 40 + 13 * round;
        while (true) {
            const int k = probe.waitFor("committed ");
            QVERIFY(k > 0);
            if (k >= after)
                break;
        }
        const int last = probe.killAndLastCommitted();
        QVERIFY(last >= after);

        ProgressDbReader db(dir.filePath("progress.db"));
        QCOMPARE(db.value("PRAGMA integrity_check"), "ok");
        const QStringList figures =
            db.value("SELECT count(*) || ' ' || min(question) || ' ' || max(question)"
                     " FROM answer")
                .split(' ');
        const int count = figures.value(0).toInt();
        // Every committed answer, and at most the one in flight besides.
        QVERIFY2(count == last || count == last + 1,
                 qPrintable(QStringLiteral("%1 rows, %2 committed").arg(count).arg(last)));
        QCOMPARE(figures.value(1).toInt(), 1);
        QCOMPARE(figures.value(2).toInt(), count);
    }
}

// Another program holds the record locked for writing (an sqlite3 shell in
// a transaction, say): the answer waits for the lock, then fails; the failure
// is told once, at the end of the test, and every answer of the run stays in
// memory while the file keeps what was written before.
void ProgressKillTest::lockedByAnotherProcessIsReportedAtTheEnd()
{
    QTemporaryDir dir;
    RecordingDialogs dialogs;
    ProgressStore store(dir.path());
    showMessages(store, dialogs);
    store.beginSession(SessionInfo{TestKind::Recognition, Syllabary::Hiragana, false, 5});
    store.recordRecognitionAnswer({1, "A", "A", true, 800});
    store.flush();

    Probe locker({dir.path(), "lock"});
    QCOMPARE(locker.waitFor("locked "), 1);
    store.recordRecognitionAnswer({2, "I", "I", true, 800}); // waits for the lock, then fails
    store.flush();
    locker.process().write("\n");
    QCOMPARE(locker.waitFor("released "), 1);
    checkFailedWriteKeptAndToldAtTheEnd(store, dialogs, dir.filePath("progress.db"));
}

QTEST_GUILESS_MAIN(ProgressKillTest)
#include "progress_kill_test.moc"
