// A drawing test run in virtual time: the reveal times, the manual reveal
// and its pause, Stop and closing at any moment, the control layouts, audio
// and missing libraries.
#include "catalogue/resource_names.h"
#include "platform/time/repeating_timer.h"
#include "quiz/core/testing/start_stop_keys.h"
#include "quiz/drawing/testing/draw_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

using namespace KanaCatalogue;

namespace {
struct Timeline
{
    QList<double> reveals;       // when each answer appeared
    QList<double> presentations; // when each later romaji was named (the answer box cleared)
    double bannerMs = -1;
};

// Runs a started test to its end (or maxMs), noting the moments that matter.
Timeline runToEnd(DrawFixture &f, double maxMs = 3600 * 1000.0)
{
    Timeline timeline;
    const double end = f.scheduler.nowMs() + maxMs;
    while (f.scheduler.nowMs() < end) {
        if (!f.scheduler.runUntil([&f] { return f.answer().pack != -1 || f.shown("Panel3"); },
                                  end - f.scheduler.nowMs()))
            break;
        if (f.shown("Panel3")) {
            timeline.bannerMs = f.scheduler.nowMs();
            break;
        }
        timeline.reveals << f.scheduler.nowMs();
        f.scheduler.runUntil([&f] { return f.answer().pack == -1; }, end - f.scheduler.nowMs());
        if (f.shown("Panel3")) {
            timeline.bannerMs = f.scheduler.nowMs();
            break;
        }
        timeline.presentations << f.scheduler.nowMs();
    }
    return timeline;
}

// Which controls are shown and enabled, and which timers run, in the
// order of the window's state table.
QString layout(DrawFixture &f)
{
    QStringList out;
    for (const char *name : {"SPStart", "SPStop", "SBShow", "SBSound", "Panel3"})
        if (f.shown(name))
            out << name;
    out << "|";
    for (const char *name : {"OptionBox971", "allkana", "CheckTimer", "SliderKana", "SliderSpeed"})
        if (f.enabled(name))
            out << name;
    out << "|";
    for (const char *name : {"Timer1", "Timer2"})
        if (f.form().findChild<RepeatingTimer *>(name)->isEnabled())
            out << name;
    return out.join(' ');
}

const QString kOptionsLayout = "SPStart | OptionBox971 allkana CheckTimer SliderKana SliderSpeed |";
// With the timer box unticked the speed slider stays disabled.
const QString kManualOptionsLayout = "SPStart | OptionBox971 allkana CheckTimer SliderKana |";

// Takes a started test to its end: timer mode by itself, manual mode by
// Show Answer for each kana.
void finish(DrawFixture &f, bool timer)
{
    while (f.form().isTestRunning()) {
        if (!timer)
            f.click("SBShow");
        f.scheduler.runFor(timer ? 100 : 3998.6);
    }
}

void start(DrawFixture &f, int count, int speed, bool timer = true)
{
    f.setSlider("SliderKana", count);
    f.setSlider("SliderSpeed", speed);
    f.tick("CheckTimer", timer);
    f.click("SPStart");
}
} // namespace

class DrawRunTest : public QObject
{
    Q_OBJECT
private slots:
    void timerMode_data();
    void timerMode();
    void fiveMinutesRunAtOnce();
    void manualRevealWaitsForShowAnswer();
    void showAnswerDuringThePauseChangesNothing();
    void stopDuringThePause();
    void startAgainAtOnceAfterStopInThePause();
    void manualTestOfOneKana();
    void stopDuringTheRevealDelay();
    void closingStopsTheTest_data();
    void closingStopsTheTest();
    void layouts_data();
    void layouts();
    void audioOnly_data();
    void audioOnly();
    void labelHiddenByAudioOnlyUntilAStartWithout();
    void keys_data();
    void keys();
    void quickStartStopClicks();
    void openingPreparesTheSound();
    void everyAnswerIsTheCompleteCharacter_data();
    void everyAnswerIsTheCompleteCharacter();
    void missingAnswerLibrary();
    void missingVoiceLibrary_data();
    void missingVoiceLibrary();
    void startKeepsThePad();
};

void DrawRunTest::timerMode_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("speed");
    QTest::newRow("3 kana at speed 1") << 3 << 1;
    QTest::newRow("1 kana at speed 15") << 1 << 15;
    QTest::newRow("4 kana at speed 6") << 4 << 6;
}

// Each answer appears one reveal delay (speed s: s × 1000 + 200 ms) after its
// romaji, stays 2.3 s, and the next romaji follows at once.
void DrawRunTest::timerMode()
{
    QFETCH(int, count);
    QFETCH(int, speed);
    DrawFixture f;
    f.host.mutableState().audioOn = true;
    f.open();
    start(f, count, speed);
    QVERIFY(f.form().isTestRunning());
    QCOMPARE(f.romaji(), f.form().testKana(1));

    const Timeline timeline = runToEnd(f);
    const double delay = speed * 1000 + 200;
    QList<double> reveals, presentations;
    for (int i = 0; i < count; ++i) {
        reveals << i * (delay + 2300) + delay;
        if (i > 0)
            presentations << i * (delay + 2300);
    }
    QCOMPARE(timeline.reveals, reveals);
    QCOMPARE(timeline.presentations, presentations);
    QCOMPARE(timeline.bannerMs, count * (delay + 2300));
    QCOMPARE(f.form().currentSlot(), count + 1);

    // Each kana is spoken when it is named, the first at Start.
    QCOMPARE(f.sound.entries().size(), count);
    for (int i = 0; i < count; ++i) {
        QCOMPARE(f.sound.entries()[i].name, f.form().testKana(i + 1));
        QCOMPARE(f.sound.entries()[i].timeMs, i * (delay + 2300));
    }
    QCOMPARE(layout(f),
             "SPStart Panel3 | OptionBox971 allkana CheckTimer SliderKana SliderSpeed |");
    QCOMPARE(f.scheduler.pendingCount(), 0);
}

// 25 kana at the initial speed 10 take 312.5 s of virtual time: every wait
// of the run is a step of the scheduler, none is left once the banner is up.
// (How long that takes on a real clock is the session bench's figure.)
void DrawRunTest::fiveMinutesRunAtOnce()
{
    DrawFixture f;
    f.open();
    f.click("SPStart");
    const Timeline timeline = runToEnd(f);
    QCOMPARE(timeline.bannerMs, 312500.0);
    QCOMPARE(timeline.reveals.size(), 25);
    QCOMPARE(timeline.reveals.last(), 24 * 12500.0 + 10200);
    QCOMPARE(f.scheduler.pendingCount(), 0);
}

void DrawRunTest::manualRevealWaitsForShowAnswer()
{
    DrawFixture f;
    f.open();
    start(f, 3, 1, false);
    QCOMPARE(layout(f), "SPStop SBShow SBSound | |");
    f.scheduler.runFor(10 * 60 * 1000);
    QCOMPARE(f.answer().pack, -1);
    QCOMPARE(f.form().currentSlot(), 1);
    QCOMPARE(f.scheduler.pendingCount(), 0);

    f.drawStroke(Qt::LeftButton, {20, 20}, {80, 80});
    const double pressed = f.scheduler.nowMs();
    f.click("SBShow");
    const PictureId answer = f.answer();
    QCOMPARE(answer.pack, 2);
    QCOMPARE(romaji(answer.cell), f.form().testKana(1).toStdString());
    QVERIFY(!f.enabled("SBShow"));

    // The answer stays 3998.6 ms, then the pad and the box clear for the next kana.
    f.scheduler.runUntil([&f] { return f.form().currentSlot() == 2; }, 60000);
    QCOMPARE(f.scheduler.nowMs() - pressed, 3998.6);
    QCOMPARE(f.answer().pack, -1);
    QVERIFY(f.padIsBlank());
    QCOMPARE(f.romaji(), f.form().testKana(2));
    QVERIFY(f.enabled("SBShow"));
    QCOMPARE(f.sound.entries().size(), 2);
    QCOMPARE(f.sound.entries()[1].timeMs, pressed + 3998.6);
}

// A second press while the answer is in view neither reveals nor advances
// again: no kana is skipped.
void DrawRunTest::showAnswerDuringThePauseChangesNothing()
{
    DrawFixture f;
    f.open();
    start(f, 2, 1, false);
    f.click("SBShow");
    f.scheduler.runFor(2000);
    f.click("SBShow");      // disabled: the click does nothing
    f.form().SBShowClick(); // and the handler ignores a press during the pause
    f.scheduler.runFor(1998.5);
    QCOMPARE(f.form().currentSlot(), 1);
    f.scheduler.runFor(0.2);
    QCOMPARE(f.form().currentSlot(), 2);
    QCOMPARE(f.scheduler.pendingCount(), 0);
    f.scheduler.runFor(60000);
    QCOMPARE(f.form().currentSlot(), 2);
    QVERIFY(!f.shown("Panel3"));

    f.click("SBShow");
    f.form().SBShowClick();
    f.scheduler.runFor(3998.6);
    QVERIFY(f.shown("Panel3"));
    QCOMPARE(f.form().currentSlot(), 3);
    QCOMPARE(f.scheduler.pendingCount(), 0);
}

void DrawRunTest::stopDuringThePause()
{
    DrawFixture f;
    f.open();
    start(f, 3, 1, false);
    f.click("SBShow");
    f.scheduler.runFor(1000);
    f.drawStroke(Qt::LeftButton, {10, 10}, {90, 10});
    f.click("SPStop");
    QCOMPARE(f.answer().pack, -1);
    QCOMPARE(layout(f), kManualOptionsLayout);
    const QString romaji = f.romaji();

    f.scheduler.runFor(60000);
    QCOMPARE(f.form().currentSlot(), 1);
    QCOMPARE(f.romaji(), romaji);
    QVERIFY(!f.padIsBlank()); // Stop leaves the drawing
    QCOMPARE(layout(f), kManualOptionsLayout);
    QCOMPARE(f.sound.entries().size(), 1);
}

// The old pause never advances a test started while it was running.
void DrawRunTest::startAgainAtOnceAfterStopInThePause()
{
    DrawFixture f;
    f.open();
    start(f, 3, 1, false);
    f.click("SBShow");
    f.scheduler.runFor(3000);
    f.click("SPStop");
    f.click("SPStart");
    QCOMPARE(f.form().currentSlot(), 1);
    f.scheduler.runFor(60000);
    QCOMPARE(f.form().currentSlot(), 1);
    QCOMPARE(f.answer().pack, -1);
    QVERIFY(f.enabled("SBShow"));

    // The new test's own reveal works as ever.
    f.click("SBShow");
    QCOMPARE(romaji(f.answer().cell), f.form().testKana(1).toStdString());
    f.scheduler.runFor(3998.6);
    QCOMPARE(f.form().currentSlot(), 2);
}

// A manual test of one kana ends after its reveal: the banner, once.
void DrawRunTest::manualTestOfOneKana()
{
    DrawFixture f;
    f.open();
    start(f, 1, 1, false);
    f.click("SBShow");
    f.scheduler.runFor(3998.6);
    QCOMPARE(layout(f), "SPStart Panel3 | OptionBox971 allkana CheckTimer SliderKana |");
    QCOMPARE(f.form().currentSlot(), 2);
    f.click("SPStart");
    QVERIFY(!f.shown("Panel3"));
    f.scheduler.runFor(60000);
    QCOMPARE(f.form().currentSlot(), 1);
}

void DrawRunTest::stopDuringTheRevealDelay()
{
    DrawFixture f;
    f.open();
    start(f, 3, 10);
    f.scheduler.runFor(10199.9);
    f.click("SPStop");
    f.scheduler.runFor(60000);
    QCOMPARE(f.answer().pack, -1);
    QCOMPARE(f.romaji(), f.form().testKana(1));
    QVERIFY(f.widget("Label1")->isVisibleTo(&f.form()));
    QCOMPARE(layout(f), kOptionsLayout);
    QCOMPARE(f.scheduler.pendingCount(), 0);
}

void DrawRunTest::closingStopsTheTest_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<double>("after"); // ms into the test
    for (const char *how : {"close box", "File, Exit", "Esc"}) {
        QTest::addRow("%s in the reveal delay", how) << how << false << 500.0;
        QTest::addRow("%s with the answer in view", how) << how << false << 2000.0;
        QTest::addRow("%s in the reveal pause", how) << how << true << 1000.0;
    }
}

void DrawRunTest::closingStopsTheTest()
{
    QFETCH(QString, how);
    QFETCH(bool, manual);
    QFETCH(double, after);
    DrawFixture f;
    f.open();
    start(f, 5, 1, !manual);
    if (manual)
        f.click("SBShow");
    f.scheduler.runFor(after);
    const int slot = f.form().currentSlot();

    if (how == "close box")
        f.close();
    else if (how == "File, Exit")
        f.form().findChild<QAction *>("Exit1")->trigger();
    else
        QTest::keyClick(&f.form(), Qt::Key_Escape);
    QVERIFY(!f.form().isVisible());
    QVERIFY(!f.form().isTestRunning());
    QCOMPARE(f.scheduler.pendingCount(), 0);
    f.scheduler.runFor(60000);
    QCOMPARE(f.form().currentSlot(), slot);

    f.open();
    QCOMPARE(layout(f), manual ? kManualOptionsLayout : kOptionsLayout);
    QCOMPARE(f.widget<QCheckBox>("CheckTimer")->isChecked(), !manual);
}

void DrawRunTest::layouts_data()
{
    QTest::addColumn<bool>("audioOn");
    QTest::addColumn<bool>("timer");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("running");
    QTest::addColumn<QString>("finished");
    QTest::addColumn<QString>("stopped");
    QTest::newRow("timer, audio on")
        << true << true << kOptionsLayout << "SPStop SBSound | | Timer1"
        << "SPStart Panel3 | OptionBox971 allkana CheckTimer SliderKana SliderSpeed |"
        << kOptionsLayout;
    QTest::newRow("timer, audio off")
        << false << true << kOptionsLayout << "SPStop | | Timer1"
        << "SPStart Panel3 | OptionBox971 allkana CheckTimer SliderKana SliderSpeed |"
        << kOptionsLayout;
    QTest::newRow("manual, audio on")
        << true << false << kManualOptionsLayout << "SPStop SBShow SBSound | |"
        << "SPStart Panel3 | OptionBox971 allkana CheckTimer SliderKana |" << kManualOptionsLayout;
    QTest::newRow("manual, audio off")
        << false << false << kManualOptionsLayout << "SPStop SBShow | |"
        << "SPStart Panel3 | OptionBox971 allkana CheckTimer SliderKana |" << kManualOptionsLayout;
}

// The controls after each transition: opening, Start, the end, Start again,
// Stop, and an opening after the end.
void DrawRunTest::layouts()
{
    QFETCH(bool, audioOn);
    QFETCH(bool, timer);
    QFETCH(QString, opened);
    QFETCH(QString, running);
    QFETCH(QString, finished);
    QFETCH(QString, stopped);
    DrawFixture f;
    f.host.mutableState().audioOn = audioOn;
    f.tick("CheckTimer", timer);
    f.setSlider("SliderKana", 2);
    f.open();
    QCOMPARE(layout(f), opened);
    QCOMPARE(f.shown("CheckAudio"), audioOn);
    QCOMPARE(f.shown("LabelAudio"), audioOn);

    f.click("SPStart");
    QCOMPARE(layout(f), running);
    if (timer) {
        f.scheduler.runFor(10200);
        QCOMPARE(layout(f), "SPStop" + QString(audioOn ? " SBSound" : "") + " | | Timer2");
    }
    finish(f, timer);
    QCOMPARE(layout(f), finished);
    QCOMPARE(f.form().currentSlot(), 3);

    f.click("SPStart");
    QCOMPARE(layout(f), running);
    f.click("SPStop");
    QCOMPARE(layout(f), stopped);
    QCOMPARE(f.form().currentSlot(), 1); // Stop leaves the slot where it was

    // Closed in the end state, the window opens without the banner.
    f.click("SPStart");
    finish(f, timer);
    QCOMPARE(layout(f), finished);
    f.close();
    f.open();
    QCOMPARE(layout(f), opened);
}

void DrawRunTest::audioOnly_data()
{
    QTest::addColumn<bool>("audioOn");
    QTest::addColumn<bool>("audioOnly");
    QTest::addColumn<bool>("romajiShown");
    QTest::addColumn<int>("sounds");
    QTest::newRow("audio on, audio only") << true << true << false << 3;
    QTest::newRow("audio on") << true << false << true << 3;
    QTest::newRow("audio off: the tick has no effect") << false << true << true << 0;
    QTest::newRow("audio off") << false << false << true << 0;
}

void DrawRunTest::audioOnly()
{
    QFETCH(bool, audioOn);
    QFETCH(bool, audioOnly);
    QFETCH(bool, romajiShown);
    QFETCH(int, sounds);
    DrawFixture f;
    f.host.mutableState().audioOn = audioOn;
    f.host.mutableState().voice = ResourceNames::Voice::Female;
    f.tick("CheckAudio", audioOnly);
    f.open();
    start(f, 3, 1);
    QCOMPARE(f.shown("Label1"), romajiShown);
    QCOMPARE(f.shown("SBSound"), audioOn);
    QVERIFY(!f.enabled("SBSound"));
    runToEnd(f);
    QCOMPARE(f.shown("Label1"), romajiShown); // stays as the test left it, under the banner
    QCOMPARE(f.shown("SBSound"), false);
    QStringList expected;
    for (int slot = 1; slot <= sounds; ++slot)
        expected << "female.pack:" + f.form().testKana(slot);
    QCOMPARE(f.sound.lines(), expected);
}

void DrawRunTest::labelHiddenByAudioOnlyUntilAStartWithout()
{
    DrawFixture f;
    f.host.mutableState().audioOn = true;
    f.tick("CheckAudio", true);
    f.open();
    start(f, 1, 1);
    QVERIFY(!f.shown("Label1"));
    runToEnd(f);
    f.close();
    f.open();
    QVERIFY(!f.shown("Label1"));
    // Changed during a test, the box counts from the next Start.
    f.click("SPStart");
    f.click("LabelAudio");
    QVERIFY(!f.widget<QCheckBox>("CheckAudio")->isChecked());
    QVERIFY(!f.shown("Label1"));
    f.click("SPStop");
    QVERIFY(!f.shown("Label1"));
    f.click("SPStart");
    QVERIFY(f.shown("Label1"));
}

void DrawRunTest::everyAnswerIsTheCompleteCharacter_data()
{
    QTest::addColumn<bool>("katakana");
    QTest::newRow("hiragana") << false;
    QTest::newRow("katakana") << true;
}

// Every syllable of the full alphabet comes up in a few tests, each answer
// the last stroke frame of its syllable from Font 2 of the syllabary (for
// katakana WA frame 3, not the list's 2).
void DrawRunTest::everyAnswerIsTheCompleteCharacter()
{
    QFETCH(bool, katakana);
    DrawFixture f;
    f.open();
    if (katakana)
        f.form().Katakana1Click();
    const Syllabary syllabary = katakana ? Syllabary::Katakana : Syllabary::Hiragana;
    f.tick("allkana", true);
    QSet<QString> seen;
    for (int test = 0; test < 40 && seen.size() < kSyllables; ++test) {
        start(f, 25, 1);
        for (int slot = 1; slot <= 25; ++slot) {
            QVERIFY(f.scheduler.runUntil([&f] { return f.answer().pack != -1; }, 1200));
            const int cell = cellOfListNumber([&] {
                for (int k = 1; k <= kSyllables; ++k)
                    if (f.form().testKana(slot) == ResourceNames::text(testRomaji(k)))
                        return k;
                return 0;
            }());
            QCOMPARE(f.answer(), (PictureId{katakana ? 4 : 2, cell, lastFrame(cell, syllabary)}));
            seen << f.form().testKana(slot);
            f.scheduler.runFor(2300);
        }
        QVERIFY(f.shown("Panel3"));
    }
    QCOMPARE(seen.size(), kSyllables);
    QCOMPARE(f.host.fontSlot().current()->fileName(), katakana ? "katalib2.pack" : "hiralib2.pack");
}

// Without its library no answer appears, no message comes up, and the test
// runs its course.
void DrawRunTest::missingAnswerLibrary()
{
    DrawFixture f({"katalib2"});
    f.open();
    f.form().Katakana1Click();
    start(f, 2, 1);
    const Timeline timeline = runToEnd(f);
    QVERIFY(timeline.reveals.isEmpty());
    QCOMPARE(timeline.bannerMs, 7000.0);
    QCOMPARE(f.form().currentSlot(), 3);
    QVERIFY(f.dialogs.shown().isEmpty());
    QVERIFY(!f.host.fontSlot().current());

    // Hiragana still has its answers.
    f.form().Hiragana1Click();
    f.click("SPStart");
    QVERIFY(f.scheduler.runUntil([&f] { return f.answer().pack == 2; }, 10200));
}

void DrawRunTest::missingVoiceLibrary_data()
{
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QStringList>("damaged");
    QTest::addColumn<ResourceNames::Voice>("voice");
    QTest::newRow("no pack of the mixed voice")
        << QStringList{"voice"} << QStringList{} << ResourceNames::Voice::Mixed;
    QTest::newRow("no pack of the male voice")
        << QStringList{"male"} << QStringList{} << ResourceNames::Voice::Male;
    QTest::newRow("a female voice that is no pack")
        << QStringList{} << QStringList{"female"} << ResourceNames::Voice::Female;
}

// A voice library that does not open: silence, no message, the test goes on.
void DrawRunTest::missingVoiceLibrary()
{
    QFETCH(QStringList, missing);
    QFETCH(QStringList, damaged);
    QFETCH(ResourceNames::Voice, voice);
    DrawFixture f(missing, damaged);
    f.host.mutableState().voice = voice;
    f.open();
    start(f, 2, 1);
    const Timeline timeline = runToEnd(f);
    QCOMPARE(timeline.reveals, (QList<double>{1200, 4700}));
    QCOMPARE(timeline.bannerMs, 7000.0);
    QVERIFY(f.sound.entries().isEmpty());
    QVERIFY(f.dialogs.shown().isEmpty());
    QVERIFY(f.host.calls().isEmpty());
}

// Start does not clear the pad: a drawing left by a stopped test stays.
void DrawRunTest::startKeepsThePad()
{
    DrawFixture f;
    f.open();
    start(f, 3, 1);
    f.drawStroke(Qt::LeftButton, {10, 50}, {90, 50});
    f.click("SPStop");
    QVERIFY(!f.padIsBlank());
    f.click("SPStart");
    QVERIFY(!f.padIsBlank());
}

void DrawRunTest::keys_data()
{
    addStartStopKeyRows();
}

// Space, Return and Enter press the focused Start or Stop, and the focus
// stays on Start/Stop while the test runs (never on "Audio Only", which a
// second Space would tick): the same key stops it.
void DrawRunTest::keys()
{
    QFETCH(int, key);
    QFETCH(bool, duringTest);
    DrawFixture f;
    f.host.mutableState().audioOn = true;
    f.open();
    TFormDraw &form = f.form();
    QWidget *start = f.widget("SPStart");
    QWidget *stop = f.widget("SPStop");
    start->setFocus();
    QCOMPARE(form.focusWidget(), start);
    if (duringTest) {
        f.setSlider("SliderKana", 3);
        f.tick("CheckTimer", true);
        start->setFocus();
        QTest::keyClick(start, Qt::Key_Space);
        // Past the first reveal, into the second kana.
        QVERIFY(f.scheduler.runUntil([&] { return form.currentSlot() == 2; }, 20000));
        QCOMPARE(form.focusWidget(), stop);
    }
    const bool audioOnly = f.widget<QCheckBox>("CheckAudio")->isChecked();
    QTest::keyClick(form.focusWidget(), Qt::Key(key));
    QCOMPARE(form.isTestRunning(), !duringTest);
    QCOMPARE(form.focusWidget(), duringTest ? start : stop);
    QCOMPARE(f.widget<QCheckBox>("CheckAudio")->isChecked(), audioOnly);
}

// Nine clicks on Start/Stop 40 ms apart: every Stop leaves nothing behind,
// and the test of the last Start runs as any other, its first answer
// revealed one reveal delay after that Start.
void DrawRunTest::quickStartStopClicks()
{
    DrawFixture f;
    f.open();
    TFormDraw &form = f.form();
    f.setSlider("SliderKana", 2);
    f.setSlider("SliderSpeed", 1);
    f.tick("CheckTimer", true);
    double lastStartMs = 0;
    clickStartStopQuickly(f, form, &lastStartMs, [&f](bool start) {
        if (!start)
            QCOMPARE(layout(f), kOptionsLayout);
    });
    if (QTest::currentTestFailed())
        return;
    const Timeline timeline = runToEnd(f);
    QCOMPARE(timeline.reveals,
             (QList<double>{lastStartMs + 1200, lastStartMs + 1200 + 2300 + 1200}));
    QCOMPARE(timeline.bannerMs, lastStartMs + 2 * (1200 + 2300));
}

// Opening the window readies the sound output and opens the answers'
// library (a pack's first opening checks it whole), and so does choosing the
// other syllabary, so that the first Start makes nothing on its way; its
// first answer comes one reveal delay later.
void DrawRunTest::openingPreparesTheSound()
{
    DrawFixture f;
    QVERIFY(f.sound.preparedAtMs().isEmpty());
    f.open();
    QCOMPARE(f.sound.preparedAtMs().size(), 1);
    QVERIFY(f.host.fontSlot().current());
    QCOMPARE(f.host.fontSlot().current()->fileName(), "hiralib2.pack");
    f.form().Katakana1Click();
    QCOMPARE(f.host.fontSlot().current()->fileName(), "katalib2.pack");
    f.form().Hiragana1Click();
    const double startMs = f.scheduler.nowMs();
    start(f, 1, 1);
    const Timeline timeline = runToEnd(f);
    QCOMPARE(timeline.reveals, QList<double>{startMs + 1200});
    QCOMPARE(f.sound.preparedAtMs().size(), 1);
}

QTEST_MAIN(DrawRunTest)
#include "draw_run_test.moc"
