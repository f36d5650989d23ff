#include "study/testing/study_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace KanaCatalogue;

Q_DECLARE_METATYPE(PictureId)

namespace {
// What the display showed, and when, from the moment of recording.
struct Shown
{
    double timeMs;
    PictureId picture;
    bool operator==(const Shown &) const = default;
};

// Decodes the picture at the moment of each change, since the display holds just the latest one.
// Changes before construction are not logged, so the place where a test creates its log decides
// what counts. m_context ends the connection when the log goes away.
class DisplayLog
{
public:
    explicit DisplayLog(StudyFixture &f) : m_f(f)
    {
        QObject::connect(&f.form(), &TForm1::displayChanged, &m_context, [this] {
            m_log.append({m_f.scheduler.nowMs(), StudyFixture::decode(m_f.form().displayImage())});
        });
    }
    QList<Shown> log() const { return m_log; }

private:
    StudyFixture &m_f;
    QObject m_context;
    QList<Shown> m_log;
};

QAction *action(TForm1 &form, const char *name)
{
    return form.findChild<QAction *>(QString::fromLatin1(name));
}

void click(TForm1 &form, int k)
{
    form.findChild<QToolButton *>(QStringLiteral("SpeedButton%1").arg(k))->click();
}

// The virtual scheduler with every step running a few milliseconds after its
// time, as a real timer's steps do.
class LateScheduler : public Scheduler
{
public:
    LateScheduler(VirtualScheduler &inner, double lateMs) : m_inner(inner), m_lateMs(lateMs) {}
    double nowMs() const override { return m_inner.nowMs(); }
    TaskId schedule(QObject *context, double delayMs, std::function<void()> task) override
    {
        // A delay below zero is raised to zero before the lateness is added, so even a step that
        // is already overdue runs lateMs after it was asked for.
        return m_inner.schedule(context, std::max(0.0, delayMs) + m_lateMs, std::move(task));
    }
    void cancel(TaskId id) override { m_inner.cancel(id); }

private:
    VirtualScheduler &m_inner;
    double m_lateMs;
};

// The delay between two frames of the stroke animation, written out: a wrong
// constant in the window must not pass.
const double d = 849.7;

// QCOMPARE finds this by argument-dependent lookup, so it must stay in the namespace of Shown;
// without it a failed comparison could not print the values.
char *toString(const Shown &s)
{
    return QTest::toString(QStringLiteral("%1 ms: pack %2 cell %3 frame %4")
                               .arg(s.timeMs)
                               .arg(s.picture.pack)
                               .arg(s.picture.cell)
                               .arg(s.picture.frame));
}
} // namespace

class AnimationTest : public QObject
{
    Q_OBJECT
private slots:
    void framesAndTimes_data();
    void framesAndTimes();
    void emptyCellDoesNothing();
    void selectionChangeTakesTheNewKana();
    void secondClickRunsWholeThenFirstGoesOn();
    void aLateTimerDoesNotPushTheFramesAfterIt();
    void closingMidAnimationEndsAfterTheLastFrame();
    void pronunciation_data();
    void pronunciation();
    void audioOffStillLoadsTheLibrary();
    void voiceChoice();
    void missingVoiceLibrary();
};

// Each picture is pack, cell, frame, with cell = (row - 1) * 5 + column: row 4, column 2 is cell
// 17, and row 11, column 5 is cell 55. The first picture is frame 2, shown one delay after the
// click, and each further stroke adds a frame.
void AnimationTest::framesAndTimes_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<Shown>>("expected");
    QTest::newRow("hiragana A") << "Font11" << 1 << 1
                                << QList<Shown>{
                                       {d, {1, 1, 2}}, {2 * d, {1, 1, 3}}, {3 * d, {1, 1, 4}}};
    QTest::newRow("katakana A") << "Font12" << 1 << 1
                                << QList<Shown>{{d, {3, 1, 2}}, {2 * d, {3, 1, 3}}};
    QTest::newRow("hiragana SHI, one stroke")
        << "Font21" << 4 << 2 << QList<Shown>{{d, {2, 17, 2}}};
    QTest::newRow("katakana PO") << "Font22" << 11 << 5
                                 << QList<Shown>{{d, {4, 55, 2}},
                                                 {2 * d, {4, 55, 3}},
                                                 {3 * d, {4, 55, 4}},
                                                 {4 * d, {4, 55, 5}},
                                                 {5 * d, {4, 55, 6}}};
}

void AnimationTest::framesAndTimes()
{
    QFETCH(QString, font);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QList<Shown>, expected);
    StudyFixture f;
    TForm1 &form = f.start();
    action(form, font.toLatin1().constData())->trigger();
    f.select({row, column});
    const double start = f.scheduler.nowMs();
    // Created after the font and the selection are set, so that the display changes they cause
    // stay out of the comparison.
    DisplayLog log(f);
    form.ImageAnimateClick();
    QVERIFY(form.isAnimating());
    QVERIFY(f.scheduler.runUntilIdle());
    QList<Shown> relative = log.log();
    for (Shown &s : relative)
        s.timeMs -= start;
    QCOMPARE(relative, expected);
    QVERIFY(!form.isAnimating());
    // The last frame stays.
    f.scheduler.runFor(10000);
    QCOMPARE(f.shown(), expected.last().picture);
}

void AnimationTest::emptyCellDoesNothing()
{
    StudyFixture f;
    TForm1 &form = f.start();
    f.select({13, 2});
    DisplayLog log(f);
    form.ImageAnimateClick();
    QVERIFY(!form.isAnimating());
    // No step may be left waiting either; one could still change the display later.
    QCOMPARE(f.scheduler.pendingCount(), 0);
    QVERIFY(log.log().isEmpty());
}

// The animation keeps its own frame count and times but takes the cell selected when each frame is
// due. The click at 1000 ms falls between d (849.7) and 2d (1699.4), so frame 2 is of A and frame
// 3 of I. The three frames planned for A still run out, and the last finds no picture.
void AnimationTest::selectionChangeTakesTheNewKana()
{
    StudyFixture f;
    TForm1 &form = f.start();
    DisplayLog log(f);
    form.ImageAnimateClick(); // A: frames 2 … 4
    f.scheduler.runFor(1000);
    click(form, 2); // I has only frames 2 and 3: frame 4 of I shows nothing
    QVERIFY(f.scheduler.runUntilIdle());
    QCOMPARE(log.log(),
             (QList<Shown>{{d, {1, 1, 2}}, {1000, {1, 2, 0}}, {2 * d, {1, 2, 3}}, {3 * d, {}}}));
}

// The second animation holds up the first. Frame 3 of the first was due at 1699.4 ms but appears
// at 3549.1, right after the second's last frame. Its frame 4 then comes a full delay later, at
// 4398.8, and not at its old time of 2549.1. Both draw O, the kana selected by then.
void AnimationTest::secondClickRunsWholeThenFirstGoesOn()
{
    StudyFixture f;
    TForm1 &form = f.start();
    DisplayLog log(f);
    form.ImageAnimateClick(); // A at 0: frame 2 due at d
    f.scheduler.runFor(1000); // A2 shown at d; frame 3 due at 2d
    click(form, 5);           // O, also four frames
    form.ImageAnimateClick(); // a whole second animation of O from 1000
    QVERIFY(f.scheduler.runUntilIdle());
    QCOMPARE(log.log(), (QList<Shown>{{d, {1, 1, 2}},
                                      {1000, {1, 5, 0}},
                                      {1000 + d, {1, 5, 2}},
                                      {1000 + 2 * d, {1, 5, 3}},
                                      {1000 + 3 * d, {1, 5, 4}},
                                      // the first was due long ago: its frame 3 follows at once
                                      {1000 + 3 * d, {1, 5, 3}},
                                      {1000 + 4 * d, {1, 5, 4}}}));
}

// Each step's time must be reckoned from the planned times and not from when the step before
// really ran. Every frame is then 3 ms late; adding up the lateness would give 3, 6 and 9 ms.
void AnimationTest::aLateTimerDoesNotPushTheFramesAfterIt()
{
    StudyFixture f;
    LateScheduler late(f.scheduler, 3);
    // The window is built by hand because it needs the late scheduler in place of the fixture's;
    // the other services are still the fixture's.
    Services services{late, f.dialogs, f.sound, f.tones, f.help, f.web, f.services.packsDir};
    TForm1 form(services, f.settingsPath());
    form.show();
    QApplication::setActiveWindow(&form);
    f.scheduler.runFor(10);
    QList<double> frames;
    QObject::connect(&form, &TForm1::displayChanged, &form, [&] { frames << f.scheduler.nowMs(); });
    // Taken after the 10 ms run, so the expected times do not depend on what the window does while
    // it opens.
    const double start = f.scheduler.nowMs();
    form.ImageAnimateClick(); // A: frames 2 … 4, each step 3 ms after its time
    QVERIFY(f.scheduler.runUntilIdle());
    QCOMPARE(frames, (QList<double>{start + d + 3, start + 2 * d + 3, start + 3 * d + 3}));
}

// Closing hides the window at once, but the program ends with the animation's last step, at 3d =
// 2549.1 ms. The 10000 ms bound makes the test fail instead of running on if the end never comes.
void AnimationTest::closingMidAnimationEndsAfterTheLastFrame()
{
    StudyFixture f;
    TForm1 &form = f.start();
    form.ImageAnimateClick();
    f.scheduler.runFor(1000);
    form.close();
    QVERIFY(!form.isVisible());
    QVERIFY(!f.ended);
    QVERIFY(f.scheduler.runUntil([&] { return f.ended; }, 10000));
    QCOMPARE(f.scheduler.nowMs(), 3 * d);
    QCOMPARE(form.displayImage().isNull(), false);
    QCOMPARE(StudyFixture::decode(form.displayImage()), (PictureId{1, 1, 4}));
}

void AnimationTest::pronunciation_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("played");
    QTest::newRow("A") << 1 << 1 << "voice.pack:A";
    QTest::newRow("I without its blanks") << 1 << 2 << "voice.pack:I";
    QTest::newRow("SHI") << 4 << 2 << "voice.pack:SHI";
    QTest::newRow("TSU") << 6 << 3 << "voice.pack:TSU";
    // A cell without a kana still sends a request, with no name after the colon, and the log
    // records it as a beep.
    QTest::newRow("empty cell asks for nothing") << 13 << 2 << "beep:voice.pack:";
}

void AnimationTest::pronunciation()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, played);
    StudyFixture f;
    TForm1 &form = f.start();
    f.select({row, column});
    // Hiding the romaji hides only the label: its text still names the sound.
    action(form, "ShowRomaji1")->trigger();
    form.ImageAudioClick();
    QCOMPARE(f.sound.lines(), QStringList{played});
    QVERIFY(f.dialogs.shown().isEmpty());
}

// The menu item names what choosing it will do, so it reads "Audio Off" while sound is on. With
// sound off a click plays nothing, yet the voice library must be loaded afterwards.
void AnimationTest::audioOffStillLoadsTheLibrary()
{
    StudyFixture f;
    TForm1 &form = f.start();
    QAction *audio = action(form, "AudioOff1");
    QCOMPARE(audio->text(), "Audio Off");
    audio->trigger();
    QCOMPARE(audio->text(), "Audio On");
    QVERIFY(!form.state().audioOn);
    form.ImageAudioClick();
    QVERIFY(f.sound.entries().isEmpty());
    QVERIFY(form.voiceSlot().current());
    audio->trigger();
    QCOMPARE(audio->text(), "Audio Off");
    form.ImageAudioClick();
    QCOMPARE(f.sound.lines(), QStringList{"voice.pack:A"});
}

void AnimationTest::voiceChoice()
{
    StudyFixture f;
    TForm1 &form = f.start();
    QAction *male = action(form, "Male1");
    QAction *female = action(form, "Female1");
    // Neither item is ticked at the start, because the mixed voice has no item of its own here.
    QVERIFY(!male->isChecked() && !female->isChecked());
    QCOMPARE(form.state().voice, ResourceNames::Voice::Mixed);
    male->trigger();
    QVERIFY(male->isChecked() && !female->isChecked());
    QCOMPARE(form.state().voice, ResourceNames::Voice::Male);
    form.ImageAudioClick();
    female->trigger();
    QVERIFY(!male->isChecked() && female->isChecked());
    form.ImageAudioClick();
    // Choosing a ticked item again keeps it ticked.
    female->trigger();
    QVERIFY(female->isChecked());
    QCOMPARE(form.state().voice, ResourceNames::Voice::Female);
    // Two sounds for two clicks on the audio button: choosing a voice plays nothing by itself.
    QCOMPARE(f.sound.lines(), (QStringList{"male.pack:A", "female.pack:A"}));
}

void AnimationTest::missingVoiceLibrary()
{
    StudyFixture f;
    TForm1 &form = f.start();
    QTemporaryDir noPacks;
    // Changed after the window has started, so the test relies on the folder being looked up when
    // the voice is first needed.
    f.services.packsDir = noPacks.path();
    f.scheduler.runFor(1500);
    form.ImageAudioClick();
    QCOMPARE(f.dialogs.shown().size(), 1);
    QCOMPARE(f.dialogs.shown().first().text, "Failed to load Audio support DLL ");
    // The clock was moved to 1500 ms first, so this time shows that the message came with the
    // click and not at the start.
    QCOMPARE(f.dialogs.shown().first().timeMs, 1500);
    QVERIFY(f.sound.entries().isEmpty());
    // Failing to load the library is fatal: after the message the window is hidden and the program
    // ends.
    QVERIFY(!form.isVisible());
    QVERIFY(f.ended);
}

QTEST_MAIN(AnimationTest)
#include "animation_test.moc"
