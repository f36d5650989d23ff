/*
 * Checks how test sessions and their answers travel from a ProgressStore into the database file,
 * into a second store opened on the same folder, and into CSV text. Recognition runs are played
 * from a script on a virtual clock that the store reads too, so the times in the rows can be
 * worked out beforehand. The usual path is to begin a session, record answers, end it, flush, and
 * then query the file through a separate ProgressDbReader. The flush has to come before the query
 * because the store queues its writes. A dialog recorder beside the store lets a test require that
 * no message was shown.
 */
#include "platform/dialogs/recording_dialogs.h"
#include "platform/time/virtual_scheduler.h"
#include "progress/progress_csv.h"
#include "progress/progress_schema.h"
#include "progress/progress_store.h"
#include "progress/testing/progress_db_reader.h"
#include "progress/testing/store_messages.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDateTime kEpoch(QDate(2026, 3, 1), QTime(18, 30), Qt::UTC);

// One question of a scripted recognition test: the kana asked, the cell
// clicked ("" for a time-out) and the time the learner took.
struct Question
{
    QString asked;
    // An answer is right when this equals asked, so the empty text of a time-out counts as wrong
    // without a case of its own.
    QString clicked;
    int ms;
};

// 25 questions: mostly right, four wrong (NU taken for ME twice) and two time-outs.
QList<Question> recognitionScript()
{
    QList<Question> script;
    const QStringList asked{"A",  "KA", "NU", "SHI", "TSU", "ME", "RO", "RU", "WA",
                            "NE", "SA", "KI", "NU",  "SO",  "N",  "HO", "HA", "MU",
                            "YU", "TO", "I",  "U",   "E",   "O",  "KO"};
    // The size is read before the append, so each time is 37 ms longer than the last: 700 for A,
    // 737 for KA, 774 for NU. Times that differ help a swapped row show up in the comparisons.
    for (const QString &kana : asked)
        script.append({kana, kana, 700 + 37 * int(script.size())});
    // Indices count from 0 while stored questions count from 1, so this is question 3. Tests
    // further down look up question 3 by number, and the forget test relies on NU having been
    // asked.
    script[2].clicked = "ME";  // NU taken for ME
    script[12].clicked = "ME"; // and again
    script[7].clicked = "RO";  // RU for RO
    script[13].clicked = "N";  // SO for N
    script[9].clicked = "";    // NE: the time ran out
    script[9].ms = 10200;
    script[24].clicked = "";
    script[24].ms = 10200;
    return script;
}

// One store in its own temporary folder, driven by the virtual clock. The order of the members
// matters: the folder, scheduler and dialogs are built before the store that uses them, and
// destroyed after it.
class Fixture
{
public:
    // The store gets a clock that reads the scheduler at the moment of the call, so an answer
    // recorded inside a scheduled callback carries that callback's virtual time. The captured this
    // ties the store to this very object.
    Fixture() : store(dir.path(), [this] { return kEpoch.addMSecs(qint64(scheduler.nowMs())); })
    {
        showMessages(store, dialogs);
    }
    QString dbPath() const { return dir.filePath("progress.db"); }
    // Must convert exactly as the clock given to the store does, cutting and not rounding, or
    // expected times would differ from stored ones by a millisecond.
    QDateTime at(double ms) const { return kEpoch.addMSecs(qint64(ms)); }

    QTemporaryDir dir;
    VirtualScheduler scheduler;
    RecordingDialogs dialogs;
    ProgressStore store;
};

// Runs the script as the recognition window paces it: the first question
// 849.7 ms after Start, the next one 1000 ms after a right answer and
// 2049.7 ms after a wrong one. Returns the virtual time of each answer.
QList<double> runRecognition(Fixture &f, const QList<Question> &script, int stopAfter = -1)
{
    QList<double> answeredAt;
    // Called directly and not scheduled, so the session starts at the scheduler's present time,
    // which is 0 in a new fixture.
    f.store.beginSession(SessionInfo{TestKind::Recognition, Syllabary::Hiragana, false,
                                     int(script.size()), 10, false, false});
    // t is the time at which the next question is put. The loop carries it forward by hand while
    // it queues the callbacks; they run later, in runUntilIdle.
    double t = f.scheduler.nowMs() + 849.7;
    for (int i = 0; i < script.size(); ++i) {
        // The stop falls where question stopAfter + 1 would have been put: with 12, questions 1 to
        // 12 are answered and the 13th is not. The default of -1 matches no index, so the whole
        // script runs.
        if (i == stopAfter) {
            f.scheduler.schedule(nullptr, t - f.scheduler.nowMs(),
                                 [&f] { f.store.endSession(SessionOutcome::Stopped); });
            break;
        }
        const Question q = script.at(i);
        // Traced for the first questions: A is put at 849.7 and answered at 1549.7, KA is put at
        // 2549.7 and answered at 3286.7, and NU is put at 4286.7 and answered at 5060.7. NU is
        // wrong, so SHI is put at 7110.4.
        t += q.ms;
        answeredAt << t;
        // The question and index are captured by value because both are gone or changed when the
        // callback runs. The fixture can be captured by reference, since the queue is emptied
        // before this function returns.
        f.scheduler.schedule(nullptr, t - f.scheduler.nowMs(), [&f, q, i] {
            f.store.recordRecognitionAnswer(
                RecognitionAnswer{i + 1, q.asked, q.clicked, q.clicked == q.asked, q.ms});
        });
        t += q.clicked == q.asked ? 1000 : 2049.7;
        // The session ends after the pause that follows the last answer, not at the answer itself.
        if (i == script.size() - 1)
            f.scheduler.schedule(nullptr, t - f.scheduler.nowMs(),
                                 [&f] { f.store.endSession(SessionOutcome::Completed); });
    }
    // The answers exist only once the queue has run, and the flush then brings the queued writes
    // into the file, so callers can query it straight away.
    f.scheduler.runUntilIdle();
    f.store.flush();
    return answeredAt;
}

} // namespace

// Each private slot is a test that Qt Test runs by itself. A slot whose name ends in _data
// supplies the rows for the test of the same name and is not run as a test.
class ProgressStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void recognitionTestLeavesItsRows();
    void drawingTestLeavesItsRows();
    void stoppedHalfWayKeepsTheAnswersGiven();
    void sessionNeverEndedKeepsItsAnswers();
    void reopenedRecordHasTheSameHistory();
    void outsideReaderReadsWhileRecording();
    void answersOutsideASessionAreIgnored();
    void recordOfEachVersionOpensWithItsRows_data();
    void recordOfEachVersionOpensWithItsRows();
    void forgetEmptiesTheRecord();
    void exportWritesEveryAnswer();
    void csvCells_data();
    void csvCells();
};

void ProgressStoreTest::recognitionTestLeavesItsRows()
{
    Fixture f;
    QSignalSpy changed(&f.store, &ProgressStore::changed);
    const QList<Question> script = recognitionScript();
    const QList<double> times = runRecognition(f, script);
    // The spy was set before the session began, so a whole run of 25 answers may give one changed
    // signal and no more.
    QCOMPARE(changed.count(), 1);
    QVERIFY(f.dialogs.shown().isEmpty());
    QVERIFY(f.store.isRecording());

    ProgressDbReader db(f.dbPath());
    QCOMPARE(db.value("PRAGMA journal_mode"), "wal");
    QCOMPARE(db.value("PRAGMA user_version"), QString::number(ProgressSchema::kVersion));
    // The script's last question is a time-out, which counts as wrong, so the longer pause of
    // 2049.7 ms lies between its answer and the end of the session.
    const double end = times.last() + 2049.7;
    QCOMPARE(db.rows("SELECT id, started_at, test, syllabary, full_alphabet, question_count,"
                     " timer_speed, audio_only, weak_kana, ended_at, outcome FROM session"),
             QStringList{"1|2026-03-01T18:30:00.000Z|recognition|hiragana|0|25|10|0|0|" +
                         f.at(end).toString(Qt::ISODateWithMs) + "|completed"});

    QStringList expected;
    for (int i = 0; i < script.size(); ++i) {
        const Question &q = script.at(i);
        const QString kana = ProgressNames::kana(q.asked, Syllabary::Hiragana);
        // A time-out is expected as ∅ in both clicked columns, so it can be told from a click with
        // some text.
        const QString clicked = q.clicked.isEmpty() ? "∅" : q.clicked;
        const QString clickedKana =
            q.clicked.isEmpty() ? "∅" : ProgressNames::kana(q.clicked, Syllabary::Hiragana);
        // The five texts go into one arg call, which fills %2 to %6 in a single pass. The two
        // calls after it then find %7 and %8 as the lowest markers left.
        expected << QStringLiteral("1|%1|%2|%3|%4|%5|%6|%7|%8")
                        .arg(i + 1)
                        .arg(f.at(times.at(i)).toString(Qt::ISODateWithMs), q.asked, kana, clicked,
                             clickedKana)
                        .arg(q.clicked == q.asked ? 1 : 0)
                        .arg(q.ms);
    }
    QCOMPARE(db.rows("SELECT session_id, question, answered_at, asked, asked_kana, clicked,"
                     " clicked_kana, right, answer_ms FROM answer ORDER BY id"),
             expected);
    // The expected rows above take their kana from ProgressNames, so a wrong lookup could agree
    // with itself. This compares question 3 with kana written out by hand.
    QCOMPARE(db.value("SELECT asked_kana || ' ' || clicked_kana FROM answer WHERE question = 3"),
             "ぬ め");
    QCOMPARE(db.value("SELECT count(*) FROM drawing"), "0");
    QCOMPARE(f.store.history().answers.size(), 25);
}

void ProgressStoreTest::drawingTestLeavesItsRows()
{
    Fixture f;
    // The timer speed of 0 means that the timer is off, and the row below expects ∅ for it, not 0.
    f.store.beginSession(
        SessionInfo{TestKind::Drawing, Syllabary::Katakana, true, 5, 0, true, true});
    // Covers each verdict. The last entry is Shown but carries a stroke mark, and its row must
    // still have ∅ for the marks: an ungraded drawing keeps none.
    const QList<DrawingAnswer> drawings{
        {1, "KA", DrawingVerdict::Pass, {"right", "right"}, 4210},
        {2, "GA", DrawingVerdict::Fail, {"right", "reversed", "missing", "right"}, 6000},
        {3, "SHI", DrawingVerdict::Shown, {}, 3998},
        {4, "WA", DrawingVerdict::PassWithNotes, {"right", "right with note"}, 5120},
        {5, "N", DrawingVerdict::Shown, {"ignored"}, 2500}};
    for (const DrawingAnswer &d : drawings)
        f.store.recordDrawing(d);
    // The open session is a drawing test, so this recognition answer must be dropped. The count of
    // 0 in the answer table at the end proves it.
    f.store.recordRecognitionAnswer({6, "KA", "KA", true, 800}); // another test's: ignored
    f.store.endSession(SessionOutcome::Completed);
    f.store.flush();

    ProgressDbReader db(f.dbPath());
    QCOMPARE(db.rows("SELECT test, syllabary, full_alphabet, question_count, timer_speed,"
                     " audio_only, weak_kana, outcome FROM session"),
             QStringList{"drawing|katakana|1|5|∅|1|1|completed"});
    QCOMPARE(
        db.rows("SELECT question, asked, asked_kana, verdict, stroke_marks, drawing_ms"
                " FROM drawing ORDER BY id"),
        QStringList({"1|KA|カ|pass|right,right|4210",
                     "2|GA|ガ|fail|right,reversed,missing,right|6000", "3|SHI|シ|shown|∅|3998",
                     "4|WA|ワ|pass with notes|right,right with note|5120", "5|N|ン|shown|∅|2500"}));
    QCOMPARE(db.value("SELECT count(*) FROM answer"), "0");
}

void ProgressStoreTest::stoppedHalfWayKeepsTheAnswersGiven()
{
    Fixture f;
    runRecognition(f, recognitionScript(), 12);
    ProgressDbReader db(f.dbPath());
    QCOMPARE(db.value("SELECT outcome FROM session"), "stopped");
    // The count and the highest question number agree only if the rows are questions 1 to 12
    // without a gap or an extra one.
    QCOMPARE(db.value("SELECT count(*) || ' ' || max(question) FROM answer"), "12 12");
    QCOMPARE(f.store.history().sessions.first().outcome, SessionOutcome::Stopped);

    // A new Start while a session is open ends it as stopped first.
    f.store.beginSession(SessionInfo{TestKind::Recognition, Syllabary::Katakana, false, 5, 3});
    f.store.recordRecognitionAnswer({1, "KA", "KA", true, 900});
    // Session 2 has had no endSession, so this call must close it. Session 3 is itself left open,
    // which is why its outcome is expected as ∅.
    f.store.beginSession(SessionInfo{TestKind::Drawing, Syllabary::Katakana, false, 5, 3});
    f.store.flush();
    QCOMPARE(db.rows("SELECT id, test, outcome FROM session ORDER BY id"),
             QStringList({"1|recognition|stopped", "2|recognition|stopped", "3|drawing|∅"}));
}

void ProgressStoreTest::sessionNeverEndedKeepsItsAnswers()
{
    QTemporaryDir dir;
    RecordingDialogs dialogs;
    {
        // The inner block stands for one run of the program. The store's destructor must write the
        // queue out, as there is no flush or endSession here.
        ProgressStore store(dir.path());
        showMessages(store, dialogs);
        store.beginSession(SessionInfo{TestKind::Recognition, Syllabary::Hiragana, false, 25});
        store.recordRecognitionAnswer({1, "KA", "KA", true, 900});
        store.recordRecognitionAnswer({2, "SA", "", false, 10200});
        // The program ends with the session open: what is queued is still written.
    }
    ProgressStore again(dir.path());
    showMessages(again, dialogs);
    again.open();
    QCOMPARE(again.history().sessions.size(), 1);
    // A session without a stored outcome reads back as Running, so a run that was cut short
    // differs from one the learner stopped.
    QCOMPARE(again.history().sessions.first().outcome, SessionOutcome::Running);
    QCOMPARE(again.history().answers.size(), 2);
    // timedOut has to be worked out again from the stored row, as the recorded answer only had an
    // empty clicked text.
    QVERIFY(again.history().answers.at(1).timedOut);
    QVERIFY(dialogs.shown().isEmpty());
}

void ProgressStoreTest::reopenedRecordHasTheSameHistory()
{
    Fixture f;
    runRecognition(f, recognitionScript());
    f.store.beginSession(SessionInfo{TestKind::Drawing, Syllabary::Hiragana, false, 2, 10});
    // Adds a graded and an ungraded drawing to the recognition answers, so that verdicts, stroke
    // marks and a missing right value also make the trip through the file.
    f.store.recordDrawing({1, "NU", DrawingVerdict::Fail, {"wrong shape", "right"}, 5000});
    f.store.recordDrawing({2, "ME", DrawingVerdict::Shown, {}, 4000});
    f.store.endSession(SessionOutcome::Completed);
    f.store.flush();

    // The first store keeps the history it built while recording and this one builds its own from
    // the file. The flush above must come first, or rows still in the queue would be absent here.
    ProgressStore reopened(f.dir.path());
    showMessages(reopened, f.dialogs);
    reopened.open();
    const ProgressHistory &a = f.store.history();
    const ProgressHistory &b = reopened.history();
    QCOMPARE(b.sessions.size(), a.sessions.size());
    for (int i = 0; i < a.sessions.size(); ++i) {
        QCOMPARE(b.sessions[i].id, a.sessions[i].id);
        // SessionInfo has its own equality, but SessionRecord and AnswerRecord have none, so their
        // fields are compared one by one. A field added to either needs a line here to be covered.
        QCOMPARE(b.sessions[i].info, a.sessions[i].info);
        QCOMPARE(b.sessions[i].startedAt, a.sessions[i].startedAt);
        QCOMPARE(b.sessions[i].endedAt, a.sessions[i].endedAt);
        QCOMPARE(b.sessions[i].outcome, a.sessions[i].outcome);
    }
    QCOMPARE(b.answers.size(), a.answers.size());
    for (int i = 0; i < a.answers.size(); ++i) {
        const AnswerRecord &x = a.answers[i];
        const AnswerRecord &y = b.answers[i];
        QCOMPARE(y.sessionId, x.sessionId);
        QCOMPARE(y.test, x.test);
        QCOMPARE(y.syllabary, x.syllabary);
        QCOMPARE(y.question, x.question);
        QCOMPARE(y.answeredAt, x.answeredAt);
        QCOMPARE(y.asked, x.asked);
        QCOMPARE(y.clicked, x.clicked);
        QCOMPARE(y.timedOut, x.timedOut);
        QCOMPARE(y.right, x.right);
        QCOMPARE(y.ms, x.ms);
        QCOMPARE(y.verdict, x.verdict);
        QCOMPARE(y.strokeMarks, x.strokeMarks);
    }
    // New sessions continue the numbering.
    reopened.beginSession(SessionInfo{});
    // The file holds the recognition session as 1 and the drawing session as 2.
    QCOMPARE(reopened.history().sessions.last().id, 3);
}

void ProgressStoreTest::outsideReaderReadsWhileRecording()
{
    Fixture f;
    f.store.beginSession(SessionInfo{TestKind::Recognition, Syllabary::Hiragana, false, 25});
    for (int i = 1; i <= 5; ++i)
        f.store.recordRecognitionAnswer({i, "KA", "KA", true, 800});
    f.store.flush();

    // The reader holds a read transaction open, as a shell in the middle of a query does.
    ProgressDbReader reader(f.dbPath());
    QVERIFY(reader.exec("BEGIN"));
    // A plain BEGIN in SQLite takes no snapshot yet; the first read does. This query therefore
    // also fixes what the reader sees until COMMIT, and without it the later count could already
    // be 10.
    QCOMPARE(reader.value("SELECT count(*) FROM answer"), "5");
    for (int i = 6; i <= 10; ++i)
        f.store.recordRecognitionAnswer({i, "SA", "SA", true, 800});
    f.store.flush();                                            // not held up by the reader
    QCOMPARE(reader.value("SELECT count(*) FROM answer"), "5"); // its snapshot
    // Ending the transaction lets go of the snapshot, so the next query sees the five answers
    // written meanwhile.
    QVERIFY(reader.exec("COMMIT"));
    QCOMPARE(reader.value("SELECT count(*) FROM answer"), "10");
    QVERIFY(f.store.isRecording());
    QVERIFY(f.dialogs.shown().isEmpty());
}

void ProgressStoreTest::answersOutsideASessionAreIgnored()
{
    Fixture f;
    // Opened explicitly because no session is begun here. The spy comes after it, so only signals
    // from the three ignored calls would be counted.
    f.store.open();
    QSignalSpy changed(&f.store, &ProgressStore::changed);
    f.store.recordRecognitionAnswer({1, "KA", "KA", true, 800});
    f.store.recordDrawing({1, "KA", DrawingVerdict::Pass, {"right"}, 800});
    f.store.endSession(SessionOutcome::Completed);
    f.store.flush();
    QVERIFY(f.store.history().isEmpty());
    QCOMPARE(changed.count(), 0);
    ProgressDbReader db(f.dbPath());
    QCOMPARE(db.value("SELECT (SELECT count(*) FROM session) + (SELECT count(*) FROM answer)"),
             "0");
}

void ProgressStoreTest::recordOfEachVersionOpensWithItsRows_data()
{
    QTest::addColumn<int>("version");
    // Starts at 0, the empty file, and includes the current version, where no step is left to run.
    // A new version gets its row from kVersion by itself.
    for (int v = 0; v <= ProgressSchema::kVersion; ++v)
        QTest::addRow("version %d", v) << v;
}

// A record left by an earlier Miravel, made here by that version's steps,
// opens with its rows and is brought up to the current version.
void ProgressStoreTest::recordOfEachVersionOpensWithItsRows()
{
    QFETCH(int, version);
    QTemporaryDir dir;
    const QString path = dir.filePath("progress.db");
    {
        // Opening for writing creates the file with no bytes. It is closed at the end of the
        // block, before anything else opens it.
        QFile empty(path);
        QVERIFY(empty.open(QIODevice::WriteOnly)); // version 0: an empty file
    }
    if (version >= 1) {
        ProgressDbReader db(path);
        // The step at index n leads from version n to n + 1, so version 2 needs steps 0 and 1. The
        // version number is set by hand afterwards.
        for (int step = 0; step < version; ++step)
            QVERIFY(db.exec(ProgressSchema::migrations().at(step)));
        QVERIFY(db.exec(QByteArray("PRAGMA user_version = " + QByteArray::number(version))));
        // Rows as version 1 wrote them.
        QVERIFY(db.exec("INSERT INTO session VALUES (7, '2026-01-02T10:00:00.000Z',"
                        " 'recognition', 'katakana', 1, 5, 3, 0, 0,"
                        " '2026-01-02T10:01:00.000Z', 'completed');"
                        "INSERT INTO answer (session_id, question, answered_at, asked, asked_kana,"
                        " clicked, clicked_kana, right, answer_ms) VALUES"
                        " (7, 1, '2026-01-02T10:00:02.000Z', 'SO', 'ソ', 'N', 'ン', 0, 1800);"));
    }
    // The reader that built the old record is closed by now, as its block has ended, so the store
    // opens a file that nobody else holds.
    RecordingDialogs dialogs;
    ProgressStore store(dir.path());
    showMessages(store, dialogs);
    store.open();
    QVERIFY(dialogs.shown().isEmpty());
    QVERIFY(store.isRecording());
    ProgressDbReader db(path);
    QCOMPARE(db.value("PRAGMA user_version"), QString::number(ProgressSchema::kVersion));
    // Version 0 had no tables to put a row in, so its history must be empty; later versions bring
    // the one answer inserted above.
    QCOMPARE(store.history().answers.size(), version >= 1 ? 1 : 0);
    if (version >= 1) {
        const AnswerRecord &a = store.history().answers.first();
        QCOMPARE(a.sessionId, 7);
        QCOMPARE(a.syllabary, Syllabary::Katakana);
        QCOMPARE(a.clicked, "N");
        QCOMPARE(store.history().sessions.first().info.timerSpeed, 3);
        store.beginSession(SessionInfo{});
        // The old session has id 7, so numbering goes on from the highest stored id and not from
        // the number of sessions, which would give 2.
        QCOMPARE(store.history().sessions.last().id, 8);
    }
}

void ProgressStoreTest::forgetEmptiesTheRecord()
{
    Fixture f;
    runRecognition(f, recognitionScript());
    // Set after the run, so the one signal counted below is from forget.
    QSignalSpy changed(&f.store, &ProgressStore::changed);
    f.store.forget();
    f.store.flush();
    QCOMPARE(changed.count(), 1);
    QVERIFY(f.store.history().isEmpty());
    ProgressDbReader db(f.dbPath());
    QCOMPARE(db.rows("SELECT (SELECT count(*) FROM session), (SELECT count(*) FROM answer),"
                     " (SELECT count(*) FROM drawing)"),
             QStringList{"0|0|0"});
    // Nothing of the old answers is left in the file's bytes either.
    f.store.beginSession(SessionInfo{TestKind::Recognition, Syllabary::Hiragana, false, 5});
    f.store.recordRecognitionAnswer({1, "KA", "KA", true, 800});
    f.store.endSession(SessionOutcome::Completed);
    f.store.flush();
    // The new session gets id 2 although the tables were emptied: forgetting does not restart the
    // numbering.
    QCOMPARE(
        db.rows("SELECT session.id, asked FROM session JOIN answer ON session_id = session.id"),
        QStringList{"2|KA"});
    QFile file(f.dbPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // ぬ was stored with both NU questions, and the new session only asks KA, so a match could only
    // come from forgotten rows. Deleted rows can stay in a database file's free space, which a
    // query would not show.
    QVERIFY(!file.readAll().contains("ぬ"));
}

void ProgressStoreTest::exportWritesEveryAnswer()
{
    Fixture f;
    runRecognition(f, recognitionScript());
    f.store.beginSession(SessionInfo{TestKind::Drawing, Syllabary::Katakana, false, 1, 10});
    f.store.endSession(SessionOutcome::Stopped); // no answers: one line all the same
    const QString path = f.dir.filePath("export/none.csv");
    QString error;
    // The export must report failure through both its result and the error text, and not create
    // the folder.
    QVERIFY(!f.store.exportCsv(path, &error)); // the folder does not exist
    QVERIFY(!error.isEmpty());

    const QString good = f.dir.filePath("progress.csv");
    QVERIFY(f.store.exportCsv(good, &error));
    QFile file(good);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Splitting at the line feed leaves a carriage return on each line and an empty piece after
    // the last one, so the total is 28. With the header at index 0, question n of the first
    // session is at index n.
    QCOMPARE(lines.size(), 1 + 25 + 1 + 1); // header, answers, empty session, after the last CRLF
    QCOMPARE(lines[0], "session,started,test,syllabary,full_alphabet,question_count,timer_speed,"
                       "audio_only,weak_kana,ended,outcome,question,answered,asked,asked_kana,"
                       "answer,answer_kana,right,ms,stroke_marks,rating,stability,difficulty,"
                       "interval_days,due\r");
    QVERIFY(lines[3].startsWith("1,2026-03-01T18:30:00.000Z,recognition,hiragana,0,25,10,0,0,"));
    QVERIFY(lines[3].contains(",3,"));
    // Each answer's review: its rating and its card's state after it.
    QVERIFY(QString::fromUtf8(lines[3]).contains(",NU,ぬ,ME,め,0,774,,again,0.2120,6.4133,1,"));
    // Question 10 ran out of time. The answer column says time-out, its kana is empty, and the
    // rating and card state are the same as for the wrong click in question 3.
    QVERIFY(lines[10].contains(",NE,") &&
            lines[10].contains(",time-out,,0,10200,,again,0.2120,6.4133,1,"));
    // A session without answers fills the 11 session columns and leaves the other 14, from
    // question to due, empty.
    QVERIFY(lines[26].startsWith("2,") && lines[26].endsWith(",stopped,,,,,,,,,,,,,,\r"));
}

void ProgressStoreTest::csvCells_data()
{
    QTest::addColumn<QString>("stroke");
    QTest::addColumn<QString>("cell");
    QTest::newRow("plain") << "right"
                           << "right";
    QTest::newRow("comma") << "a,b"
                           << "\"a,b\"";
    QTest::newRow("quote") << "say \"hi\""
                           << "\"say \"\"hi\"\"\"";
    // A leading = or @ gets an apostrophe in front, without quotes. Quotes are for cells holding a
    // comma or a quote, and inner quotes are doubled.
    QTest::newRow("formula") << "=1+2"
                             << "'=1+2";
    QTest::newRow("at sign") << "@SUM"
                             << "'@SUM";
}

// Text from a record written by hand cannot become a formula in a spreadsheet.
void ProgressStoreTest::csvCells()
{
    QFETCH(QString, stroke);
    QFETCH(QString, cell);
    ProgressHistory history;
    // The history is built by hand, without a store or a file, so the stroke mark can be text that
    // a drawing would not normally give.
    history.sessions.append(SessionRecord{1, SessionInfo{TestKind::Drawing}, kEpoch, kEpoch,
                                          SessionOutcome::Completed});
    AnswerRecord a;
    a.sessionId = 1;
    a.test = TestKind::Drawing;
    a.question = 1;
    a.answeredAt = kEpoch;
    a.asked = "KA";
    a.verdict = DrawingVerdict::Fail;
    a.right = false;
    a.strokeMarks = QStringList{stroke};
    history.answers.append(a);
    const QByteArray csv = ProgressCsv::write(history, kEpoch);
    // The stroke marks come just before the rating, so the comma and ",again" enclose exactly the
    // cell under test. The due date is one interval day after kEpoch, 1 March 2026.
    QVERIFY2(csv.endsWith("," + cell.toUtf8() + ",again,0.2120,6.4133,1,2026-03-02\r\n"),
             csv.constData());
}

// Starts the tests without a GUI application. The moc include below is needed because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ProgressStoreTest)
#include "progress_store_test.moc"
