// A record that cannot be kept: one message, the file kept aside when it is
// damaged, and the tests run on with their answers in memory.
#include "platform/dialogs/recording_dialogs.h"
#include "progress/progress_store.h"
#include "progress/testing/failed_write_check.h"
#include "progress/testing/progress_db_reader.h"
#include "progress/testing/store_messages.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {

const QDateTime kNow(QDate(2026, 3, 1), QTime(18, 30, 5), Qt::UTC);

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A record of a few pages, closed properly (no -wal file left).
void makeRecord(const QString &dir)
{
    {
        RecordingDialogs dialogs;
        ProgressStore store(dir);
        showMessages(store, dialogs);
        store.beginSession(SessionInfo{TestKind::Recognition, Syllabary::Hiragana, false, 25});
        store.endSession(SessionOutcome::Completed);
    }
    ProgressDbReader db(dir + "/progress.db");
    QVERIFY(db.exec("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 300)"
                    " INSERT INTO answer (session_id, question, answered_at, asked, asked_kana,"
                    " clicked, clicked_kana, right, answer_ms)"
                    " SELECT 1, k, '2026-03-01T18:00:00.000Z', 'KA', 'か', 'KO', 'こ', 0, 900 + k"
                    " FROM n"));
}

// A whole test as a window runs it, against a record that may not be kept.
void runSession(ProgressStore &store)
{
    store.beginSession(SessionInfo{TestKind::Recognition, Syllabary::Hiragana, false, 3});
    store.recordRecognitionAnswer({1, "A", "A", true, 800});
    store.recordRecognitionAnswer({2, "I", "", false, 10200});
    store.recordRecognitionAnswer({3, "U", "E", false, 1300});
    store.endSession(SessionOutcome::Completed);
    store.flush();
}

} // namespace

class ProgressFailureTest : public QObject
{
    Q_OBJECT

private slots:
    void recordThatDoesNotOpen_data();
    void recordThatDoesNotOpen();
    void readOnlyRecordIsShownAsItIs_data();
    void readOnlyRecordIsShownAsItIs();
    void writeFailingMidSessionIsReportedAtItsEnd();
    void answersOfAFailingTestReachTheFileLater();
    void recordFirstOpenedByATestIsReportedAtItsEnd();
};

void ProgressFailureTest::recordThatDoesNotOpen_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("setAside");  // the file is kept under a dated name
    QTest::addColumn<bool>("recording"); // a new record is kept from then on
    QTest::addColumn<QString>("message");
    QTest::newRow("damaged page") << "damaged" << true << true << "put aside";
    QTest::newRow("cut short") << "truncated" << true << true << "put aside";
    QTest::newRow("not a database") << "text" << true << true << "put aside";
    QTest::newRow("another program's database") << "foreign" << true << true << "put aside";
    QTest::newRow("newer version") << "newer" << false << false << "newer version of Miravel";
    QTest::newRow("folder is a file") << "folder-is-file" << false << false << "cannot be written";
    QTest::newRow("record is a folder")
        << "record-is-folder" << false << false << "could not be read";
}

void ProgressFailureTest::recordThatDoesNotOpen()
{
    QFETCH(QString, kind);
    QFETCH(bool, setAside);
    QFETCH(bool, recording);
    QFETCH(QString, message);

    QTemporaryDir root;
    QString dir = root.filePath("miravel");
    const QString path = dir + "/progress.db";
    QDir().mkpath(dir);
    if (kind == "damaged" || kind == "truncated") {
        makeRecord(dir);
        QByteArray bytes = readAll(path);
        QVERIFY(bytes.size() > 3 * 4096);
        if (kind == "damaged")
            bytes.replace(4096, 4096, QByteArray(4096, '\xa5'));
        else
            bytes.truncate(bytes.size() / 2 + 100);
        writeAll(path, bytes);
    } else if (kind == "text") {
        writeAll(path, "session,started\r\n1,yesterday\r\n");
    } else if (kind == "foreign") {
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "CREATE TABLE notes (text)", nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(db);
    } else if (kind == "newer") {
        makeRecord(dir);
        ProgressDbReader db(path);
        QVERIFY(db.exec("PRAGMA journal_mode = DELETE; PRAGMA user_version = 7"));
    } else if (kind == "folder-is-file") {
        writeAll(root.filePath("file"), "x");
        dir = root.filePath("file/miravel");
    } else if (kind == "record-is-folder") {
        QVERIFY(QDir().mkpath(path));
    }
    const QByteArray before = readAll(path);
    const QStringList filesBefore = QDir(dir).entryList(QDir::Files);

    RecordingDialogs dialogs;
    ProgressStore store(dir, [] { return kNow; });
    showMessages(store, dialogs);
    QSignalSpy changed(&store, &ProgressStore::changed);
    store.open();
    QCOMPARE(dialogs.shown().size(), 1);
    QVERIFY2(dialogs.texts().first().contains(message), qPrintable(dialogs.texts().first()));
    QCOMPARE(store.isRecording(), recording);

    // The tests run on: the answers are kept in memory, nothing more is said.
    runSession(store);
    runSession(store);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(store.history().answers.size(), 6);
    QCOMPARE(store.history().answers.at(1).timedOut, true);

    if (setAside) {
        const QString aside =
            dir + "/progress-damaged-" + kNow.toLocalTime().toString("yyyyMMdd-HHmmss") + ".db";
        QCOMPARE(store.setAsidePath(), aside);
        QCOMPARE(readAll(aside), before);
        QVERIFY(dialogs.texts().first().contains(aside));
        // A new record in its place holds this run's answers.
        ProgressDbReader fresh(path);
        QCOMPARE(fresh.value("SELECT count(*) FROM answer"), "6");
    } else {
        QVERIFY(store.setAsidePath().isEmpty());
        QCOMPARE(QDir(dir).entryList(QDir::Files), filesBefore);
        QCOMPARE(readAll(path), before); // left exactly as it was
    }

    // The next run says nothing more when the record opens again.
    RecordingDialogs nextDialogs;
    ProgressStore next(dir, [] { return kNow; });
    showMessages(next, nextDialogs);
    next.open();
    QCOMPARE(nextDialogs.shown().size(), recording ? 0 : 1);
    if (recording)
        QCOMPARE(next.history().answers.size(), 6);
}

void ProgressFailureTest::readOnlyRecordIsShownAsItIs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("read-only folder") << "folder";
    // What root meets where a user meets permissions: SQLite cannot make the
    // file it writes beside the record.
    QTest::newRow("its write-ahead log cannot be made") << "wal";
}

// A record that cannot be written is read and shown, and left as it is.
void ProgressFailureTest::readOnlyRecordIsShownAsItIs()
{
    QFETCH(QString, kind);
    if (kind == "folder" && geteuid() == 0)
        QSKIP("permissions do not hold for root");
    QTemporaryDir root;
    const QString dir = root.filePath("miravel");
    makeRecord(dir);
    const QByteArray before = readAll(dir + "/progress.db");
    if (kind == "folder")
        QVERIFY(QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner));
    else
        QVERIFY(QDir().mkpath(dir + "/progress.db-wal"));
    RecordingDialogs dialogs;
    {
        ProgressStore store(dir);
        showMessages(store, dialogs);
        store.open();
        QVERIFY(store.isReadOnly());
        QVERIFY(!store.isRecording());
        QCOMPARE(store.history().sessions.size(), 1);
        QCOMPARE(store.history().answers.size(), 300);
        runSession(store);
        QCOMPARE(store.history().sessions.size(), 2);
        QCOMPARE(store.history().sessions.last().id, 2);
        QCOMPARE(store.history().answers.size(), 303);
    }
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(dialogs.shown().size(), 1);
    QVERIFY(dialogs.texts().first().contains("cannot be written"));
    QVERIFY(dialogs.texts().first().contains("shown as it is"));
    QCOMPARE(readAll(dir + "/progress.db"), before);
}

// Another program holding the record's write lock for longer than the
// writer waits: the answers already written stay, the message waits for the
// end of the test, and the test itself is never held up.
void ProgressFailureTest::writeFailingMidSessionIsReportedAtItsEnd()
{
    QTemporaryDir dir;
    RecordingDialogs dialogs;
    ProgressStore store(dir.path());
    showMessages(store, dialogs);
    store.beginSession(SessionInfo{TestKind::Recognition, Syllabary::Hiragana, false, 5});
    store.recordRecognitionAnswer({1, "A", "A", true, 800});
    store.flush();

    ProgressDbReader locker(dir.filePath("progress.db"));
    QVERIFY(locker.exec("BEGIN IMMEDIATE"));
    store.recordRecognitionAnswer({2, "I", "I", true, 800}); // waits for the lock, then fails
    store.flush();
    QVERIFY(locker.exec("COMMIT"));
    checkFailedWriteKeptAndToldAtTheEnd(store, dialogs, dir.filePath("progress.db"));
}

// The file refuses every write for the rest of a test (a full disk, say):
// no answer is lost. They wait in memory, the learner is told once, at the
// end, and the next test's first answer brings the file up to date.
void ProgressFailureTest::answersOfAFailingTestReachTheFileLater()
{
    QTemporaryDir dir;
    RecordingDialogs dialogs;
    ProgressStore store(dir.path());
    showMessages(store, dialogs);
    store.beginSession(SessionInfo{TestKind::Recognition, Syllabary::Hiragana, false, 4});
    store.recordRecognitionAnswer({1, "A", "A", true, 800});
    store.flush();

    ProgressDbReader locker(dir.filePath("progress.db"));
    QVERIFY(locker.exec("BEGIN IMMEDIATE"));
    for (const RecognitionAnswer &a :
         {RecognitionAnswer{2, "I", "I", true, 800}, RecognitionAnswer{3, "U", "", false, 10200},
          RecognitionAnswer{4, "E", "O", false, 900}}) {
        store.recordRecognitionAnswer(a);
        store.flush();
        QCoreApplication::sendPostedEvents();
    }
    QVERIFY(dialogs.shown().isEmpty());
    store.endSession(SessionOutcome::Completed);
    store.flush();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(dialogs.shown().size(), 1);
    QVERIFY(store.hasUnwrittenAnswers());
    QCOMPARE(ProgressDbReader(dir.filePath("progress.db")).value("SELECT count(*) FROM answer"),
             "1");
    QVERIFY(locker.exec("COMMIT"));

    store.beginSession(SessionInfo{TestKind::Recognition, Syllabary::Hiragana, false, 4});
    store.recordRecognitionAnswer({1, "KA", "KA", true, 700});
    store.endSession(SessionOutcome::Stopped);
    store.flush();
    QCoreApplication::sendPostedEvents();
    QVERIFY(!store.hasUnwrittenAnswers());
    QCOMPARE(dialogs.shown().size(), 1);
    ProgressDbReader db(dir.filePath("progress.db"));
    QCOMPARE(db.rows("SELECT session_id, question, asked FROM answer ORDER BY id"),
             (QStringList{"1|1|A", "1|2|I", "1|3|U", "1|4|E", "2|1|KA"}));
    QCOMPARE(db.rows("SELECT id, outcome FROM session ORDER BY id"),
             (QStringList{"1|completed", "2|stopped"}));
}

// The program opens the record when its window is up; should a test open it
// first, the message still waits for the test's end.
void ProgressFailureTest::recordFirstOpenedByATestIsReportedAtItsEnd()
{
    QTemporaryDir dir;
    writeAll(dir.filePath("progress.db"), "not a record");
    RecordingDialogs dialogs;
    ProgressStore store(dir.path(), [] { return kNow; });
    showMessages(store, dialogs);
    store.beginSession(SessionInfo{TestKind::Drawing, Syllabary::Hiragana, false, 2});
    store.recordDrawing({1, "KA", DrawingVerdict::Shown, {}, 4000});
    QVERIFY(dialogs.shown().isEmpty());
    store.endSession(SessionOutcome::Stopped);
    QCOMPARE(dialogs.shown().size(), 1);
    QVERIFY(dialogs.texts().first().contains("put aside"));
    store.flush();
    QCOMPARE(ProgressDbReader(dir.filePath("progress.db")).value("SELECT count(*) FROM drawing"),
             "1");
}

QTEST_GUILESS_MAIN(ProgressFailureTest)
#include "progress_failure_test.moc"
