// What the drawing test leaves in the progress record, run in virtual time
// against the real record in a folder of its own, and "Practise Weak Kana"
// choosing the kana.
#include "progress/progress_store.h"
#include "progress/testing/dated_records.h"
#include "progress/testing/progress_db_reader.h"
#include "progress/testing/progress_test_records.h"
#include "progress/testing/store_messages.h"
#include "quiz/drawing/testing/draw_fixture.h"
#include "strokecheck/stroke_templates.h"
#include "widgets/practice_pad.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

const QDateTime kEpoch(QDate(2026, 3, 1), QTime(18, 30), Qt::UTC);

const char *const kDrawingRows =
    "SELECT question, asked, asked_kana, verdict, stroke_marks, drawing_ms FROM drawing"
    " ORDER BY id";
const char *const kSessionRows =
    "SELECT id, test, syllabary, full_alphabet, question_count, timer_speed, audio_only,"
    " weak_kana, outcome FROM session ORDER BY id";

// The fixture's window telling a real record, dated by the virtual clock.
struct RecordFixture
{
    RecordFixture()
        : store(dir.path(), [this] { return kEpoch.addMSecs(qint64(f.scheduler.nowMs())); })
    {
        showMessages(store, f.dialogs);
        f.form().setProgress(&store);
    }
    QStringList rows(const char *sql)
    {
        store.flush();
        return ProgressDbReader(dir.filePath("progress.db")).rows(sql);
    }

    QTemporaryDir dir;
    DrawFixture f;
    ProgressStore store;
};

void start(DrawFixture &f, int count, int speed, bool timer)
{
    f.setSlider("SliderKana", count);
    f.setSlider("SliderSpeed", speed);
    f.tick("CheckTimer", timer);
    f.click("SPStart");
}

// How the learner writes each kana of a test, in turn: as the stroke data
// has it; the same with its first stroke drawn from its end; not at all.
enum class Writing
{
    Right,
    Reversed,
    Nothing
};
const QList<Writing> kWritings{Writing::Right, Writing::Reversed, Writing::Nothing, Writing::Right,
                               Writing::Right};

// Writes a kana on the pad through its mouse events; returns what the stroke
// check should make of it: the verdict and each stroke's mark.
QString write(DrawFixture &f, const QString &romaji, Writing writing)
{
    const KanaModel *model = StrokeTemplates::builtIn().models(Syllabary::Hiragana, romaji).front();
    QList<Polyline> strokes;
    for (const ModelStroke &stroke : model->strokes())
        for (const Polyline &part : stroke.parts) {
            Polyline line;
            for (const QPointF &p : part)
                line << p * 0.8 + QPointF(10, 10);
            strokes << line;
        }
    QStringList marks;
    for (qsizetype i = 0; i < model->strokes().size(); ++i)
        marks << (writing == Writing::Nothing              ? "missing"
                  : writing == Writing::Reversed && i == 0 ? "reversed"
                                                           : "right");
    if (writing == Writing::Nothing)
        strokes.clear();
    if (writing == Writing::Reversed)
        std::reverse(strokes.front().begin(), strokes.front().end());
    for (const Polyline &stroke : strokes) {
        QTest::mousePress(f.pad(), Qt::LeftButton, {}, stroke.front().toPoint());
        for (qsizetype i = 1; i < stroke.size(); ++i)
            QTest::mouseMove(f.pad(), stroke[i].toPoint());
        QTest::mouseRelease(f.pad(), Qt::LeftButton, {}, stroke.back().toPoint());
    }
    return (writing == Writing::Right ? "pass|" : "fail|") + marks.join(u',');
}

// Writes each kana and reveals it as a learner would: in timer mode the
// delay reveals it, in manual mode Show Answer, pressed 1500 + 300 × slot ms
// after the kana is named. Stops after `reveals` reveals when given. Returns
// each drawing as the record should hold it.
QStringList draw(DrawFixture &f, int speed, bool timer, int reveals = -1)
{
    QStringList expected;
    for (int slot = 1; f.form().isTestRunning() && slot != reveals + 1; ++slot) {
        const QString grade = write(f, f.form().testKana(slot), kWritings.at((slot - 1) % 5));
        const int ms = timer ? speed * 1000 + 200 : 1500 + 300 * slot;
        if (timer) {
            f.scheduler.runUntil([&f] { return f.answer().pack != -1; }, 60000);
        } else {
            f.scheduler.runFor(ms);
            f.click("SBShow");
        }
        const QString kana = f.form().testKana(slot);
        expected << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(slot)
                        .arg(kana, ProgressNames::kana(kana, Syllabary::Hiragana), grade)
                        .arg(ms);
        if (slot == reveals)
            break;
        f.scheduler.runUntil(
            [&f, slot] { return f.form().currentSlot() > slot || !f.form().isTestRunning(); },
            60000);
    }
    return expected;
}

} // namespace

class DrawProgressTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QApplication::setApplicationName("Miravel"); }
    void fiveKanaLeaveExactlyTheirRows_data();
    void fiveKanaLeaveExactlyTheirRows();
    void stoppedTestLeavesTheDrawingsSoFar_data();
    void stoppedTestLeavesTheDrawingsSoFar();
    void weakKanaChooseTheTest();
    void untickedDrawsAsBefore();
};

void DrawProgressTest::fiveKanaLeaveExactlyTheirRows_data()
{
    QTest::addColumn<bool>("timer");
    QTest::addColumn<QString>("session");
    QTest::newRow("revealed by the timer") << true << "1|drawing|hiragana|0|5|2|0|0|completed";
    QTest::newRow("revealed by Show Answer") << false << "1|drawing|hiragana|0|5|∅|0|0|completed";
}

// Five kana: one session row, five drawings, each with its kana, the stroke
// check's verdict and marks, and the time from its naming to its reveal.
void DrawProgressTest::fiveKanaLeaveExactlyTheirRows()
{
    QFETCH(bool, timer);
    QFETCH(QString, session);
    RecordFixture r;
    QSignalSpy changed(&r.store, &ProgressStore::changed);
    r.f.open();
    start(r.f, 5, 2, timer);
    const QStringList expected = draw(r.f, 2, timer);
    QCOMPARE(expected.size(), 5);
    QVERIFY(!r.f.form().isTestRunning());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(r.rows(kSessionRows), QStringList{session});
    QCOMPARE(r.rows(kDrawingRows), expected);
    QCOMPARE(r.rows("SELECT count(*) FROM answer"), QStringList{"0"});
    QVERIFY(r.f.dialogs.shown().isEmpty());
}

void DrawProgressTest::stoppedTestLeavesTheDrawingsSoFar_data()
{
    QTest::addColumn<bool>("timer");
    QTest::addColumn<int>("reveals");
    QTest::addColumn<bool>("close");
    QTest::newRow("Stop with the second answer in view") << true << 2 << false;
    QTest::newRow("closed with the third answer in view") << false << 3 << true;
    QTest::newRow("Stop before the first reveal") << true << 0 << false;
}

void DrawProgressTest::stoppedTestLeavesTheDrawingsSoFar()
{
    QFETCH(bool, timer);
    QFETCH(int, reveals);
    QFETCH(bool, close);
    RecordFixture r;
    r.f.open();
    start(r.f, 5, 2, timer);
    const QStringList expected = reveals > 0 ? draw(r.f, 2, timer, reveals) : QStringList();
    r.f.scheduler.runFor(500);
    if (close)
        r.f.close();
    else
        r.f.click("SPStop");
    r.f.scheduler.runFor(60000);
    QCOMPARE(r.rows("SELECT outcome FROM session"), QStringList{"stopped"});
    QCOMPARE(r.rows(kDrawingRows), expected);
}

// On 1 January, with 5 kana due, 15 known and 26 never drawn: a test of 5
// draws the due kana, the least likely recalled first; a test of 20 goes on
// with the first 10 never drawn (the day's new kana), then the known; no
// test repeats a kana.
void DrawProgressTest::weakKanaChooseTheTest()
{
    const DatedRecords::DueRecord record = DatedRecords::dueRecord(TestKind::Drawing);
    DrawFixture f;
    f.progress.setHistory(record.history);
    f.host.mutableState().weakKana = true;
    f.open();
    const auto drawn = [&f](int count) {
        f.setSlider("SliderKana", count);
        f.form().SPStartClick();
        QStringList kana;
        for (int slot = 1; slot <= count; ++slot)
            kana << f.form().testKana(slot);
        f.form().SPStopClick();
        return kana;
    };
    QCOMPARE(drawn(5), record.dueInOrder);
    QCOMPARE(drawn(20), record.dueInOrder + record.fresh.mid(0, 10) + record.known.mid(0, 5));
    // The session says the kana were chosen by it.
    QVERIFY(f.progress.calls().first().endsWith(" weak=1"));
}

// With the tick off, or without a record, the kana are drawn exactly as
// they always were.
void DrawProgressTest::untickedDrawsAsBefore()
{
    const TestRecords::WeakRecord record = TestRecords::weakRecord(TestKind::Drawing);
    const auto run = [&record](bool withRecord, bool ticked) {
        DrawFixture f;
        f.progress.setHistory(record.history);
        if (!withRecord)
            f.form().setProgress(nullptr);
        f.host.mutableState().weakKana = ticked;
        f.open();
        f.setSlider("SliderKana", 10);
        QStringList drawn;
        for (int test = 0; test < 3; ++test) {
            f.form().SPStartClick();
            for (int slot = 1; slot <= 10; ++slot)
                drawn << f.form().testKana(slot);
            f.form().SPStopClick();
        }
        return drawn;
    };
    const QStringList before = run(false, false);
    QCOMPARE(run(true, false), before);
    QCOMPARE(run(false, true), before);
    QVERIFY(run(true, true) != before);
}

QTEST_MAIN(DrawProgressTest)
#include "draw_progress_test.moc"
