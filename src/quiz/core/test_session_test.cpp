// The test core without widgets: what a run tells the progress record, as a
// table of scenarios, the time limit and the weak-kana draw.
#include "platform/time/scheduler.h"
#include "progress/testing/recording_progress_recorder.h"
#include "quiz/core/test_session.h"
#include "quiz/core/time_limit.h"

#include <QSet>
#include <QTest>

namespace {

// Time that moves only when the scenario says so.
class ManualClock : public Clock
{
public:
    double nowMs() const override { return m_nowMs; }
    void advance(double ms) { m_nowMs += ms; }

private:
    double m_nowMs = 0;
};

// "hiragana full n=10 speed=3 audio weak": the words present are on.
TestOptions optionsFrom(const QString &text)
{
    TestOptions options;
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    options.syllabary =
        words.contains(QLatin1String("katakana")) ? Syllabary::Katakana : Syllabary::Hiragana;
    options.fullAlphabet = words.contains(QLatin1String("full"));
    options.audioOnly = words.contains(QLatin1String("audio"));
    options.weakKana = words.contains(QLatin1String("weak"));
    // mid() drops the "n=" or "speed=" in front, so "speed=10" gives 10. A word that is absent
    // leaves its number at 0, which for the speed means the timer is off.
    for (const QString &word : words) {
        if (word.startsWith(QLatin1String("n=")))
            options.questionCount = word.mid(2).toInt();
        if (word.startsWith(QLatin1String("speed=")))
            options.timerSpeed = word.mid(6).toInt();
    }
    return options;
}

// One step of a scenario: "begin <options>", "wait <ms>", "put",
// "answer <n> <asked> <clicked|-> right|wrong", "drawing <n> <asked> <verdict> [marks]",
// "end completed|stopped".
void run(TestSession &session, ManualClock &clock, const QString &step)
{
    const QStringList w = step.split(u' ', Qt::SkipEmptyParts);
    // at() needs the word to exist, so a step must not be empty and must have all the words its
    // verb reads.
    const QString &verb = w.at(0);
    if (verb == QLatin1String("begin")) {
        // Drops "begin" and the space after it, leaving the options.
        session.begin(optionsFrom(step.mid(6)));
    } else if (verb == QLatin1String("wait")) {
        clock.advance(w.at(1).toDouble());
    } else if (verb == QLatin1String("put")) {
        session.questionPut();
    } else if (verb == QLatin1String("answer")) {
        // The split discards empty words, so an empty click cannot be written in a step as it is.
        // "-" takes its place and becomes the empty string that means a time-out.
        const QString clicked = w.at(3) == QLatin1String("-") ? QString() : w.at(3);
        session.recordRecognition(w.at(1).toInt(), w.at(2), clicked,
                                  w.at(4) == QLatin1String("right"));
    } else if (verb == QLatin1String("drawing")) {
        const QString v = w.at(3);
        // Any word other than the first three gives Shown, "shown" itself included.
        const DrawingVerdict verdict = v == QLatin1String("pass")    ? DrawingVerdict::Pass
                                       : v == QLatin1String("notes") ? DrawingVerdict::PassWithNotes
                                       : v == QLatin1String("fail")  ? DrawingVerdict::Fail
                                                                     : DrawingVerdict::Shown;
        // The marks are one word joined by commas, because the step has already been split at the
        // spaces.
        const QStringList marks = w.size() > 4 ? w.at(4).split(u',') : QStringList();
        session.recordDrawing(w.at(1).toInt(), w.at(2), verdict, marks);
    } else if (verb == QLatin1String("end")) {
        session.end(w.at(1) == QLatin1String("completed"));
    } else {
        // This leaves run() only. The test is marked as failed, but the loop in scenario() goes on
        // to the next step.
        QFAIL(qPrintable(QStringLiteral("unknown step: ") + step));
    }
}

// A record where each kana of known was answered right five times, each of
// weak wrong five times.
ProgressHistory historyOf(const QStringList &known, const QStringList &weak)
{
    // Without a clock all answers are dated at the start of 1 January 2026, the same moment at
    // which a ManualClock begins. To a recorder on such a clock they are brand new.
    RecordingProgressRecorder recorder;
    SessionInfo info;
    info.test = TestKind::Recognition;
    recorder.beginSession(info);
    // Numbers run on across the kana: the first has questions 1 to 5, the second 6 to 10.
    int question = 0;
    for (const QString &romaji : known + weak) {
        // A kana in both lists would count as known, and be recorded ten times instead of five.
        const bool right = known.contains(romaji);
        for (int i = 0; i < 5; ++i) {
            RecognitionAnswer answer;
            answer.question = ++question;
            answer.asked = romaji;
            // WA is the wrong click for every weak kana, so it should not be one of them: clicked
            // would then equal asked in an answer marked wrong.
            answer.clicked = right ? romaji : QStringLiteral("WA");
            answer.right = right;
            answer.answerMs = 900;
            recorder.recordRecognitionAnswer(answer);
        }
    }
    recorder.endSession(SessionOutcome::Completed);
    // Returned by value, so the history outlives the local recorder whose memory it comes from.
    return recorder.history();
}

} // namespace

// Lets TestKind be the type of a data column, which stores its values by meta-type.
Q_DECLARE_METATYPE(TestKind)

class TestSessionTest : public QObject
{
    Q_OBJECT
private slots:
    void scenario_data();
    void scenario();
    void timeLimit_data();
    void timeLimit();
    void weakDrawTakesDifferentKanaOfTheCandidates();
    void weakDrawRepeatsForTheSameRecord();
    void weakDrawFavoursTheKanaAnsweredWrong();
};

void TestSessionTest::scenario_data()
{
    QTest::addColumn<TestKind>("kind");
    QTest::addColumn<bool>("recorded"); // a progress record is set
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("weakKana");

    // The time before a line is the sum of all waits so far: 849.7 + 812 = 1661.7, then 700 and
    // 3200 more make 5561.7. The answer's own time counts from the last "put", so neither the
    // 849.7 nor the 700 is part of it.
    QTest::newRow("recognition, completed")
        << TestKind::Recognition << true
        << QStringList{"begin hiragana n=2 speed=3", "wait 849.7",   "put", "wait 812",
                       "answer 1 KA KA right",       "wait 700",     "put", "wait 3200",
                       "answer 2 SHI - wrong",       "end completed"}
        << QStringList{"0 begin recognition hiragana full=0 n=2 speed=3 audioOnly=0 weak=0",
                       "1661.7 answer 1 KA KA right 812", "5561.7 answer 2 SHI time-out wrong 3200",
                       "5561.7 end completed"}
        << false;
    // The answer's time is rounded to 400, while the time before the line keeps its fraction.
    QTest::newRow("recognition, stopped, every option")
        << TestKind::Recognition << true
        << QStringList{"begin katakana full n=25 speed=10 audio weak", "put", "wait 400.4",
                       "answer 1 N TSU wrong", "end stopped"}
        << QStringList{"0 begin recognition katakana full=1 n=25 speed=10 audioOnly=1 weak=1",
                       "400.4 answer 1 N TSU wrong 400", "400.4 end stopped"}
        << true;
    // The second kana is put at 4100 + 2300 = 6400 and revealed at 7900, so it took 1500. It has
    // no marks, and its line goes straight from the verdict to the time. No speed is given, so it
    // is logged as 0.
    QTest::newRow("drawing, graded and shown")
        << TestKind::Drawing << true
        << QStringList{"begin hiragana n=2", "put", "wait 4100", "drawing 1 KA pass right,reversed",
                       "wait 2300",          "put", "wait 1500", "drawing 2 NU shown",
                       "end completed"}
        << QStringList{"0 begin drawing hiragana full=0 n=2 speed=0 audioOnly=0 weak=0",
                       "4100 drawing 1 KA pass right,reversed 4100", "7900 drawing 2 NU shown 1500",
                       "7900 end completed"}
        << false;
    // The first end decides the outcome: the "completed" that comes later neither changes it nor
    // adds a line.
    QTest::newRow("an end comes once")
        << TestKind::Drawing << true
        << QStringList{"begin hiragana n=5", "end stopped", "end stopped", "end completed"}
        << QStringList{"0 begin drawing hiragana full=0 n=5 speed=0 audioOnly=0 weak=0",
                       "0 end stopped"}
        << false;
    // The first two steps come before any run is open and the last one after it has closed, so
    // only the begin and the end in between are logged.
    QTest::newRow("nothing before the start or after the end")
        << TestKind::Recognition << true
        << QStringList{"answer 1 KA KA right", "end completed", "begin hiragana n=1",
                       "end completed", "answer 1 KA KA right"}
        << QStringList{"0 begin recognition hiragana full=0 n=1 speed=0 audioOnly=0 weak=0",
                       "0 end completed"}
        << false;
    // The options ask for weak kana, yet weakKana() must be false, since it needs a recorder too.
    QTest::newRow("no record: weak kana off, nothing told")
        << TestKind::Recognition << false
        << QStringList{"begin hiragana n=3 weak", "put", "answer 1 KA KA right", "end completed"}
        << QStringList{} << false;
}

void TestSessionTest::scenario()
{
    QFETCH(TestKind, kind);
    QFETCH(bool, recorded);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, calls);
    QFETCH(bool, weakKana);

    ManualClock clock;
    // Session and recorder share one clock, so the times of the lines and of the answers can be
    // worked out from the same waits.
    RecordingProgressRecorder recorder(&clock);
    TestSession session(kind, clock);
    // The recorder exists in either case; when it is not set, its list of calls must stay empty.
    session.setRecorder(recorded ? &recorder : nullptr);
    for (const QString &step : steps) {
        run(session, clock, step);
        // Checked straight after the begin, while the run is open.
        if (step.startsWith(QLatin1String("begin")))
            QCOMPARE(session.weakKana(), weakKana);
    }
    QCOMPARE(recorder.calls(), calls);
    // Every scenario with a begin also has an end after it, so a run still open here means that
    // end() did not close it.
    QVERIFY(!session.isOpen());
}

void TestSessionTest::timeLimit_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<double>("ms");
    // The expected limits are 1000 ms for each step of the speed plus 200 ms, so 3 gives 3200. A
    // higher number means more time.
    QTest::newRow("slowest") << 1 << 1200.0;
    QTest::newRow("default") << 3 << 3200.0;
    QTest::newRow("fastest") << 10 << 10200.0;
}

void TestSessionTest::timeLimit()
{
    QFETCH(int, speed);
    QFETCH(double, ms);
    QCOMPARE(timeLimitMs(speed), ms);
}

void TestSessionTest::weakDrawTakesDifferentKanaOfTheCandidates()
{
    ManualClock clock;
    RecordingProgressRecorder recorder(&clock);
    TestSession session(TestKind::Recognition, clock);
    session.setRecorder(&recorder);
    session.begin(optionsFrom(QStringLiteral("hiragana n=5 weak")));
    // Eight candidates for five places, so the draw must leave some out. The set below has five
    // members only if no kana came twice.
    const QStringList candidates{"A", "I", "U", "E", "O", "KA", "KI", "KU"};
    const QStringList drawn = session.drawWeak(candidates, 5);
    QCOMPARE(drawn.size(), 5);
    QCOMPARE(QSet<QString>(drawn.begin(), drawn.end()).size(), 5);
    for (const QString &kana : drawn)
        QVERIFY2(candidates.contains(kana), qPrintable(kana));

    // No recorder is set, so the list is empty even though there are candidates. No begin() is
    // needed to see this.
    TestSession unrecorded(TestKind::Recognition, clock);
    QVERIFY(unrecorded.drawWeak(candidates, 5).isEmpty());
}

void TestSessionTest::weakDrawRepeatsForTheSameRecord()
{
    ManualClock clock;
    RecordingProgressRecorder recorder(&clock);
    // Set before begin(), because setHistory() resets the same memory in which begin() opens its
    // session.
    recorder.setHistory(historyOf({"A", "I"}, {"KA", "SA"}));
    TestSession session(TestKind::Recognition, clock);
    session.setRecorder(&recorder);
    session.begin(optionsFrom(QStringLiteral("hiragana n=4 weak")));
    const QStringList candidates{"A", "I", "U", "E", "O", "KA", "KI", "KU", "SA", "SHI"};
    // drawWeak() adds nothing to the record and the manual clock stands still between the two
    // calls, so both work from the same history at the same time.
    QCOMPARE(session.drawWeak(candidates, 4), session.drawWeak(candidates, 4));
}

void TestSessionTest::weakDrawFavoursTheKanaAnsweredWrong()
{
    ManualClock clock;
    RecordingProgressRecorder recorder(&clock);
    // Nine known kana and NU make ten, and NU is the only one with wrong answers.
    const QStringList known{"A", "I", "U", "E", "O", "KA", "KI", "KU", "SHI"};
    recorder.setHistory(historyOf(known, {"NU"}));
    TestSession session(TestKind::Recognition, clock);
    session.setRecorder(&recorder);
    session.begin(optionsFrom(QStringLiteral("hiragana n=1 weak")));
    // NU stands last, so a draw that merely kept the order of the candidates would give A instead.
    const QStringList candidates = known + QStringList{"NU"};
    // Everything was answered a moment ago, so nothing is due and all are
    // as likely recalled: NU, missed five times, is the one forgotten fastest.
    QCOMPARE(session.drawWeak(candidates, 1), QStringList{"NU"});
    // Ten kana were first asked today, the day's allowance of new kana:
    // kana never asked come after every kana asked, in the test list's order.
    QCOMPARE(session.drawWeak(QStringList{"SO", "NU", "A", "SE"}, 3),
             (QStringList{"NU", "A", "SE"}));
}

// Runs the tests with a core application and no window system, which is enough as no widgets are
// used.
QTEST_GUILESS_MAIN(TestSessionTest)
#include "test_session_test.moc"
