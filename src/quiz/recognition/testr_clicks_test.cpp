// Every clickable control of the recognition test, clicked for real with
// the mouse, and what the click does.
#include "platform/widgets/read_only_box.h"
#include "platform/widgets/slide_bar.h"
#include "quiz/recognition/testing/recognition_fixture.h"

#include "quiz/core/testing/start_stop_keys.h"
#include "quiz/core/time_limit.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using Mark = TFormRecognize::Mark;

namespace {
// Everything a click could change, as one comparable list.
QStringList snapshot(RecognitionFixture &f)
{
    // Each entry is a key, an equals sign and its value, so that line() can pick one out, while
    // the "nothing" rows compare the whole list.
    QStringList state;
    TFormRecognize &form = f.form();
    state << QStringLiteral("question=%1 running=%2 asking=%3 visible=%4")
                 .arg(form.questionNo())
                 .arg(form.isTestRunning())
                 .arg(form.isAsking())
                 .arg(form.isVisible());
    // The lengths of the two logs are enough here: a click that plays something adds an entry,
    // even if nothing on the window changes.
    state << QStringLiteral("score=%1/%2 tones=%3 sounds=%4")
                 .arg(f.correct())
                 .arg(f.incorrect())
                 .arg(f.tones.entries().size())
                 .arg(f.sound.entries().size());
    // A ticked box is written as 1 and an unticked one as 0; click() compares with texts such as
    // "allkana=1".
    for (const char *box : {"CheckTimer", "allkana", "CheckAudio"})
        state << QStringLiteral("%1=%2").arg(box).arg(f.find<QCheckBox>(box)->isChecked());
    for (const char *text : {"LabelTimer", "NextKana2"})
        state << QStringLiteral("%1=%2").arg(text, f.find<QLabel>(text)->text());
    for (const char *text : {"Edit1", "Edit2"})
        state << QStringLiteral("%1=%2").arg(text, f.find<ReadOnlyBox>(text)->text());
    state << "OptionBox971=" + f.find<QAbstractButton>("OptionBox971")->text();
    state << QStringLiteral("menu=%1").arg(f.find<QMenu>("PopupMenu1")->isVisible());
    // Cells are numbered from 1 to 25, and their marks are joined in that order as numbers.
    QString marks;
    for (int cell = 1; cell <= 25; ++cell)
        marks += QString::number(int(form.cellMark(cell)));
    state << "marks=" + marks;
    // With no focused control the entry is just "focus=", which is what a click on the full
    // alphabet option must leave.
    state << QStringLiteral("focus=%1")
                 .arg(form.focusWidget() ? form.focusWidget()->objectName() : QString());
    return state;
}

// The line of a snapshot that starts with key.
QString line(const QStringList &state, const QString &key)
{
    // The first entry with the prefix wins, and an unknown key gives an empty string, so a
    // comparison with it fails instead of passing unnoticed.
    for (const QString &entry : state)
        if (entry.startsWith(key))
            return entry;
    return {};
}

// Clicks an item of an open menu at the place where it is drawn. A failed check here returns from
// this helper only; the caller runs on, with the test already marked as failed.
void clickMenuItem(QMenu *menu, const char *action)
{
    QVERIFY(menu->isVisible());
    QAction *item = menu->findChild<QAction *>(QString::fromLatin1(action));
    if (!item) {
        // A menu may show actions that belong to another object, and findChild() sees only the
        // menu's own children, so the shown actions are searched by name too.
        for (QAction *candidate : menu->actions())
            if (candidate->objectName() == QLatin1String(action))
                item = candidate;
    }
    QVERIFY2(item, action);
    // actionGeometry() is in the menu's own coordinates, as mouseClick() expects.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}
} // namespace

class TestrClicksTest : public QObject
{
    Q_OBJECT

private slots:
    void click_data();
    void click();
    void keys_data();
    void keys();
    void quickStartStopClicks();
    void openingPreparesTheSound();
};

// The effect is a plain text that click() branches on, so a new row must use one of the texts
// known there.
void TestrClicksTest::click_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("duringTest"); // else before any test
    QTest::addColumn<QString>("effect");
    QTest::newRow("SPStart") << "SPStart" << false << "starts a test";
    QTest::newRow("SPStop") << "SPStop" << true << "stops the test";
    QTest::newRow("CheckTimer") << "CheckTimer" << false << "time limit off";
    QTest::newRow("LabelTimer") << "LabelTimer" << false << "time limit off";
    // showTestLayout() disables the box for the length of a test, so neither the box nor its
    // caption may change anything then.
    QTest::newRow("CheckTimer during a test") << "CheckTimer" << true << "nothing";
    QTest::newRow("LabelTimer during a test") << "LabelTimer" << true << "nothing";
    QTest::newRow("allkana") << "allkana" << false << "full alphabet";
    QTest::newRow("Label1") << "Label1" << false << "full alphabet";
    QTest::newRow("Label1 during a test") << "Label1" << true << "nothing";
    QTest::newRow("CheckAudio") << "CheckAudio" << false << "audio only";
    QTest::newRow("LabelAudio") << "LabelAudio" << false << "audio only";
    QTest::newRow("OptionBox971") << "OptionBox971" << false << "menu opens";
    QTest::newRow("OptionBox971 during a test") << "OptionBox971" << true << "nothing";
    QTest::newRow("Katakana1") << "Katakana1" << false << "katakana";
    QTest::newRow("Hiragana1") << "Hiragana1" << false << "hiragana";
    QTest::newRow("RxSlider1") << "RxSlider1" << false << "speed moves";
    QTest::newRow("RxSlider1 during a test") << "RxSlider1" << true << "nothing";
    QTest::newRow("RxSLider2") << "RxSLider2" << false << "count moves";
    QTest::newRow("RxSLider2 during a test") << "RxSLider2" << true << "nothing";
    // This button is on show only in a test with "CheckAudio" ticked, so click() ticks that box
    // before the start.
    QTest::newRow("SBSound2") << "SBSound2" << true << "says it again";
    // The small speaker is visible in a test with sound but disabled, so the count of sounds must
    // stay as it was.
    QTest::newRow("SBSound") << "SBSound" << true << "nothing";
    for (const char *box : {"Edit1", "Edit2", "nocorrect", "noincorrect"})
        QTest::newRow(box) << box << true << "nothing";
    for (const char *inert : {"Panel1", "PanelKana", "NextKana2", "Label2", "Label3", "Label4"})
        QTest::newRow(inert) << inert << false << "nothing";
    QTest::newRow("Exit1") << "Exit1" << true << "closes";
    // The grid's panel is disabled outside a test, and its cells with it.
    QTest::newRow("Btn7 before a test") << "Btn7" << false << "nothing";
    for (int cell = 1; cell <= 25; ++cell) {
        QString button = QStringLiteral("btn%1").arg(cell);
        // Object names are case-sensitive, and the buttons of cells 1 to 5 and 7 begin with a
        // capital: cell 6 is "btn6", cell 7 is "Btn7".
        if (cell <= 5 || cell == 7)
            button[0] = u'B';
        QTest::newRow(qPrintable(button)) << button << true << "judges";
    }
}

// Brings a new window into the state the row asks for, takes a snapshot on each side of one click,
// and then checks the difference that the effect text stands for.
void TestrClicksTest::click()
{
    QFETCH(QString, name);
    QFETCH(bool, duringTest);
    QFETCH(QString, effect);
    RecognitionFixture f;
    TFormRecognize &form = f.open();
    // This has to come before the start: the test layout reads the box when it chooses between the
    // prompt and the large speaker.
    if (name == QLatin1String("SBSound2"))
        f.click("CheckAudio");
    if (duringTest)
        f.start();
    // Read before the click, because the judging checks need the cell that was right at that
    // moment.
    const int right = f.rightCell();
    const QStringList before = snapshot(f);

    if (name == QLatin1String("Katakana1") || name == QLatin1String("Hiragana1")) {
        // The window opens with Hiragana chosen, so Katakana is set first; otherwise the click
        // would leave the caption as it was and prove nothing.
        if (name == QLatin1String("Hiragana1"))
            f.find<QAction>("Katakana1")->trigger();
        f.click("OptionBox971");
        clickMenuItem(f.find<QMenu>("PopupMenu1"), qPrintable(name));
    } else if (name == QLatin1String("Exit1")) {
        // The item is reached as a user would reach it: a click on the menu's title in the bar,
        // then one on the item.
        QMenuBar *bar = form.menuBar();
        QMenu *file = f.find<QMenu>("File1");
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(file->menuAction()).center());
        clickMenuItem(file, "Exit1");
    } else {
        f.click(qPrintable(name));
    }
    // Taken before the test clock is moved again, so it shows only what the click does at once.
    const QStringList after = snapshot(f);

    if (effect == QLatin1String("nothing")) {
        QCOMPARE(after, before);
    } else if (effect == QLatin1String("starts a test")) {
        QVERIFY(form.isTestRunning());
        QVERIFY(f.find("SPStart")->isHidden());
        // The test runs from the click on, but the first question comes only after the pause of
        // 849.7 ms on the test clock.
        QVERIFY(f.scheduler.runUntil([&] { return form.isAsking(); }, 849.7));
        QCOMPARE(form.questionNo(), 1);
    } else if (effect == QLatin1String("stops the test")) {
        QVERIFY(!form.isTestRunning());
        QCOMPARE(form.questionNo(), 0);
        QVERIFY(f.optionsLayout());
    } else if (effect == QLatin1String("time limit off")) {
        QCOMPARE(line(after, "CheckTimer"), "CheckTimer=0");
        QCOMPARE(line(after, "LabelTimer"), "LabelTimer=Timer OFF");
        QCOMPARE(line(after, "Edit1"), "Edit1=");
        QVERIFY(!f.find("RxSlider1")->isEnabled());
    } else if (effect == QLatin1String("full alphabet")) {
        QCOMPARE(line(after, "allkana"), "allkana=1");
        // allkanaClick() hands the focus to Edit1, which gives it up, so no control has it.
        QCOMPARE(line(after, "focus"), "focus=");
    } else if (effect == QLatin1String("audio only")) {
        QCOMPARE(line(after, "CheckAudio"), "CheckAudio=1");
    } else if (effect == QLatin1String("menu opens")) {
        QCOMPARE(line(after, "menu"), "menu=1");
        // Closed here so that no popup is still open when the fixture is destroyed.
        f.find<QMenu>("PopupMenu1")->close();
    } else if (effect == QLatin1String("katakana") || effect == QLatin1String("hiragana")) {
        QCOMPARE(line(after, "OptionBox971"), effect == QLatin1String("katakana")
                                                  ? "OptionBox971=Katakana"
                                                  : "OptionBox971=Hiragana");
        QCOMPARE(line(after, "menu"), "menu=0");
    } else if (effect == QLatin1String("speed moves") || effect == QLatin1String("count moves")) {
        const bool speed = effect == QLatin1String("speed moves");
        const int position = f.find<TSlideBar>(speed ? "RxSlider1" : "RxSLider2")->position();
        // Only a move away from the opening value, 10 for speed or 25 for count, is asked for; the
        // exact value is taken from the slider and must match the number box.
        QVERIFY(position != (speed ? 10 : 25));
        QCOMPARE(line(after, speed ? "Edit1" : "Edit2"),
                 QStringLiteral("%1=%2").arg(speed ? "Edit1" : "Edit2").arg(position));
    } else if (effect == QLatin1String("says it again")) {
        // One sound came with the question itself, the second with this click.
        QCOMPARE(f.sound.entries().size(), 2);
        QCOMPARE(f.sound.lines().last(), "voice.pack:" + form.currentRomaji());
    } else if (effect == QLatin1String("closes")) {
        QVERIFY(!form.isVisible());
        // Closing goes through formClose() to SPStopClick(), so a running test ends as it does
        // with Stop.
        QVERIFY(!form.isTestRunning());
        QVERIFY(f.optionsLayout());
    } else if (effect == QLatin1String("judges")) {
        QVERIFY(!form.isAsking());
        // Skips the three letters of the name: "btn12" gives 12.
        const int clicked = name.mid(3).toInt();
        QCOMPARE(f.tones.entries().size(), 1);
        // Tone kind 0 goes with the right cell and kind 2 with a wrong one.
        QCOMPARE(f.tones.entries().first().kind, clicked == right ? 0 : 2);
        QCOMPARE(f.correct(), clicked == right ? 1 : 0);
        QCOMPARE(f.incorrect(), clicked == right ? 0 : 1);
        // A wrong cell has no mark yet right after the click; if Stop comes while it is still to
        // flash, SPStopClick() marks it wrong.
        QCOMPARE(form.cellMark(clicked), clicked == right ? Mark::Right : Mark::Unmarked);
    } else {
        // A misspelt effect fails its row instead of passing without a check.
        QFAIL(qPrintable("unknown effect " + effect));
    }
}

void TestrClicksTest::keys_data()
{
    // The shared rows have to fill the columns "key" and "duringTest", which keys() fetches.
    addStartStopKeyRows();
}

// Space, Return and Enter press the focused Start or Stop, and the focus
// stays on Start/Stop while the test runs: the same key stops it.
void TestrClicksTest::keys()
{
    QFETCH(int, key);
    QFETCH(bool, duringTest);
    RecognitionFixture f;
    TFormRecognize &form = f.open();
    QWidget *start = f.find("SPStart");
    QWidget *stop = f.find("SPStop");
    // Set by hand, so the test does not depend on where the focus lies after opening.
    start->setFocus();
    QCOMPARE(form.focusWidget(), start);
    if (duringTest) {
        QTest::keyClick(start, Qt::Key_Space);
        // Past the first question and its time limit, into the second.
        QVERIFY(f.scheduler.runUntil([&] { return form.questionNo() == 2; }, 30000));
        QCOMPARE(form.focusWidget(), stop);
    }
    // The key goes to whichever button has the focus: Start before a test, Stop during one.
    QTest::keyClick(form.focusWidget(), Qt::Key(key));
    QCOMPARE(form.isTestRunning(), !duringTest);
    // Both layouts show the other button and give it the focus before they hide the focused one;
    // hiding first would let Qt move the focus elsewhere.
    QCOMPARE(form.focusWidget(), duringTest ? start : stop);
    if (!duringTest) {
        // The first question enables the grid, and even that must not draw the focus away from
        // Stop.
        QVERIFY(f.scheduler.runUntil([&] { return form.isAsking(); }, 849.7));
        QCOMPARE(form.focusWidget(), stop);
    }
}

// Nine clicks on Start/Stop 40 ms apart: every Stop leaves nothing behind,
// and the test of the last Start runs as any other: its first question
// 849.7 ms after that Start, with its full time limit, and one pronunciation.
void TestrClicksTest::quickStartStopClicks()
{
    RecognitionFixture f;
    TFormRecognize &form = f.open();
    double lastStartMs = 0;
    // Nine clicks end on a Start, 8 x 40 = 320 ms after the first one. A step left over from the
    // first Start would ask 849.7 - 320 = 529.7 ms after the last, too early for the time check
    // below.
    clickStartStopQuickly(f, form, &lastStartMs,
                          [&f](bool start) { QCOMPARE(f.optionsLayout(), !start); });
    // A failed check inside the helper or the lambda does not leave this function, so the result
    // is asked for here.
    if (QTest::currentTestFailed())
        return;
    // The limit of 1000 ms is only an upper bound; the next line checks the exact moment.
    QVERIFY(f.scheduler.runUntil([&] { return form.isAsking(); }, 1000));
    QCOMPARE(f.scheduler.nowMs(), lastStartMs + TFormRecognize::kStartPauseMs);
    QCOMPARE(form.questionNo(), 1);
    QCOMPARE(f.sound.entries().size(), 1);
    QVERIFY(f.tones.entries().isEmpty());
    const double askedMs = f.scheduler.nowMs();
    QVERIFY(f.scheduler.runUntil([&] { return !form.isAsking(); }, 30000));
    // The speed slider was not touched, so its opening position of 10 sets the limit.
    QCOMPARE(f.scheduler.nowMs(), askedMs + timeLimitMs(10));
    QCOMPARE(f.tones.entries().size(), 1);
    // Running out of time sounds the same tone as a wrong cell, at the very moment the question
    // ends.
    QCOMPARE(f.tones.entries().first().kind, 2);
    QCOMPARE(f.tones.entries().first().timeMs, f.scheduler.nowMs());
}

// Opening the window readies the sound output and the tones, so that the
// first Start makes nothing on its way to its first question.
void TestrClicksTest::openingPreparesTheSound()
{
    RecognitionFixture f;
    // Building the fixture prepares nothing, so the single entries below come from the opening.
    QVERIFY(f.sound.preparedAtMs().isEmpty());
    QVERIFY(f.tones.preparedAtMs().isEmpty());
    f.open();
    QCOMPARE(f.sound.preparedAtMs().size(), 1);
    QCOMPARE(f.tones.preparedAtMs().size(), 1);
    f.start();
    // Still one entry: the start found the sound output ready and did not prepare it again.
    QCOMPARE(f.sound.preparedAtMs().size(), 1);
}

// Supplies main() with an application object; the moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestrClicksTest)
#include "testr_clicks_test.moc"
