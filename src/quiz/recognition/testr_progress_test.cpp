// What the recognition test leaves in the progress record, run in virtual
// time against the real record in a folder of its own, and "Practise Weak
// Kana" choosing the grid.
#include "platform/widgets/slide_bar.h"
#include "progress/progress_store.h"
#include "progress/testing/dated_records.h"
#include "progress/testing/progress_db_reader.h"
#include "progress/testing/progress_test_records.h"
#include "progress/testing/store_messages.h"
#include "quiz/recognition/testing/recognition_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

const QDateTime kEpoch(QDate(2026, 3, 1), QTime(18, 30), Qt::UTC);

// The fixture's window telling a real record, dated by the virtual clock.
struct RecordFixture
{
    explicit RecordFixture(const QString &directory = QString())
        : dir(directory.isEmpty() ? temporary.path() : directory),
          store(dir, [this] { return kEpoch.addMSecs(qint64(f.scheduler.nowMs())); })
    {
        showMessages(store, f.dialogs);
        f.form().setProgress(&store);
    }
    ProgressDbReader reader() const { return ProgressDbReader(dir + "/progress.db"); }

    QTemporaryDir temporary;
    RecognitionFixture f;
    QString dir;
    ProgressStore store;
};

// Answers the questions of a started test as the script says, one letter a
// question: r right, w wrong, t the time runs out; the click of question j
// (1-based) comes 300 + 41 × j ms after it is put. Stops after stopAfter
// answers when given. Returns each answer as the record should hold it:
// "question|asked|asked kana|clicked|right|ms".
QStringList answer(RecognitionFixture &f, const QString &script, int stopAfter = -1)
{
    QStringList expected;
    for (int j = 1; j <= script.size(); ++j) {
        const QChar kind = script.at(j - 1);
        const QString asked = f.form().currentRomaji();
        const QString kana = ProgressNames::kana(asked, Syllabary::Hiragana);
        if (kind == u't') {
            f.scheduler.runUntil([&f] { return !f.form().isAsking(); }, 20000);
            expected << QStringLiteral("%1|%2|%3|∅|0|10200").arg(j).arg(asked, kana);
        } else {
            const int ms = 300 + 41 * j;
            f.scheduler.runFor(ms);
            const int cell = kind == u'r' ? f.rightCell() : f.unmarkedWrongCell();
            if (cell == 0)
                qFatal("no cell left for the answer to question %d", j);
            const QString clicked = f.form().cellKana(cell);
            f.clickCell(cell);
            expected << QStringLiteral("%1|%2|%3|%4|%5|%6")
                            .arg(j)
                            .arg(asked, kana, clicked, kind == u'r' ? "1" : "0")
                            .arg(ms);
        }
        if (j == stopAfter)
            return expected;
        f.scheduler.runUntil([&f] { return f.form().isAsking() || !f.form().isTestRunning(); },
                             5000);
    }
    return expected;
}

const char *const kAnswerRows =
    "SELECT question, asked, asked_kana, ifnull(clicked, '∅'), right, answer_ms FROM answer"
    " ORDER BY id";
const char *const kSessionRows =
    "SELECT id, test, syllabary, full_alphabet, question_count, ifnull(timer_speed, '∅'),"
    " audio_only, weak_kana, outcome FROM session ORDER BY id";

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestrProgressTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QApplication::setApplicationName("Miravel"); }
    void wholeTestLeavesExactlyItsRows();
    void stoppedTestLeavesTheAnswersSoFar_data();
    void stoppedTestLeavesTheAnswersSoFar();
    void sessionKeepsTheOptions_data();
    void sessionKeepsTheOptions();
    void recordThatCannotBeKept_data();
    void recordThatCannotBeKept();
    void weakKanaFillTheGrid();
    void untickedDrawsAsBefore();
};

// 25 questions, three wrong and two timed out: one session row, 25 answer
// rows with the kana asked and clicked and the time to the millisecond,
// nothing else; the record says once, at the end, that it has changed.
void TestrProgressTest::wholeTestLeavesExactlyItsRows()
{
    RecordFixture r;
    QSignalSpy changed(&r.store, &ProgressStore::changed);
    r.f.open();
    r.f.start();
    const QStringList expected = answer(r.f, "rrwrrrtrrrrrwrrrrrrtrrrwr");
    QVERIFY(r.f.optionsLayout());
    QCOMPARE(r.f.correct(), 20);
    QCOMPARE(r.f.incorrect(), 5);
    QCOMPARE(changed.count(), 1);
    r.store.flush();

    const ProgressDbReader db = r.reader();
    QCOMPARE(db.rows(kSessionRows), QStringList{"1|recognition|hiragana|0|25|10|0|0|completed"});
    QCOMPARE(db.rows(kAnswerRows), expected);
    QCOMPARE(db.value("SELECT count(*) FROM drawing"), "0");
    // Each answer is dated when it was judged; the session from Start to its end.
    QCOMPARE(db.value("SELECT started_at FROM session"), "2026-03-01T18:30:00.000Z");
    QCOMPARE(db.value("SELECT answered_at FROM answer WHERE question = 1"),
             "2026-03-01T18:30:01.190Z"); // 849.7 ms pause, then 341 ms
    QCOMPARE(db.value("SELECT ended_at FROM session"),
             kEpoch.addMSecs(qint64(r.f.scheduler.nowMs())).toString(Qt::ISODateWithMs));
    QVERIFY(r.f.dialogs.shown().isEmpty());
}

void TestrProgressTest::stoppedTestLeavesTheAnswersSoFar_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answers");
    QTest::newRow("Stop after 4 answers") << "stop" << 4;
    QTest::newRow("closed after 7 answers") << "close" << 7;
    QTest::newRow("Stop during the start pause") << "pause" << 0;
}

void TestrProgressTest::stoppedTestLeavesTheAnswersSoFar()
{
    QFETCH(QString, how);
    QFETCH(int, answers);
    RecordFixture r;
    r.f.open();
    QStringList expected;
    if (how == "pause") {
        r.f.click("SPStart");
        r.f.scheduler.runFor(400);
    } else {
        r.f.start();
        expected = answer(r.f, "rwrtrwr", answers);
        r.f.scheduler.runFor(200); // in the flash or the pause after the answer
    }
    if (how == "close")
        r.f.form().close();
    else
        r.f.click("SPStop");
    r.f.scheduler.runFor(60000); // nothing more comes of the stopped test
    r.store.flush();
    const ProgressDbReader db = r.reader();
    QCOMPARE(db.rows(kSessionRows), QStringList{"1|recognition|hiragana|0|25|10|0|0|stopped"});
    QCOMPARE(db.rows(kAnswerRows), expected);
}

void TestrProgressTest::sessionKeepsTheOptions_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("calls");
    QTest::newRow("as it opens") << ""
                                 << "begin recognition hiragana full=0 n=25 speed=10 audioOnly=0 "
                                    "weak=0";
    QTest::newRow("katakana, full, 8 kana, speed 3, audio only")
        << "katakana full kana=8 speed=3 audio"
        << "begin recognition katakana full=1 n=8 speed=3 audioOnly=1 weak=0";
    QTest::newRow("timer off") << "timer-off"
                               << "begin recognition hiragana full=0 n=25 speed=0 audioOnly=0 "
                                  "weak=0";
    QTest::newRow("audio only while the study window's audio is off")
        << "audio audio-off"
        << "begin recognition hiragana full=0 n=25 speed=10 audioOnly=0 weak=0";
    QTest::newRow("Practise Weak Kana")
        << "weak"
        << "begin recognition hiragana full=0 n=25 speed=10 audioOnly=0 weak=1";
}

// The session row holds the options the test ran with; the recording
// record shows each call.
void TestrProgressTest::sessionKeepsTheOptions()
{
    QFETCH(QString, options);
    QFETCH(QString, calls);
    RecognitionFixture f;
    const QStringList words = options.split(u' ', Qt::SkipEmptyParts);
    f.host.mutableState().audioOn = !words.contains("audio-off");
    f.host.mutableState().weakKana = words.contains("weak");
    f.open();
    if (words.contains("katakana"))
        f.form().Katakana1Click();
    f.find<QCheckBox>("allkana")->setChecked(words.contains("full"));
    f.find<QCheckBox>("CheckAudio")->setChecked(words.contains("audio"));
    if (words.contains("timer-off"))
        f.click("CheckTimer");
    for (const QString &word : words) {
        if (word.startsWith("kana="))
            f.find<TSlideBar>("RxSLider2")->setPosition(word.mid(5).toInt());
        if (word.startsWith("speed="))
            f.find<TSlideBar>("RxSlider1")->setPosition(word.mid(6).toInt());
    }
    f.start();
    f.scheduler.runFor(500);
    f.clickCell(f.rightCell());
    f.click("SPStop");
    const QStringList recorded = f.progress.calls();
    QCOMPARE(recorded.size(), 3);
    QCOMPARE(recorded.at(0), "0 " + calls);
    QVERIFY2(recorded.at(1).startsWith("1349.7 answer 1 "), qPrintable(recorded.at(1)));
    QVERIFY2(recorded.at(1).endsWith(" right 500"), qPrintable(recorded.at(1)));
    QVERIFY(recorded.at(2).endsWith(" end stopped"));
}

void TestrProgressTest::recordThatCannotBeKept_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("damaged") << "damaged"
                             << "put aside";
    QTest::newRow("not a database") << "text"
                                    << "put aside";
    QTest::newRow("unwritable folder") << "unwritable"
                                       << "cannot be written";
}

// One message, after the test that opened the record; the test runs to its
// end with its score, and so does the next, without a word more; a damaged
// file is kept beside under a dated name.
void TestrProgressTest::recordThatCannotBeKept()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir root;
    QString dir = root.filePath("miravel");
    QDir().mkpath(dir);
    const QString path = dir + "/progress.db";
    if (kind == "damaged") {
        {
            RecordFixture first(dir);
            first.f.open();
            first.f.start();
            answer(first.f, "rrrrrrrrrrrrrrrrrrrrrrrrr");
        }
        QByteArray bytes = readAll(path);
        QVERIFY(bytes.size() >= 2 * 4096);
        bytes.replace(100, 3900, QByteArray(3900, '\x5a')); // the schema's page
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    } else if (kind == "text") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("question,asked\n1,KA\n");
    } else {
        QFile file(root.filePath("file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        dir = root.filePath("file/miravel"); // a folder that can never be made
    }
    const QByteArray before = readAll(path);

    RecordFixture r(dir);
    r.f.open();
    for (int run = 0; run < 2; ++run) {
        r.f.find<TSlideBar>("RxSLider2")->setPosition(5);
        r.f.start();
        QVERIFY(r.f.dialogs.shown().size() == run); // nothing in the middle of a test
        answer(r.f, "rwrtr");
        QVERIFY(r.f.optionsLayout());
        QCOMPARE(r.f.correct(), 3);
        QCOMPARE(r.f.incorrect(), 2);
        QCOMPARE(r.f.dialogs.shown().size(), 1);
        QVERIFY2(r.f.dialogs.texts().first().contains(message),
                 qPrintable(r.f.dialogs.texts().first()));
    }
    QCOMPARE(r.store.history().answers.size(), 10);
    if (kind != "unwritable") {
        QVERIFY(!r.store.setAsidePath().isEmpty());
        QCOMPARE(readAll(r.store.setAsidePath()), before);
        r.store.flush();
        QCOMPARE(r.reader().value("SELECT count(*) FROM answer"), "10");
    }
}

// On 1 January, with 5 kana due, 15 known and 26 never asked: every grid
// holds the 5 due, the first 10 never asked (the day's new kana) and the 10
// known kana least likely recalled, 25 different kana laid out differently
// each time; a test of 5 questions asks the due kana, the least likely
// recalled first.
void TestrProgressTest::weakKanaFillTheGrid()
{
    const DatedRecords::DueRecord record = DatedRecords::dueRecord(TestKind::Recognition);
    RecognitionFixture f(20260301);
    f.progress.setHistory(record.history);
    f.host.mutableState().weakKana = true;
    f.open();
    const QStringList expected =
        record.dueInOrder + record.fresh.mid(0, 10) + record.known.mid(0, 10);
    QSet<QStringList> layouts;
    for (int fill = 0; fill < 5; ++fill) {
        f.form().SPStartClick();
        QStringList cells;
        for (int k = 1; k <= 25; ++k)
            cells << f.form().cellKana(k);
        QCOMPARE(QSet<QString>(cells.cbegin(), cells.cend()),
                 QSet<QString>(expected.cbegin(), expected.cend()));
        layouts.insert(cells);
        f.form().SPStopClick();
    }
    QVERIFY(layouts.size() > 1);

    f.find<TSlideBar>("RxSLider2")->setPosition(5);
    f.start();
    QStringList asked;
    for (const QString &line : answer(f, QStringLiteral("rrrrr")))
        asked << line.section(u'|', 1, 1);
    QCOMPARE(asked, record.dueInOrder);
}

// With the tick off, or without a record, the grid and the questions are
// drawn exactly as they always were.
void TestrProgressTest::untickedDrawsAsBefore()
{
    const TestRecords::WeakRecord record = TestRecords::weakRecord(TestKind::Recognition);
    const auto run = [&record](bool withRecord, bool ticked) {
        RecognitionFixture f(77);
        f.progress.setHistory(record.history);
        if (!withRecord)
            f.form().setProgress(nullptr);
        f.host.mutableState().weakKana = ticked;
        f.open();
        QStringList drawn;
        for (int test = 0; test < 3; ++test) {
            f.start();
            for (int k = 1; k <= 25; ++k)
                drawn << f.form().cellKana(k);
            drawn << "|" << f.form().currentRomaji();
            f.click("SPStop");
        }
        return drawn;
    };
    const QStringList before = run(false, false);
    QCOMPARE(run(true, false), before);
    QCOMPARE(run(false, true), before);
    QVERIFY(run(true, true) != before);
}

QTEST_MAIN(TestrProgressTest)
#include "testr_progress_test.moc"
