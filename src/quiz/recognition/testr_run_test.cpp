// The recognition test's run in virtual time: questions, judging, the time
// limit, the flash, the tones, the score, Stop and closing.
#include "catalogue/resource_names.h"
#include "platform/widgets/slide_bar.h"
#include "quiz/recognition/answer_grid.h"
#include "quiz/recognition/testing/recognition_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

using Mark = TFormRecognize::Mark;

namespace {
// Times here are milliseconds of the scheduler's virtual clock. Question 1 is put this long after
// SPStart, so a click on the same clock reading as the start finds no question.
constexpr double kStartPause = 849.7;
constexpr double kAnswerDelay = 400;      // a scripted click comes this long after its question
// A right answer at time t puts the next question at t + 1000.
constexpr double kAfterRight = 300 + 700; // tones, then the pause
// A wrong answer or a time-out at time t puts the next question at t + 2049.7.
constexpr double kAfterWrong = 500 + 849.7 + 700; // tone, flash, pause
const QColor kSilver(192, 192, 192);
const QColor kRed(255, 0, 0);
const QColor kPurple(128, 0, 128);

// The expected moments are sums of fractions such as 849.7, which doubles cannot hold exactly, so
// times are compared within a millionth of a millisecond rather than for equality.
bool near(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

QString times(const QList<double> &list)
{
    QStringList parts;
    for (double t : list)
        parts << QString::number(t, 'f', 2);
    return parts.join(u' ');
}

// Runs to a moment, taking in what is due then (a nanosecond's margin for rounding).
void runTo(RecognitionFixture &f, double timeMs)
{
    // timeMs is a moment on the clock while runFor takes a duration. Because the present reading
    // is subtracted each time, the small margins of repeated calls do not add up.
    f.scheduler.runFor(timeMs + 1e-6 - f.scheduler.nowMs());
}

QList<double> soundTimes(const RecognitionFixture &f)
{
    QList<double> result;
    for (const auto &entry : f.sound.entries())
        result << entry.timeMs;
    return result;
}

// What may not change once a test is stopped.
struct Score
{
    int correct;
    int incorrect;
    QList<Mark> marks;
    // Lets QCOMPARE check both counters and all the marks in one go; the lists are compared
    // element by element.
    bool operator==(const Score &) const = default;
};

Score scoreOf(RecognitionFixture &f)
{
    Score score{f.correct(), f.incorrect(), {}};
    // Cells are numbered from 1 and the list from 0, so the mark of cell k is at marks[k - 1].
    for (int cell = 1; cell <= 25; ++cell)
        score.marks << f.form().cellMark(cell);
    return score;
}

// The moments at which a running test can be broken off. They differ in what is pending: the
// scheduled step in the start pause, tones and flash, the time limit during a question, and Timer1
// in the pause before the next one.
enum class Phase
{
    StartPause,
    Question,
    TonesAfterRight,
    TonesAfterWrong,
    Flash,
    PauseAfterRight,
    PauseAfterWrong,
    PauseAfterTimeOut
};

// Brings a started test (question 1 put at 849.7 ms) to a phase; returns the
// cell that a wrong answer made flash, else 0.
int goTo(RecognitionFixture &f, Phase phase)
{
    // This phase has to be handled before start(), which runs on until question 1 is put. Here the
    // clock stops at 400 of the 849.7 ms.
    if (phase == Phase::StartPause) {
        f.click("SPStart");
        f.scheduler.runFor(400);
        return 0;
    }
    f.start();
    // The cell that flashes is the one holding the kana asked, not the one clicked, so it is noted
    // before the wrong click.
    const int right = f.rightCell();
    switch (phase) {
    // Already dealt with above; the label keeps the switch complete over Phase.
    case Phase::StartPause:
    case Phase::Question:
        f.scheduler.runFor(400);
        return 0;
    case Phase::TonesAfterRight:
        f.clickCell(right);
        f.scheduler.runFor(150);
        return 0;
    case Phase::PauseAfterRight:
        f.clickCell(right);
        // The tones take 300 ms, so this is 300 ms into the 700 ms pause.
        f.scheduler.runFor(600);
        return 0;
    case Phase::TonesAfterWrong:
        f.clickCell(f.unmarkedWrongCell());
        // Halfway through the 500 ms tone the cell is not red yet, but judging has already chosen
        // it for the flash. A Stop must therefore still leave it marked wrong, which is why its
        // number is returned.
        f.scheduler.runFor(250);
        return right;
    case Phase::Flash:
        f.clickCell(f.unmarkedWrongCell());
        // 659.94 ms after the click the face has switched three times, at 49.98, 99.96 and 149.94
        // ms into the flash, and the fourth switch at 199.92 is still to come.
        f.scheduler.runFor(500 + 49.98 * 3 + 10); // the face see-through
        return right;
    case Phase::PauseAfterWrong:
        f.clickCell(f.unmarkedWrongCell());
        f.scheduler.runFor(500 + 849.7 + 350);
        return right;
    case Phase::PauseAfterTimeOut:
        // 10200 ms is the time limit at the speed the window opens with, 10 × 1000 + 200. The
        // prompt is still red from the time-out here, so this phase also shows that Stop turns it
        // back to silver.
        f.scheduler.runFor(10200 + 500 + 849.7 + 350);
        return right;
    }
    return 0;
}

void addPhaseRows()
{
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<bool>("flashed"); // the right cell ends red
    QTest::newRow("start pause") << Phase::StartPause << false;
    QTest::newRow("question") << Phase::Question << false;
    QTest::newRow("tones after a right answer") << Phase::TonesAfterRight << false;
    QTest::newRow("tone after a wrong answer") << Phase::TonesAfterWrong << true;
    QTest::newRow("flash") << Phase::Flash << true;
    QTest::newRow("pause after a right answer") << Phase::PauseAfterRight << false;
    QTest::newRow("pause after a wrong answer") << Phase::PauseAfterWrong << true;
    QTest::newRow("pause after a time-out") << Phase::PauseAfterTimeOut << true;
}

// After a Stop: the options layout, the score as it was, and nothing more
// of the stopped test, however long one waits.
void checkStopped(RecognitionFixture &f, const Score &before, int flashed)
{
    QVERIFY(f.optionsLayout());
    QVERIFY(!f.form().isTestRunning());
    // Stop sets the question number back to 0, unlike a test that runs to its end, where it stays
    // one past the last question.
    QCOMPARE(f.form().questionNo(), 0);
    QCOMPARE(f.promptColour(), kSilver);
    Score expected = before;
    // flashed is a cell number, with 0 for none. Stopped in the tone or the flash, the cell goes
    // straight from Unmarked to Wrong; stopped in the later pause it is Wrong already. The
    // counters do not move, since the answer was counted when it was judged.
    if (flashed) {
        expected.marks[flashed - 1] = Mark::Wrong;
        QCOMPARE(f.cellColour(flashed), kRed);
        QVERIFY(!f.form().cellFaceShown(flashed));
    }
    QCOMPARE(scoreOf(f), expected);
    // Counted after the Stop, so that whatever sounds in the two minutes that follow shows as a
    // difference.
    const qsizetype tones = f.tones.entries().size();
    const qsizetype sounds = f.sound.entries().size();
    f.scheduler.runFor(120000);
    // Catches a step or timer left behind even when it would have had no visible effect.
    QCOMPARE(f.scheduler.pendingCount(), 0);
    QCOMPARE(f.tones.entries().size(), tones);
    QCOMPARE(f.sound.entries().size(), sounds);
    QCOMPARE(scoreOf(f), expected);
    QVERIFY(f.optionsLayout());
    QCOMPARE(f.prompt(), QStringLiteral("<<>>"));
}
} // namespace

// Lets Phase be a column type for addColumn and QFETCH. The macro specialises a Qt template, so it
// stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Phase)

class TestrRunTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test takes the rows of a test from the slot of the same name ending in _data and runs the
    // test once for each row, here with a fresh fixture every time.
    void scriptedTest_data();
    void scriptedTest();
    void flashSwitchesEvery4998ms();
    void stopDuring_data();
    void stopDuring();
    void closingDuringATest_data();
    void closingDuringATest();
    void timeLimit_data();
    void timeLimit();
    void noTimeLimit();
    void pronunciation_data();
    void pronunciation();
    void audioOnlyNeverShowsTheRomaji();
    void voiceLibraryThatDoesNotOpenIsSilence();
    void answersOnlyWhileAsked();
};

void TestrRunTest::scriptedTest_data()
{
    QTest::addColumn<QString>("script"); // R right, W wrong, M an already marked cell, T time-out
    QTest::addColumn<int>("speed");
    // An M needs a cell marked by an earlier question, so it cannot come first. A W needs an
    // unmarked cell besides the right one; at question 25 the other 24 are marked, so a script of
    // full length has to end in R, M or T.
    QTest::newRow("25 questions, a mix") << "RRWRMTRRWRRTRMRRWRRTRRMRT" << 10;
    QTest::newRow("5 kana: 3 right, 1 wrong, a time-out") << "RRRWT" << 10;
    QTest::newRow("speed 1, time-outs and a wrong click") << "TTMRT" << 1;
    QTest::newRow("all right") << "RRRRRRRRRR" << 15;
}

// Each question comes at its time, each answer gets its tones, counters,
// marks and prompt colour; the score stays after the end.
void TestrRunTest::scriptedTest()
{
    QFETCH(QString, script);
    QFETCH(int, speed);
    RecognitionFixture f;
    TFormRecognize &form = f.open();
    // The test is as long as the script, so the run ends by itself after the last letter.
    f.find<TSlideBar>("RxSLider2")->setPosition(script.size());
    f.find<TSlideBar>("RxSlider1")->setPosition(speed);
    const double limit = speed * 1000 + 200;

    f.click("SPStart");
    QCOMPARE(form.questionNo(), 0);
    // The timetable is worked out from the constants, not from the clock, so a late step cannot
    // hide. For RRRWT at speed 10 the questions are due at 849.7, 2249.7, 3649.7, 5049.7 and
    // 7499.4, and the test ends at 19749.1.
    double questionAt = kStartPause;
    QList<double> questionTimes, expectedQuestionTimes;
    QList<RecordingTones::Entry> expectedTones;
    QList<Mark> expectedMarks(25, Mark::Unmarked);
    int right = 0, wrong = 0;
    for (int n = 1; n <= script.size(); ++n) {
        QVERIFY(f.scheduler.runUntil([&] { return form.isAsking(); }, 30000));
        questionTimes << f.scheduler.nowMs();
        expectedQuestionTimes << questionAt;
        QCOMPARE(form.questionNo(), n);
        QCOMPARE(f.prompt(), promptText(form.currentRomaji().toStdString()));
        QCOMPARE(f.promptColour(), kSilver);
        QCOMPARE(f.sound.lines().last(), "voice.pack:" + form.currentRomaji());
        const int rightCell = f.rightCell();
        // No kana is asked twice in a test, so the right cell cannot carry a mark from an earlier
        // question.
        QCOMPARE(form.cellMark(rightCell), Mark::Unmarked);

        const QChar step = script[n - 1];
        double answerAt = questionAt + kAnswerDelay;
        int clicked = 0;
        Mark clickedMark = Mark::Unmarked;
        if (step == u'T') {
            answerAt = questionAt + limit;
            QVERIFY(f.scheduler.runUntil([&] { return !form.isAsking(); }, limit + 1));
            QVERIFY(near(f.scheduler.nowMs(), answerAt));
            QCOMPARE(f.promptColour(), kRed);
        } else {
            f.scheduler.runFor(kAnswerDelay);
            // An M counts as wrong like a W, because the marked cell holds a kana asked before.
            clicked = step == u'R'   ? rightCell
                      : step == u'W' ? f.unmarkedWrongCell()
                                     : f.markedCell();
            QVERIFY2(clicked, qPrintable(QStringLiteral("no cell for %1").arg(step)));
            // Noted before the click, to show below that a wrong click changes the right cell's
            // mark and not that of the cell clicked.
            clickedMark = form.cellMark(clicked);
            f.clickCell(clicked);
            QVERIFY(!form.isAsking());
            // A click leaves the prompt silver, even a wrong one; only a time-out turns it red.
            QCOMPARE(f.promptColour(), kSilver);
        }
        if (step == u'R') {
            ++right;
            // The tones are recorded by kind, 0 for a right answer and 2 for a wrong one or a
            // time-out, and begin at the moment of judging.
            expectedTones << RecordingTones::Entry{0, answerAt};
            expectedMarks[rightCell - 1] = Mark::Right;
            QCOMPARE(form.cellMark(rightCell), Mark::Right);
            QCOMPARE(f.cellColour(rightCell), kPurple);
            questionAt = answerAt + kAfterRight;
        } else {
            ++wrong;
            expectedTones << RecordingTones::Entry{2, answerAt};
            expectedMarks[rightCell - 1] = Mark::Wrong;
            // The right cell turns red with the flash, after the tone.
            f.scheduler.runFor(499);
            QCOMPARE(form.cellMark(rightCell), Mark::Unmarked);
            // Now 501 ms after the answer, so the two checks enclose the end of the 500 ms tone.
            f.scheduler.runFor(2);
            // The colour is checked rather than the mark, which stays Unmarked until the flash is
            // over.
            QCOMPARE(f.cellColour(rightCell), kRed);
            if (step == u'T')
                QCOMPARE(f.promptColour(), kRed);
            questionAt = answerAt + kAfterWrong;
        }
        QCOMPARE(f.correct(), right);
        QCOMPARE(f.incorrect(), wrong);
        if (clicked && clicked != rightCell)
            QCOMPARE(form.cellMark(clicked), clickedMark); // the clicked cell keeps its mark
    }
    QVERIFY(f.scheduler.runUntil([&] { return !form.isTestRunning(); }, 30000));
    QVERIFY(near(f.scheduler.nowMs(), questionAt)); // 0.7 s after the last answer's tones or flash
    // The number is raised before it is compared with the length of the test, so it ends one past
    // the last question.
    QCOMPARE(form.questionNo(), script.size() + 1);
    QVERIFY(f.optionsLayout());
    QCOMPARE(f.promptColour(), kSilver);

    QCOMPARE(questionTimes.size(), expectedQuestionTimes.size());
    for (int i = 0; i < questionTimes.size(); ++i)
        QVERIFY2(near(questionTimes[i], expectedQuestionTimes[i]),
                 qPrintable(times(questionTimes) + " / " + times(expectedQuestionTimes)));
    QCOMPARE(soundTimes(f).size(), script.size());
    // The sizes are compared first, because the loop below indexes both lists.
    QCOMPARE(f.tones.entries().size(), expectedTones.size());
    for (int i = 0; i < expectedTones.size(); ++i) {
        QCOMPARE(f.tones.entries()[i].kind, expectedTones[i].kind);
        QVERIFY2(near(f.tones.entries()[i].timeMs, expectedTones[i].timeMs),
                 qPrintable(f.tones.lines().join(u' ')));
    }
    for (int cell = 1; cell <= 25; ++cell)
        QCOMPARE(form.cellMark(cell), expectedMarks[cell - 1]);
    QCOMPARE(f.correct(), right);
    QCOMPARE(f.incorrect(), wrong);
    QCOMPARE(f.scheduler.pendingCount(), 0);
}

// A wrong answer: the low tone, 500 ms later the right cell's panel turns
// red and its face switches every 49.98 ms for 849.7 ms; it ends marked
// wrong and the next question follows 700 ms later.
void TestrRunTest::flashSwitchesEvery4998ms()
{
    RecognitionFixture f;
    TFormRecognize &form = f.open();
    f.start();
    const int right = f.rightCell();
    const double answerAt = f.scheduler.nowMs();
    f.clickCell(f.unmarkedWrongCell());
    // The click comes at the very moment question 1 is put, so the tone carries that time.
    QCOMPARE(f.tones.lines(), QStringList{"2@849.7"});

    runTo(f, answerAt + 499.9);
    QCOMPARE(f.cellColour(right), kSilver);
    QVERIFY(form.cellFaceShown(right));
    const double flashAt = answerAt + 500;
    // The face switches at each multiple of 49.98 ms before the end, not a moment earlier.
    runTo(f, flashAt);
    QCOMPARE(f.cellColour(right), kRed);
    QVERIFY(form.cellFaceShown(right));
    int switches = 0;
    // The last switch is the 17th, at 17 × 49.98 = 849.66 ms, only 0.04 ms before the flash ends.
    // The margins of 0.005 and 0.01 ms in this test are small enough to fit in that gap.
    for (int k = 1; flashAt + k * 49.98 < flashAt + 849.7; ++k) {
        runTo(f, flashAt + k * 49.98 - 0.005);
        // Just before switch k the face has switched k - 1 times, so it is shown when k is odd;
        // just after the switch it is shown when k is even.
        QVERIFY2(form.cellFaceShown(right) == (k % 2 == 1), qPrintable(QString::number(k)));
        runTo(f, flashAt + k * 49.98);
        QVERIFY2(form.cellFaceShown(right) == (k % 2 == 0), qPrintable(QString::number(k)));
        QCOMPARE(f.cellColour(right), kRed);
        ++switches;
    }
    QCOMPARE(switches, 17);
    runTo(f, flashAt + 849.7 - 0.01);
    QCOMPARE(form.cellMark(right), Mark::Unmarked);
    runTo(f, flashAt + 849.7);
    QCOMPARE(form.cellMark(right), Mark::Wrong);
    QVERIFY(!form.cellFaceShown(right));
    QVERIFY(!form.isAsking());
    runTo(f, flashAt + 849.7 + 700 - 0.01);
    QVERIFY(!form.isAsking());
    runTo(f, flashAt + 849.7 + 700);
    QVERIFY(form.isAsking());
    QCOMPARE(form.questionNo(), 2);
}

void TestrRunTest::stopDuring_data()
{
    addPhaseRows();
}

void TestrRunTest::stopDuring()
{
    QFETCH(Phase, phase);
    QFETCH(bool, flashed);
    RecognitionFixture f;
    f.open();
    const int flashCell = goTo(f, phase);
    // Makes sure that goTo and the row agree on whether a cell flashes, before the result is used
    // as a cell number.
    QCOMPARE(bool(flashCell), flashed);
    QVERIFY(f.form().isTestRunning());
    const Score before = scoreOf(f);
    f.click("SPStop");
    checkStopped(f, before, flashCell);
    // No question was put, so nothing may have been pronounced, not even in the two minutes that
    // checkStopped waits.
    if (phase == Phase::StartPause)
        QCOMPARE(f.sound.entries().size(), 0);
}

void TestrRunTest::closingDuringATest_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<bool>("flashed");
    for (const char *way : {"close box", "File, Exit", "Esc"}) {
        QTest::addRow("%s during a question", way) << way << Phase::Question << false;
        QTest::addRow("%s during a flash", way) << way << Phase::Flash << true;
        QTest::addRow("%s during the start pause", way) << way << Phase::StartPause << false;
    }
}

// Every way of closing stops the test first; the window is hidden and says so.
void TestrRunTest::closingDuringATest()
{
    QFETCH(QString, way);
    QFETCH(Phase, phase);
    QFETCH(bool, flashed);
    RecognitionFixture f;
    TFormRecognize &form = f.open();
    const int flashCell = goTo(f, phase);
    QCOMPARE(bool(flashCell), flashed);
    const Score before = scoreOf(f);
    QSignalSpy closed(&form, &ModalForm::closed);
    if (way == QLatin1String("close box"))
        QVERIFY(form.close());
    else if (way == QLatin1String("File, Exit"))
        f.find<QAction>("Exit1")->trigger();
    else
        QTest::keyClick(&form, Qt::Key_Escape);
    // Closing only hides the window, so checkStopped can still read its cells and counters.
    QVERIFY(!form.isVisible());
    QCOMPARE(closed.size(), 1);
    checkStopped(f, before, flashCell);
}

void TestrRunTest::timeLimit_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<double>("limit");
    // The limits are written out instead of computed, as a check on the formula: 1 × 1000 + 200 =
    // 1200.
    QTest::newRow("speed 1") << 1 << 1200.0;
    QTest::newRow("speed 10") << 10 << 10200.0;
    QTest::newRow("speed 15") << 15 << 15200.0;
}

// The full limit for every question, counted from the moment it is put.
void TestrRunTest::timeLimit()
{
    QFETCH(int, speed);
    QFETCH(double, limit);
    RecognitionFixture f;
    TFormRecognize &form = f.open();
    f.find<TSlideBar>("RxSlider1")->setPosition(speed);
    f.start();
    // The second round shows that the time starts afresh with each question and that the red
    // prompt of a time-out is silver again by the next.
    for (int n = 1; n <= 2; ++n) {
        const double putAt = f.scheduler.nowMs();
        runTo(f, putAt + limit - 0.01);
        QVERIFY(form.isAsking());
        runTo(f, putAt + limit);
        QVERIFY(!form.isAsking());
        QCOMPARE(f.incorrect(), n);
        QCOMPARE(f.promptColour(), kRed);
        QVERIFY(f.scheduler.runUntil([&] { return form.isAsking(); }, kAfterWrong + 1));
        QVERIFY(near(f.scheduler.nowMs(), putAt + limit + kAfterWrong));
        QCOMPARE(f.promptColour(), kSilver);
    }
}

void TestrRunTest::noTimeLimit()
{
    RecognitionFixture f;
    TFormRecognize &form = f.open();
    f.click("CheckTimer");
    f.start();
    // Ten minutes is far beyond the longest limit tested, 15.2 seconds at speed 15.
    f.scheduler.runFor(10 * 60 * 1000);
    QVERIFY(form.isAsking());
    QCOMPARE(f.incorrect(), 0);
    QCOMPARE(f.tones.entries().size(), 0);
    f.clickCell(f.rightCell());
    QVERIFY(f.scheduler.runUntil([&] { return form.isAsking(); }, 1001));
    // Waits again on question 2, since the time limit is switched on anew for each question and
    // must stay off there too.
    f.scheduler.runFor(10 * 60 * 1000);
    QCOMPARE(form.questionNo(), 2);
    QCOMPARE(f.incorrect(), 0);
}

void TestrRunTest::pronunciation_data()
{
    QTest::addColumn<bool>("audioOn");
    QTest::addColumn<ResourceNames::Voice>("voice");
    QTest::addColumn<QString>("pack");
    QTest::newRow("mixed voice") << true << ResourceNames::Voice::Mixed << "voice.pack";
    QTest::newRow("male voice") << true << ResourceNames::Voice::Male << "male.pack";
    QTest::newRow("female voice") << true << ResourceNames::Voice::Female << "female.pack";
    QTest::newRow("audio off") << false << ResourceNames::Voice::Mixed << "";
}

// Each question's syllable is pronounced as it is put, from the study
// window's voice, and only while audio is on.
void TestrRunTest::pronunciation()
{
    QFETCH(bool, audioOn);
    QFETCH(ResourceNames::Voice, voice);
    QFETCH(QString, pack);
    RecognitionFixture f;
    f.host.mutableState().audioOn = audioOn;
    f.host.mutableState().voice = voice;
    TFormRecognize &form = f.open();
    f.find<QCheckBox>("CheckAudio")->setChecked(true); // no effect while audio is off
    f.find<TSlideBar>("RxSLider2")->setPosition(5);
    f.click("SPStart");
    QStringList expected;
    for (int n = 1; n <= 5; ++n) {
        QVERIFY(f.scheduler.runUntil([&] { return form.isAsking(); }, 5000));
        if (audioOn)
            expected << pack + ':' + form.currentRomaji();
        // Audio only takes effect just while audio is on. With audio off the romaji has to stay in
        // view, or the question could not be known.
        QCOMPARE(f.find("NextKana2")->isHidden(), audioOn);
        f.clickCell(f.rightCell());
    }
    QVERIFY(f.scheduler.runUntil([&] { return !form.isTestRunning(); }, 5000));
    // With audio off nothing was added to the expected list, so a single sound would fail the
    // test.
    QCOMPARE(f.sound.lines(), expected);
    QCOMPARE(f.correct(), 5);
}

// In audio-only mode the romaji never shows during a test; the large
// speaker says the syllable again; "<<>>" is back at the end.
void TestrRunTest::audioOnlyNeverShowsTheRomaji()
{
    RecognitionFixture f;
    TFormRecognize &form = f.open();
    f.click("CheckAudio");
    f.find<TSlideBar>("RxSLider2")->setPosition(5);
    f.click("SPStart");
    for (int n = 1; n <= 5; ++n) {
        QVERIFY(f.scheduler.runUntil([&] { return form.isAsking(); }, 5000));
        QVERIFY(f.find("NextKana2")->isHidden());
        QVERIFY(!f.find("SBSound2")->isHidden());
        QVERIFY(f.find("SBSound")->isHidden());
        const QString said = "voice.pack:" + form.currentRomaji();
        QCOMPARE(f.sound.lines().last(), said);
        // The speaker must add exactly one sound and repeat the same syllable, without moving on
        // to another question.
        const qsizetype before = f.sound.entries().size();
        f.click("SBSound2");
        QCOMPARE(f.sound.entries().size(), before + 1);
        QCOMPARE(f.sound.lines().last(), said);
        // Right and wrong answers alternate, so the hidden romaji is also checked after a flash.
        f.clickCell(n % 2 ? f.rightCell() : f.unmarkedWrongCell());
    }
    QVERIFY(f.scheduler.runUntil([&] { return !form.isTestRunning(); }, 5000));
    QVERIFY(f.optionsLayout());
    QVERIFY(!f.find("NextKana2")->isHidden());
}

// A voice library that does not open: no message while the time runs, the
// test goes on in silence.
void TestrRunTest::voiceLibraryThatDoesNotOpenIsSilence()
{
    RecognitionFixture f(1, {QStringLiteral("voice")});
    TFormRecognize &form = f.open();
    f.find<TSlideBar>("RxSLider2")->setPosition(5);
    f.click("SPStart");
    for (int n = 1; n <= 5; ++n) {
        QVERIFY(f.scheduler.runUntil([&] { return form.isAsking(); }, 5000));
        f.clickCell(f.rightCell());
    }
    QVERIFY(f.scheduler.runUntil([&] { return !form.isTestRunning(); }, 5000));
    QCOMPARE(f.correct(), 5);
    QCOMPARE(f.sound.entries().size(), 0);
    QCOMPARE(f.dialogs.shown().size(), 0);
    QVERIFY(form.isVisible());
}

// Clicks reach the cells only while a question waits: not before the first
// one, not while judging, not after the end.
void TestrRunTest::answersOnlyWhileAsked()
{
    RecognitionFixture f;
    TFormRecognize &form = f.open();
    f.find<TSlideBar>("RxSLider2")->setPosition(5);
    f.click("SPStart");
    f.clickCell(1);
    // 0.1 ms short of the first question, so the click on cell 2 still comes too early.
    f.scheduler.runFor(849.6);
    f.clickCell(2);
    QCOMPARE(f.correct() + f.incorrect(), 0);
    f.scheduler.runFor(0.1);
    QVERIFY(form.isAsking());
    const int right = f.rightCell();
    f.clickCell(right);
    f.clickCell(right);
    // Calls the slot by name, so the answer does not depend on the panel accepting clicks. It must
    // still not count, because no question is waiting any more.
    QMetaObject::invokeMethod(&form, "Btn1Click");
    QCOMPARE(f.correct(), 1);
    QCOMPARE(f.incorrect(), 0);
    // One tone means that one answer was judged, whatever the counters say.
    QCOMPARE(f.tones.entries().size(), 1);
}

// Supplies main with the QApplication that the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestrRunTest)
#include "testr_run_test.moc"
