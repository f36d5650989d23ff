/*
 * Checks the practice pad: what the pen draws, what wipes it, and which strokes and times it
 * records. Apart from the last pad test with its own size, the tests start the study window
 * through startPlain(), which turns the stroke check off so that ink stays plain black on white.
 * Input comes either as mouse events sent to the pad or as direct calls to the form's mouse
 * handlers, in the order down, move, up. The results are read from surface(), the picture, and
 * strokes(), the recorded points.
 */
#include "platform/widgets/slide_bar.h"
#include "study/testing/study_fixture.h"
#include "widgets/practice_pad.h"

#include <QFile>
#include <QLabel>
#include <QTest>

namespace {
// The pad as the pen draws it, with the stroke check switched off (its
// colours and notes are tested in stroke_check_pad_test).
TForm1 &startPlain(StudyFixture &f)
{
    // The settings have to be on disk before start(), because the window reads them as it starts.
    // Errors end the program through qFatal(): QVERIFY returns without a value and so cannot be
    // used in a function that returns a reference.
    QFile ini(f.settingsPath());
    if (!ini.open(QIODevice::WriteOnly) || ini.write("[parameters]\ncheckstrokes=false\n") < 0)
        qFatal("cannot write %s", qPrintable(f.settingsPath()));
    ini.close();
    TForm1 &form = f.start();
    // Makes sure the setting was really taken up, or the colour checks of the tests would rest on
    // a wrong start.
    if (form.state().checkStrokes)
        qFatal("the stroke check is still on");
    return form;
}

PracticePad *pad(TForm1 &form)
{
    return form.findChild<PracticePad *>(QStringLiteral("PaintBoxdrawpad"));
}

int inkPixels(const QImage &image)
{
    // Each pixel that is not pure white counts, whatever its shade, so 0 means an entirely blank
    // picture.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) != Qt::white;
    return n;
}

// The thickness of the ink crossed by the column x.
int inkHeightAt(const QImage &image, int x)
{
    // Adds up all the ink in the column: two lines crossing it give the sum of their widths, which
    // linesKeepTheirWidth() uses.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        n += image.pixelColor(x, y) != Qt::white;
    return n;
}
} // namespace

class PadTest : public QObject
{
    Q_OBJECT
private slots:
    void drawsWhileAButtonIsHeld();
    void penWidth_data();
    void penWidth();
    void linesKeepTheirWidth();
    void pressWithoutMoveDrawsNothing();
    void linesAreCutAtTheEdge();
    void keepsItsPictureAcrossRepaints();
    void wipes_data();
    void wipes();
    void rightClickStepsThroughRow13();
    void rightDragDrawsOnTheWipedPad();
    void secondPressOfADoubleClickDraws_data();
    void secondPressOfADoubleClickDraws();
    void recordsEachStrokeWithItsTimes();
    void wipingClearsTheStrokes_data();
    void wipingClearsTheStrokes();
    void padOfAnotherSize();
};

void PadTest::drawsWhileAButtonIsHeld()
{
    StudyFixture f;
    TForm1 &form = startPlain(f);
    PracticePad *p = pad(form);
    QTest::mousePress(p, Qt::LeftButton, {}, QPoint(20, 75));
    QTest::mouseMove(p, QPoint(160, 75));
    QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(160, 75));
    QVERIFY(!form.state().penDown);
    // Halfway along the line there is ink. The point 15 pixels above is well clear of a pen 6
    // wide.
    QCOMPARE(p->surface().pixelColor(90, 75), QColor(Qt::black));
    QCOMPARE(p->surface().pixelColor(90, 60), QColor(Qt::white));
    // After the release, moves draw nothing.
    const QImage before = p->surface();
    // Calls the handler with no press before it, so only the raised pen keeps the surface
    // unchanged.
    form.PaintBoxdrawpadMouseMove(QPoint(90, 10));
    QCOMPARE(p->surface(), before);
}

void PadTest::penWidth_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("thickness");
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("6 at start") << 6 << 6;
    QTest::newRow("10") << 10 << 10;
}

void PadTest::penWidth()
{
    QFETCH(int, position);
    QFETCH(int, thickness);
    StudyFixture f;
    TForm1 &form = startPlain(f);
    auto *slider = form.findChild<TSlideBar *>(QStringLiteral("SlideBar1"));
    // Checked for each row before the slider is moved: 6 is the width a new window starts with.
    QCOMPARE(slider->position(), 6);
    slider->setPosition(position);
    form.PaintBoxdrawpadMouseDown(Qt::LeftButton, Qt::LeftButton, QPoint(30, 75));
    form.PaintBoxdrawpadMouseMove(QPoint(150, 75));
    form.PaintBoxdrawpadMouseUp();
    // Measured at column 90, the middle of a line from 30 to 150, where the shape of its ends
    // plays no part.
    QCOMPARE(inkHeightAt(pad(form)->surface(), 90), thickness);
}

void PadTest::linesKeepTheirWidth()
{
    StudyFixture f;
    TForm1 &form = startPlain(f);
    auto *slider = form.findChild<TSlideBar *>(QStringLiteral("SlideBar1"));
    slider->setPosition(10);
    form.PaintBoxdrawpadMouseDown(Qt::LeftButton, Qt::LeftButton, QPoint(30, 40));
    form.PaintBoxdrawpadMouseMove(QPoint(150, 40));
    form.PaintBoxdrawpadMouseUp();
    slider->setPosition(1);
    form.PaintBoxdrawpadMouseDown(Qt::LeftButton, Qt::LeftButton, QPoint(30, 110));
    form.PaintBoxdrawpadMouseMove(QPoint(150, 110));
    form.PaintBoxdrawpadMouseUp();
    // The lines are 10 and 1 thick and lie far apart, so column 90 holds 11. Had the slider
    // changed the line already drawn, the sum would be 2.
    QCOMPARE(inkHeightAt(pad(form)->surface(), 90), 11);
}

void PadTest::pressWithoutMoveDrawsNothing()
{
    StudyFixture f;
    TForm1 &form = startPlain(f);
    QTest::mouseClick(pad(form), Qt::LeftButton, {}, QPoint(50, 50));
    // Press and release at one point leave not even a dot.
    QCOMPARE(inkPixels(pad(form)->surface()), 0);
}

void PadTest::linesAreCutAtTheEdge()
{
    StudyFixture f;
    TForm1 &form = startPlain(f);
    form.PaintBoxdrawpadMouseDown(Qt::LeftButton, Qt::LeftButton, QPoint(90, 75));
    form.PaintBoxdrawpadMouseMove(QPoint(400, 75)); // far outside: the held button keeps drawing
    form.PaintBoxdrawpadMouseMove(QPoint(90, 140));
    form.PaintBoxdrawpadMouseUp();
    const QImage &surface = pad(form)->surface();
    QCOMPARE(surface.size(), QSize(180, 150));
    QCOMPARE(surface.pixelColor(179, 75), QColor(Qt::black));
    // The second line starts from the true point (400, 75), not from the edge. At x = 170 it has
    // covered 230 of its 310 columns and so 48 of its 65 rows: 75 + 48 = 123. Started at the edge,
    // it would pass there near y = 82.
    QCOMPARE(surface.pixelColor(170, 123), QColor(Qt::black));
}

void PadTest::keepsItsPictureAcrossRepaints()
{
    StudyFixture f;
    TForm1 &form = startPlain(f);
    form.PaintBoxdrawpadMouseDown(Qt::LeftButton, Qt::LeftButton, QPoint(20, 20));
    form.PaintBoxdrawpadMouseMove(QPoint(160, 130));
    form.PaintBoxdrawpadMouseUp();
    form.repaint();
    // Grabs what the widget paints, not its stored surface. The line from (20, 20) to (160, 130)
    // has its middle at (90, 75).
    const QImage grabbed = pad(form)->grab().toImage();
    QCOMPARE(grabbed.pixelColor(90, 75), QColor(Qt::black));
    // Selecting another kana does not clear the pad.
    form.ImageDownClick();
    // With the stroke check off, resetStrokeCheck() returns before it touches the pad.
    QCOMPARE(pad(form)->surface().pixelColor(90, 75), QColor(Qt::black));
}

void PadTest::wipes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("double click") << "double";
    QTest::newRow("brush tool") << "brush";
    QTest::newRow("right click") << "right";
}

void PadTest::wipes()
{
    QFETCH(QString, how);
    StudyFixture f;
    TForm1 &form = startPlain(f);
    PracticePad *p = pad(form);
    form.PaintBoxdrawpadMouseDown(Qt::LeftButton, Qt::LeftButton, QPoint(10, 10));
    form.PaintBoxdrawpadMouseMove(QPoint(170, 140));
    form.PaintBoxdrawpadMouseUp();
    // Proves there was ink, or the final count of 0 would say nothing about wiping.
    QVERIFY(inkPixels(p->surface()) > 0);
    if (how == "double") {
        QTest::mouseDClick(p, Qt::LeftButton, {}, QPoint(60, 60));
    } else if (how == "brush") {
        QTest::mouseClick(form.findChild<QWidget *>(QStringLiteral("Image3")), Qt::LeftButton);
    } else {
        QTest::mouseClick(p, Qt::RightButton, {}, QPoint(60, 60));
        // A right click does two things: it wipes the pad and steps to the next column. The other
        // two ways must leave column 1 selected.
        QCOMPARE(form.state().column, 2);
    }
    QCOMPARE(inkPixels(p->surface()), 0);
    if (how != "right")
        QCOMPARE(form.state().column, 1);
}

void PadTest::rightClickStepsThroughRow13()
{
    StudyFixture f;
    TForm1 &form = startPlain(f);
    f.select({13, 1});
    auto *label = form.findChild<QLabel *>(QStringLiteral("Label1"));
    QStringList seen;
    QList<int> columns;
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(pad(form), Qt::RightButton, {}, QPoint(90, 75));
        columns << form.state().column;
        seen << label->text();
        QCOMPARE(form.state().row, 13);
    }
    // Starting from column 1, the fifth click wraps round from column 5 to column 1 and stays in
    // the row.
    QCOMPARE(columns, (QList<int>{2, 3, 4, 5, 1}));
    // Columns 2 and 4 have a blank label and are still stepped on, not skipped.
    QCOMPARE(seen, (QStringList{" ", " YU", " ", " YO", " YA"}));
    // Back at row 13, column 1: counted five to a row, cell (13 - 1) * 5 + 1 = 61.
    QCOMPARE(f.shown(), (PictureId{1, 61, 0}));
}

void PadTest::rightDragDrawsOnTheWipedPad()
{
    StudyFixture f;
    TForm1 &form = startPlain(f);
    PracticePad *p = pad(form);
    form.PaintBoxdrawpadMouseDown(Qt::LeftButton, Qt::LeftButton, QPoint(10, 10));
    form.PaintBoxdrawpadMouseMove(QPoint(170, 10));
    form.PaintBoxdrawpadMouseUp();
    QTest::mousePress(p, Qt::RightButton, {}, QPoint(20, 100));
    QTest::mouseMove(p, QPoint(160, 100));
    QTest::mouseRelease(p, Qt::RightButton, {}, QPoint(160, 100));
    // The old line at y = 10 went with the right press; the new one at y = 100 shows that the same
    // press also put the pen down.
    QCOMPARE(p->surface().pixelColor(90, 10), QColor(Qt::white));
    QCOMPARE(p->surface().pixelColor(90, 100), QColor(Qt::black));
}

Q_DECLARE_METATYPE(DrawnStroke)

// A stroke as "x,y@time …", for the failure messages.
static char *toString(const DrawnStroke &stroke)
{
    // A point without a time is printed with -1, so lists of unequal length can still be read in a
    // failure message.
    QStringList points;
    for (qsizetype i = 0; i < stroke.points.size(); ++i)
        points << QStringLiteral("%1,%2@%3")
                      .arg(stroke.points[i].x())
                      .arg(stroke.points[i].y())
                      .arg(i < stroke.timesMs.size() ? stroke.timesMs[i] : -1);
    return QTest::toString(points.join(u' '));
}

void PadTest::recordsEachStrokeWithItsTimes()
{
    StudyFixture f;
    TForm1 &form = startPlain(f);
    PracticePad *p = pad(form);
    f.scheduler.runFor(1000);
    QTest::mousePress(p, Qt::LeftButton, {}, QPoint(20, 75));
    f.scheduler.runFor(120.5);
    QTest::mouseMove(p, QPoint(60, 75));
    f.scheduler.runFor(30);
    QTest::mouseMove(p, QPoint(100, 90));
    QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(100, 90));
    f.scheduler.runFor(500);
    QTest::mouseMove(p, QPoint(150, 140));                    // the pen is up: no stroke
    QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(30, 30)); // a press without a move
    QTest::mousePress(p, Qt::LeftButton, {}, QPoint(90, 10));
    f.scheduler.runFor(40);
    QTest::mouseMove(p, QPoint(90, 140));
    QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(90, 140));

    // The clock stands at 1000 for the first press, then 1000 + 120.5 and + 30 give 1120.5 and
    // 1150.5. After 500 more the second press falls at 1650.5 and its move 40 later. The press
    // gives a stroke its first point; a release where the last move ended adds none.
    const QList<DrawnStroke> expected{
        {{QPointF(20, 75), QPointF(60, 75), QPointF(100, 90)}, {1000, 1120.5, 1150.5}},
        {{QPointF(90, 10), QPointF(90, 140)}, {1650.5, 1690.5}}};
    QCOMPARE(p->strokes(), expected);
    // What is kept is what is drawn.
    QCOMPARE(p->surface().pixelColor(40, 75), QColor(Qt::black));
    // The click without a move has left neither a stroke nor ink.
    QCOMPARE(p->surface().pixelColor(30, 30), QColor(Qt::white));
}

void PadTest::wipingClearsTheStrokes_data()
{
    // The same three ways to wipe, checked here on the recorded strokes instead of the picture.
    wipes_data();
}

void PadTest::wipingClearsTheStrokes()
{
    QFETCH(QString, how);
    StudyFixture f;
    TForm1 &form = startPlain(f);
    PracticePad *p = pad(form);
    form.PaintBoxdrawpadMouseDown(Qt::LeftButton, Qt::LeftButton, QPoint(10, 10));
    form.PaintBoxdrawpadMouseMove(QPoint(170, 140));
    form.PaintBoxdrawpadMouseUp();
    QCOMPARE(p->strokes().size(), 1);
    if (how == "double") {
        QTest::mouseDClick(p, Qt::LeftButton, {}, QPoint(60, 60));
    } else if (how == "brush") {
        QTest::mouseClick(form.findChild<QWidget *>(QStringLiteral("Image3")), Qt::LeftButton);
    } else {
        // A right press wipes and the drag goes on as a new stroke.
        QTest::mousePress(p, Qt::RightButton, {}, QPoint(60, 60));
        QTest::mouseMove(p, QPoint(80, 60));
        QTest::mouseRelease(p, Qt::RightButton, {}, QPoint(80, 60));
        QCOMPARE(p->strokes().size(), 1);
        // One stroke was there before as well, so the count alone would not show the wipe; the
        // points prove that this is the new one.
        QCOMPARE(p->strokes().first().points, (Polyline{QPointF(60, 60), QPointF(80, 60)}));
        return;
    }
    QVERIFY(p->strokes().isEmpty());
}

// The drawing test's pad: 100 × 100, its own clock, no window around it.
void PadTest::padOfAnotherSize()
{
    // Declared before the pad that is built on it, so it is destroyed after it.
    VirtualScheduler clock;
    PracticePad p(clock, QSize(100, 100));
    p.setPenWidth(3);
    QCOMPARE(p.size(), QSize(100, 100));
    QCOMPARE(p.surface().size(), QSize(100, 100));
    clock.runFor(5);
    p.moveTo(QPoint(10, 50));
    clock.runFor(10);
    p.lineTo(QPoint(120, 50)); // beyond the edge: cut there
    // Column 99 is the last one of the picture, and the line still has its full width there.
    QCOMPARE(inkHeightAt(p.surface(), 99), 3);
    // Only the picture is cut: the record keeps the point at x = 120. The times are 5 for the
    // start and 5 + 10 = 15 for the end.
    QCOMPARE(p.strokes(), (QList<DrawnStroke>{{{QPointF(10, 50), QPointF(120, 50)}, {5, 15}}}));
    p.clearStrokes();
    QVERIFY(p.strokes().isEmpty());
    QCOMPARE(inkHeightAt(p.surface(), 50), 3); // the picture stays
    // Unlike clearStrokes(), wipe() removes the picture too.
    p.wipe();
    QCOMPARE(inkPixels(p.surface()), 0);
}

void PadTest::secondPressOfADoubleClickDraws_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("column"); // after the double click
    QTest::newRow("left") << Qt::LeftButton << 1;
    // The single click steps from column 1 to 2 and the double click from 2 to 3; the left button
    // never changes the column.
    QTest::newRow("right: both presses step on") << Qt::RightButton << 3;
}

// A double click reaches the pad as the X server's events come through Qt:
// press, release, then the second press only as the double click, and its
// release. Held down and moved, the second press draws on the wiped pad.
void PadTest::secondPressOfADoubleClickDraws()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, column);
    StudyFixture f;
    TForm1 &form = startPlain(f);
    PracticePad *p = pad(form);
    form.PaintBoxdrawpadMouseDown(Qt::LeftButton, Qt::LeftButton, QPoint(10, 10));
    form.PaintBoxdrawpadMouseMove(QPoint(170, 10));
    form.PaintBoxdrawpadMouseUp();

    const QPoint at(20, 100);
    QTest::mouseClick(p, button, {}, at);
    QTest::mouseDClick(p, button, {}, at);
    // No release has followed the double click yet, so the pen must be down at the place of that
    // press.
    QVERIFY(form.state().penDown);
    QCOMPARE(p->penPosition(), at);
    QTest::mouseMove(p, QPoint(160, 100));
    QTest::mouseRelease(p, button, {}, QPoint(160, 100));
    QVERIFY(!form.state().penDown);
    // The line drawn beforehand is gone, while the one drawn by the held second press is there.
    QCOMPARE(p->surface().pixelColor(90, 10), QColor(Qt::white));
    QCOMPARE(p->surface().pixelColor(90, 100), QColor(Qt::black));
    QCOMPARE(form.state().column, column);
}

QTEST_MAIN(PadTest)
#include "pad_test.moc"
