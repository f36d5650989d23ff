// A record that cannot be kept: one message, the file kept aside when it is
// damaged, and the tests run on with their answers in memory.
#include "platform/dialogs/recording_dialogs.h"
#include "progress/progress_store.h"
#include "progress/testing/lost_write_check.h"
#include "progress/testing/progress_db_reader.h"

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
        ProgressStore store(dialogs, dir);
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
    void readOnlyFolder();
    void writeFailingMidSessionIsReportedAtItsEnd();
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
    ProgressStore store(dialogs, dir, [] { return kNow; });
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
    ProgressStore next(nextDialogs, dir, [] { return kNow; });
    next.open();
    QCOMPARE(nextDialogs.shown().size(), recording ? 0 : 1);
    if (recording)
        QCOMPARE(next.history().answers.size(), 6);
}

// Permissions do not hold for root, the CI's user; the folder cases above do.
void ProgressFailureTest::readOnlyFolder()
{
    if (geteuid() == 0)
        QSKIP("permissions do not hold for root");
    QTemporaryDir root;
    const QString dir = root.filePath("miravel");
    makeRecord(dir);
    const QByteArray before = readAll(dir + "/progress.db");
    QVERIFY(QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner));
    RecordingDialogs dialogs;
    {
        ProgressStore store(dialogs, dir);
        store.open();
        runSession(store);
        QCOMPARE(store.isRecording(), false);
        QCOMPARE(store.history().answers.size(), 3);
    }
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(dialogs.shown().size(), 1);
    QVERIFY(dialogs.texts().first().contains("cannot be written"));
    QCOMPARE(readAll(dir + "/progress.db"), before);
}

// Another program holding the record's write lock for longer than the
// writer waits: the answers already written stay, the message waits for the
// end of the test, and the test itself is never held up.
void ProgressFailureTest::writeFailingMidSessionIsReportedAtItsEnd()
{
    QTemporaryDir dir;
    RecordingDialogs dialogs;
    ProgressStore store(dialogs, dir.path());
    store.beginSession(SessionInfo{TestKind::Recognition, Syllabary::Hiragana, false, 5});
    store.recordRecognitionAnswer({1, "A", "A", true, 800});
    store.flush();

    ProgressDbReader locker(dir.filePath("progress.db"));
    QVERIFY(locker.exec("BEGIN IMMEDIATE"));
    store.recordRecognitionAnswer({2, "I", "I", true, 800}); // waits for the lock, then fails
    store.flush();
    QVERIFY(locker.exec("COMMIT"));
    checkLostWriteReportedAtTheEnd(store, dialogs, dir.filePath("progress.db"));
}

// The program opens the record when its window is up; should a test open it
// first, the message still waits for the test's end.
void ProgressFailureTest::recordFirstOpenedByATestIsReportedAtItsEnd()
{
    QTemporaryDir dir;
    writeAll(dir.filePath("progress.db"), "not a record");
    RecordingDialogs dialogs;
    ProgressStore store(dialogs, dir.path(), [] { return kNow; });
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
