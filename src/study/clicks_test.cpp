// Every control of the study window a learner can click, clicked for real:
// object name → a QTest::mouseClick (menu items: trigger) → what it does.
#include "platform/widgets/modal_form.h"
#include "platform/widgets/slide_bar.h"
#include "study/testing/study_fixture.h"
#include "widgets/practice_pad.h"

#include <QAction>
#include <QLabel>
#include <QTest>

namespace {
// A window of the program that only shows it was opened.
class StandIn : public ModalForm
{
public:
    // The object name is what the "opened" probe prints, so the names here and in the expected
    // texts must agree.
    explicit StandIn(const char *name) { setObjectName(QString::fromLatin1(name)); }
};

// The windows the study window opens, and how often its display changed.
struct Scene
{
    // Counts display changes from the moment the test connects it, after the window has started.
    // "shown 1" therefore means that the gesture redrew the display exactly once.
    int displays = 0;
    StandIn about{"about"};
    StandIn kanaTable{"kanaTable"};
    StandIn recognition{"recognition"};
    StandIn drawing{"drawing"};
    StandIn yooOnTable{"yooOnTable"};
};

PracticePad *pad(TForm1 &form)
{
    return form.findChild<PracticePad *>(QStringLiteral("PaintBoxdrawpad"));
}

QString text(const PictureId &id)
{
    return QStringLiteral("pack %1 cell %2 frame %3").arg(id.pack).arg(id.cell).arg(id.frame);
}

// What the probe sees of the window and its services after the gesture.
QString observe(const QString &probe, StudyFixture &f, Scene &windows)
{
    TForm1 &form = f.form();
    const StudyState &state = form.state();
    // The label's text stands in quotes because its blanks are compared too, as in '  I '.
    if (probe == "selection")
        return QStringLiteral("row %1 column %2 '%3' %4 shown %5")
            .arg(state.row)
            .arg(state.column)
            .arg(form.findChild<QLabel *>(QStringLiteral("Label1"))->text())
            .arg(text(f.shown()))
            .arg(windows.displays);
    if (probe == "animation") {
        // Read before the scheduler runs, since the animation is over once it is idle.
        const bool started = form.isAnimating();
        f.scheduler.runUntilIdle();
        return QStringLiteral("%1, then %2")
            .arg(started ? "running" : "still")
            .arg(text(f.shown()));
    }
    if (probe == "sound")
        return f.sound.lines().join(u' ');
    if (probe == "help") {
        QStringList requests;
        for (const HelpRequest &r : f.help.requests())
            requests << QStringLiteral("%1 %2").arg(r.fileName).arg(r.context);
        return requests.join(u' ');
    }
    if (probe == "opened") {
        QStringList open;
        // The order of this list fixes the order of the names in the result, and the study
        // window's own state comes last.
        for (StandIn *w : {&windows.about, &windows.kanaTable, &windows.recognition,
                           &windows.drawing, &windows.yooOnTable})
            if (w->isShowingModal())
                open << w->objectName();
        open << (form.isVisible() ? "study shown" : "study hidden");
        return open.join(u' ');
    }
    if (probe == "alphabet")
        return state.fullAlphabet ? "full" : "base";
    if (probe == "pad") {
        QStringList strokes;
        for (const DrawnStroke &s : pad(form)->strokes())
            strokes << QStringLiteral("%1 points").arg(s.points.size());
        // The column is included because a right click on the pad moves the selection as well as
        // wiping the strokes.
        return QStringLiteral("strokes [%1] pen %2 column %3")
            .arg(strokes.join(u' '))
            .arg(pad(form)->penWidth())
            .arg(state.column);
    }
    if (probe == "font")
        return QStringLiteral("%1 %2").arg(state.fontLibrary, text(f.shown()));
    if (probe == "voice")
        return state.voiceLibrary();
    if (probe == "romaji")
        return form.findChild<QLabel *>(QStringLiteral("Label1"))->isVisible() ? "shown" : "hidden";
    if (probe == "audio")
        return state.audioOn ? "on" : "off";
    if (probe == "ended")
        return f.ended ? "ended" : "running";
    // A mistyped probe gives a text that no row expects, so the row fails and the message names
    // the probe.
    return QStringLiteral("no probe %1").arg(probe);
}
} // namespace

class ClicksTest : public QObject
{
    Q_OBJECT
private slots:
    void everyControl_data();
    void everyControl();
};

void ClicksTest::everyControl_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("expected");
    // Name and gesture together form the row's title, as in "SlideBar1 drag", so one control can
    // have several rows if their gestures differ.
    const auto row = [](const char *name, const char *gesture, const char *probe,
                        const char *expected) {
        QTest::addRow("%s %s", name, gesture)
            << QString::fromLatin1(name) << QString::fromLatin1(gesture)
            << QString::fromLatin1(probe) << QString::fromLatin1(expected);
    };

    // The row buttons: the window starts on row 1, column 1.
    row("SpeedButton1", "click", "selection", "row 1 column 1 '  A' pack 1 cell 1 frame 0 shown 1");
    row("SpeedButton2", "click", "selection",
        "row 1 column 2 '  I ' pack 1 cell 2 frame 0 shown 1");
    row("SpeedButton3", "click", "selection", "row 1 column 3 '  U' pack 1 cell 3 frame 0 shown 1");
    row("SpeedButton4", "click", "selection", "row 1 column 4 '  E' pack 1 cell 4 frame 0 shown 1");
    row("SpeedButton5", "click", "selection",
        "row 1 column 5 '  O ' pack 1 cell 5 frame 0 shown 1");

    // The tool bar.
    row("ImageAnimate", "click", "animation", "running, then pack 1 cell 1 frame 4");
    // The test draws one line before each gesture, so an empty list here means that the click
    // wiped it.
    row("Image3", "click", "pad", "strokes [] pen 6 column 1");
    row("ImageAudio", "click", "sound", "voice.pack:A");
    row("ImageTableLookup", "click", "opened", "kanaTable study shown");
    row("Led1", "click", "alphabet", "full");
    row("ImageDown", "click", "selection", "row 2 column 1 ' KA' pack 1 cell 6 frame 0 shown 1");
    // Up from row 1 wraps round to the last row, 16, whose first cell is 15 * 5 + 1 = 76.
    row("ImageUp", "click", "selection", "row 16 column 1 '  N' pack 1 cell 76 frame 0 shown 1");

    // The pen width and the pad.
    row("SlideBar1", "click left end", "pad", "strokes [2 points] pen 1 column 1");
    row("SlideBar1", "click right end", "pad", "strokes [2 points] pen 10 column 1");
    // The first two points are the test's own line; the drag adds a second stroke from its press
    // and its move, and the release at the same place adds no point.
    row("PaintBoxdrawpad", "drag", "pad", "strokes [2 points 2 points] pen 6 column 1");
    row("PaintBoxdrawpad", "right click", "pad", "strokes [] pen 6 column 2");

    // The menus.
    row("Exit1", "trigger", "ended", "ended");
    // The library name and the pack number are checked together, so a font whose name changes
    // without its pictures is caught. The comparison minds upper and lower case, as in "Katalib2".
    row("Font11", "trigger", "font", "hiralib1 pack 1 cell 1 frame 0");
    row("Font21", "trigger", "font", "hiralib2 pack 2 cell 1 frame 0");
    row("Font12", "trigger", "font", "katalib1 pack 3 cell 1 frame 0");
    row("Font22", "trigger", "font", "Katalib2 pack 4 cell 1 frame 0");
    row("Male1", "trigger", "voice", "male.dll");
    row("Female1", "trigger", "voice", "female.dll");
    row("BaseAlphabet1", "trigger", "alphabet", "base");
    row("AllAlphabet1", "trigger", "alphabet", "full");
    row("YooOnTable1", "trigger", "opened", "yooOnTable study shown");
    row("ShowRomaji1", "trigger", "romaji", "hidden");
    row("AudioOff1", "trigger", "audio", "off");
    // Recognition and drawing hide the study window while they are open; the tables and the about
    // window leave it shown.
    row("Recognition1", "trigger", "opened", "recognition study hidden");
    row("DrawingTest1", "trigger", "opened", "drawing study hidden");
    row("HelpTopics1", "trigger", "help", "Miravel.HLP 0");
    row("AboutthisProgram1", "trigger", "opened", "about study shown");
}

// Each row gets a fresh fixture and window, so no row depends on what an earlier one clicked and
// each starts at row 1, column 1.
void ClicksTest::everyControl()
{
    QFETCH(QString, name);
    QFETCH(QString, gesture);
    QFETCH(QString, probe);
    QFETCH(QString, expected);
    StudyFixture f;
    TForm1 &form = f.start();
    Scene windows;
    QObject::connect(&form, &TForm1::displayChanged, &form, [&windows] { ++windows.displays; });
    // The windows are passed by position, so their order here must match the one setWindows takes;
    // two swapped ones would show up in the "opened" rows.
    form.setWindows({&windows.about, &windows.kanaTable, &windows.recognition, &windows.drawing,
                     &windows.yooOnTable});
    // A line on the pad, so that a wipe shows.
    PracticePad *p = pad(form);
    // Gives one stroke of two points, the "[2 points]" that the pad rows expect when nothing wipes
    // it.
    p->moveTo(QPoint(40, 40));
    p->lineTo(QPoint(60, 40));

    if (gesture == "trigger") {
        QAction *action = form.findChild<QAction *>(name);
        QVERIFY2(action, qPrintable(name));
        // trigger() does nothing on a disabled action, so this check gives the real cause instead
        // of a puzzling mismatch later.
        QVERIFY(action->isEnabled());
        action->trigger();
    } else {
        QWidget *control = form.findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name));
        // A learner could not click a hidden or disabled control, so such a control must fail here
        // and not be sent events.
        QVERIFY(control->isVisible() && control->isEnabled());
        const int middle = control->height() / 2;
        if (gesture == "click") {
            QTest::mouseClick(control, Qt::LeftButton);
        } else if (gesture == "right click") {
            QTest::mouseClick(control, Qt::RightButton, {}, QPoint(90, 75));
        } else if (gesture == "click left end") {
            QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(0, middle));
        } else if (gesture == "click right end") {
            // The last pixel inside the control is width - 1; a click at width would fall outside
            // it.
            QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(control->width() - 1, middle));
        } else if (gesture == "drag") {
            // Press and release are 140 pixels apart at the same height, with one move between
            // them, so the stroke's point count is known.
            QTest::mousePress(control, Qt::LeftButton, {}, QPoint(20, 75));
            QTest::mouseMove(control, QPoint(160, 75));
            QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(160, 75));
        } else {
            QFAIL(qPrintable(QStringLiteral("no gesture %1").arg(gesture)));
        }
    }
    QCOMPARE(observe(probe, f, windows), expected);
}

QTEST_MAIN(ClicksTest)
#include "clicks_test.moc"
