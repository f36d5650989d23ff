// The stroke check on the study window's pad: strokes recoloured by their
// marks and the note beside the pad, on fixed recorded strokes; the pad as
// before with the check off; wiping and selecting another kana.
#include "strokecheck/stroke_templates.h"
#include "study/testing/study_fixture.h"
#include "widgets/practice_pad.h"
#include "widgets/stroke_marks.h"

#include <QAction>
#include <QLabel>
#include <QTest>

Q_DECLARE_METATYPE(GridCell)

namespace {
// あ and か as a learner wrote them on the 180 × 150 pad, a little smaller
// than the pad's square and to its left, in pad pixels.
const QString kA1 = QStringLiteral("53,45 59,47 68,46 79,45 92,42 102,40 108,39");
const QString kA2 = QStringLiteral("78,24 80,28 79,36 78,46 77,57 76,69 76,80 76,87 77,94 79,102");
const QString kA3 = QStringLiteral(
    "97,51 100,54 100,60 96,68 89,77 82,87 77,90 72,95 61,104 56,105 54,102 52,96 52,88 58,81 "
    "68,70 77,65 86,63 97,62 109,62 116,65 120,69 124,81 122,89 116,99 108,106 95,114 80,120");
const QString kKa1 = QStringLiteral(
    "42,62 48,63 61,59 67,58 71,56 84,54 88,56 90,57 91,62 90,70 86,87 83,100 76,110 73,111 "
    "70,110 59,98");
const QString kKa2 = QStringLiteral("74,28 77,33 72,50 67,58 65,69 52,92");
const QString kKa3 = QStringLiteral("109,53 114,57 122,68 132,83");

QList<QPoint> points(const QString &stroke)
{
    QList<QPoint> out;
    for (const QString &pair : stroke.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList xy = pair.split(u',');
        out << QPoint(xy[0].toInt(), xy[1].toInt());
    }
    return out;
}

QString reversed(const QString &stroke)
{
    QStringList pairs = stroke.split(u' ', Qt::SkipEmptyParts);
    std::reverse(pairs.begin(), pairs.end());
    return pairs.join(u' ');
}

PracticePad *pad(TForm1 &form)
{
    return form.findChild<PracticePad *>(QStringLiteral("PaintBoxdrawpad"));
}

QString note(TForm1 &form)
{
    return form.findChild<QLabel *>(QStringLiteral("LabelStrokeNote"))->text();
}

// A font's strokes of a kana, `scale` pixels to a unit of the stroke data,
// the box's top left at `at`, in whole pixels.
QStringList fromModel(Syllabary syllabary, const QString &romaji, const QString &font, double scale,
                      QPoint at)
{
    QStringList strokes;
    for (const KanaModel *m : StrokeTemplates::builtIn().models(syllabary, romaji)) {
        if (m->font() != font)
            continue;
        for (const ModelStroke &stroke : m->strokes()) {
            for (const Polyline &part : stroke.parts) {
                QStringList points;
                for (const QPointF &p : part) {
                    const QPoint pixel = at + (p * scale).toPoint();
                    points << QStringLiteral("%1,%2").arg(pixel.x()).arg(pixel.y());
                }
                strokes << points.join(' ');
            }
        }
    }
    return strokes;
}

QPointF centreOfColour(const QImage &surface, const QColor &colour)
{
    QPointF centre;
    int n = 0;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if (surface.pixelColor(x, y) == colour) {
                centre += QPointF(x, y);
                ++n;
            }
    return n ? centre / n : QPointF(-1, -1);
}

// Through the pad's handlers, as the mouse reports them.
void draw(TForm1 &form, const QString &stroke)
{
    const QList<QPoint> at = points(stroke);
    form.PaintBoxdrawpadMouseDown(Qt::LeftButton, Qt::LeftButton, at.front());
    for (qsizetype i = 1; i < at.size(); ++i)
        form.PaintBoxdrawpadMouseMove(at[i]);
    form.PaintBoxdrawpadMouseUp();
}

// The colour the stroke shows: the most common at the middles of its
// segments (a stroke drawn later may cross it at one or two).
QColor colourOf(const QImage &surface, const QString &stroke)
{
    const QList<QPoint> at = points(stroke);
    QHash<QRgb, int> seen;
    for (qsizetype i = 1; i < at.size(); ++i)
        ++seen[surface.pixel((at[i - 1] + at[i]) / 2)];
    QRgb most = 0;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        if (!seen.contains(most) || it.value() > seen[most])
            most = it.key();
    return QColor::fromRgb(most);
}

int countNear(const QImage &surface, const QColor &colour, int tolerance = 0)
{
    int n = 0;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x) {
            const QColor c = surface.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                     std::abs(c.blue() - colour.blue()) <=
                 tolerance;
        }
    return n;
}

bool onlyBlackAndWhite(const QImage &surface)
{
    return countNear(surface, Qt::black) + countNear(surface, Qt::white) ==
           surface.width() * surface.height();
}

// The same segments drawn by a pad without the stroke check.
QImage plainPad(const QStringList &strokes, int penWidth)
{
    VirtualScheduler clock;
    PracticePad p(clock, QSize(180, 150));
    p.setPenWidth(penWidth);
    for (const QString &stroke : strokes) {
        const QList<QPoint> at = points(stroke);
        p.moveTo(at.front());
        for (qsizetype i = 1; i < at.size(); ++i)
            p.lineTo(at[i]);
    }
    return p.surface();
}
} // namespace

class StrokeCheckPadTest : public QObject
{
    Q_OBJECT
private slots:
    void marksAndNotes_data();
    void marksAndNotes();
    void realMouseOnThePad();
    void smallKanaInTheCorner();
    void ghostInTheLearnersSmallFrame();
    void offIsThePadAsBefore();
    void switchingTheCheck();
    void wipingClearsMarksAndNote_data();
    void wipingClearsMarksAndNote();
    void anotherKanaStartsAfresh();
    void emptyCellIsNotJudged();
    void noteLiesLeftOfThePad();
};

void StrokeCheckPadTest::marksAndNotes_data()
{
    QTest::addColumn<GridCell>("cell");
    QTest::addColumn<QStringList>("strokes");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QStringList>("colours"); // of each stroke: right, reversed, wrong
    QTest::addColumn<bool>("ghost");          // the due stroke shown faintly
    QTest::addColumn<bool>("arrow");          // the right direction shown
    QTest::addColumn<QString>("tone"); // the note's colour: that of the last mark, or "failed"

    const GridCell a{1, 1};
    const GridCell ka{2, 1};
    QTest::newRow("right") << a << QStringList{kA1} << "Stroke 1 of 3 — right"
                           << QStringList{"right"} << false << false << "last";
    QTest::newRow("second right") << a << QStringList{kA1, kA2} << "Stroke 2 of 3 — right"
                                  << QStringList{"right", "right"} << false << false << "last";
    QTest::newRow("reversed") << a << QStringList{kA1, reversed(kA2)}
                              << "Stroke 2: start at the top" << QStringList{"right", "reversed"}
                              << false << true << "last";
    QTest::newRow("wrong") << a << QStringList{kA1, QStringLiteral("40,120 80,118 130,121")}
                           << "Stroke 2: not the right shape — follow the grey stroke"
                           << QStringList{"right", "wrong"} << true << true << "last";
    QTest::newRow("out of order") << ka << QStringList{kKa1, kKa3}
                                  << "That was stroke 3; stroke 2 comes first"
                                  << QStringList{"right", "wrong"} << true << true << "last";
    QTest::newRow("done") << a << QStringList{kA1, kA2, kA3} << "Done — あ written right"
                          << QStringList{"right", "right", "right"} << false << false << "last";
    QTest::newRow("か done") << ka << QStringList{kKa1, kKa2, kKa3} << "Done — か written right"
                             << QStringList{"right", "right", "right"} << false << false << "last";
    // An earlier stroke keeps the colour it was given, and a reversed one its arrow.
    QTest::newRow("right after a reversed one")
        << a << QStringList{reversed(kA1), kA2} << "Stroke 2 of 3 — right"
        << QStringList{"reversed", "right"} << false << true << "last";
    // Every stroke drawn, the kana not right: the marks and the count agree,
    // and the note has a colour of its own.
    QTest::newRow("あ strokes 1 and 2 swapped")
        << a << QStringList{kA2, kA1, kA3} << "Done — あ: 1 of 3 strokes right"
        << QStringList{"wrong", "wrong", "right"} << false << false << "failed";
    QTest::newRow("reversed stroke's arrow kept to the end")
        << a << QStringList{kA1, reversed(kA2), kA3} << "Done — あ: 2 of 3 strokes right"
        << QStringList{"right", "reversed", "right"} << false << true << "failed";
}

void StrokeCheckPadTest::marksAndNotes()
{
    QFETCH(GridCell, cell);
    QFETCH(QStringList, strokes);
    QFETCH(QString, note);
    QFETCH(QStringList, colours);
    QFETCH(bool, ghost);
    QFETCH(bool, arrow);
    QFETCH(QString, tone);
    StudyFixture f;
    TForm1 &form = f.start();
    f.select(cell);
    QVERIFY(form.state().checkStrokes);
    for (const QString &stroke : strokes)
        draw(form, stroke);

    QCOMPARE(::note(form), note);
    const QImage &surface = pad(form)->surface();
    const QHash<QString, QColor> named{{"right", StrokeMarks::strokeColour(Mark::Right)},
                                       {"reversed", StrokeMarks::strokeColour(Mark::Reversed)},
                                       {"wrong", StrokeMarks::strokeColour(Mark::WrongShape)}};
    for (qsizetype s = 0; s < strokes.size(); ++s)
        QCOMPARE(colourOf(surface, strokes[s]), named[colours[s]]);
    QCOMPARE(countNear(surface, Qt::black), 0); // every stroke judged
    const int ghostPixels = countNear(surface, PadMarks().ghostColour);
    QCOMPARE(ghostPixels > 60, ghost);
    const QColor arrowColour = ghost ? StrokeMarks::kGhostArrow : StrokeMarks::kReversedArrow;
    QCOMPARE(countNear(surface, arrowColour, 30) > 5, arrow);
    // The note in the colour of the last stroke's mark, or of a kana not written right.
    const QColor noteColour =
        form.findChild<QLabel *>("LabelStrokeNote")->palette().color(QPalette::WindowText);
    const Mark last = colours.last() == "right"      ? Mark::Right
                      : colours.last() == "reversed" ? Mark::Reversed
                                                     : Mark::WrongShape;
    QCOMPARE(noteColour,
             StrokeMarks::noteColour(tone == "failed" ? NoteTone::Failed : toneOf(last)));
}

// The ghost lies where the learner's stroke 2 of か belongs, in their own
// scale and place; and a real drag with the mouse is judged on release.
void StrokeCheckPadTest::realMouseOnThePad()
{
    StudyFixture f;
    TForm1 &form = f.start();
    f.select({2, 1});
    PracticePad *p = pad(form);
    for (const QString &stroke : {kKa1, kKa3}) {
        const QList<QPoint> at = points(stroke);
        QTest::mousePress(p, Qt::LeftButton, {}, at.front());
        for (qsizetype i = 1; i < at.size(); ++i) {
            QTest::mouseMove(p, at[i]);
            QCOMPARE(p->strokes().last().points.size(), i + 1);
        }
        // Not judged before the button comes up: the stroke is black.
        QCOMPARE(colourOf(p->surface(), stroke), QColor(Qt::black));
        QTest::mouseRelease(p, Qt::LeftButton, {}, at.back());
    }
    QCOMPARE(note(form), "That was stroke 3; stroke 2 comes first");
    // The ghost's ink centres on the learner's stroke 2 as it should have been written.
    QPointF centre;
    int n = 0;
    const QImage &surface = p->surface();
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if (surface.pixelColor(x, y) == PadMarks().ghostColour) {
                centre += QPointF(x, y);
                ++n;
            }
    QVERIFY(n > 60);
    centre /= n;
    QPointF expected;
    const QImage plain = plainPad({kKa2}, 6);
    int m = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixelColor(x, y) == Qt::black) {
                expected += QPointF(x, y);
                ++m;
            }
    expected /= m;
    QVERIFY2(QLineF(centre, expected).length() < 8,
             qPrintable(QStringLiteral("ghost at %1,%2").arg(centre.x()).arg(centre.y())));
}

// ふ written at 0.7 of the pad's height in its lower right: every stroke
// right as it comes, none red at the end.
void StrokeCheckPadTest::smallKanaInTheCorner()
{
    StudyFixture f;
    TForm1 &form = f.start();
    f.select({9, 3});
    const QStringList strokes = fromModel(Syllabary::Hiragana, "FU", "klee", 1.05, QPoint(72, 45));
    QCOMPARE(strokes.size(), 4);
    QStringList notes;
    for (const QString &stroke : strokes) {
        draw(form, stroke);
        notes << note(form);
    }
    QCOMPARE(notes.join(" / "), QStringLiteral("Stroke 1 of 4 — right / Stroke 2 of 4 — right / "
                                               "Stroke 3 of 4 — right / Done — ふ written right"));
    const QImage &surface = pad(form)->surface();
    for (const QString &stroke : strokes)
        QCOMPARE(colourOf(surface, stroke), StrokeMarks::strokeColour(Mark::Right));
    QCOMPARE(countNear(surface, StrokeMarks::strokeColour(Mark::WrongShape)), 0);
    QCOMPARE(countNear(surface, Qt::black), 0);
}

// か at half size in the top right, its second stroke a scribble: the stroke
// to follow is drawn where, and as large as, the learner's own would be.
void StrokeCheckPadTest::ghostInTheLearnersSmallFrame()
{
    StudyFixture f;
    TForm1 &form = f.start();
    f.select({2, 1});
    const QStringList strokes = fromModel(Syllabary::Hiragana, "KA", "noto", 0.75, QPoint(100, 5));
    draw(form, strokes[0]);
    QCOMPARE(note(form), QStringLiteral("Stroke 1 of 3 — right"));
    draw(form, QStringLiteral("120,40 150,45 120,50 150,55"));
    QCOMPARE(note(form), QStringLiteral("Stroke 2: not the right shape — follow the grey stroke"));
    PracticePad *p = pad(form);
    const QPointF ghost = centreOfColour(p->surface(), PadMarks().ghostColour);
    const QPointF due = centreOfColour(plainPad({strokes[1]}, 6), Qt::black);
    QVERIFY2(QLineF(ghost, due).length() < 6,
             qPrintable(QStringLiteral("ghost at %1,%2, due at %3,%4")
                            .arg(ghost.x())
                            .arg(ghost.y())
                            .arg(due.x())
                            .arg(due.y())));
}

void StrokeCheckPadTest::offIsThePadAsBefore()
{
    StudyFixture f;
    TForm1 &form = f.start();
    form.findChild<QAction *>("CheckMyStrokes1")->trigger();
    QVERIFY(!form.state().checkStrokes);
    const QStringList strokes{kA1, reversed(kA2), QStringLiteral("40,120 80,118 130,121")};
    for (const QString &stroke : strokes)
        draw(form, stroke);
    QCOMPARE(pad(form)->surface(), plainPad(strokes, 6));
    QVERIFY(onlyBlackAndWhite(pad(form)->surface()));
    QVERIFY(note(form).isEmpty());
    QVERIFY(pad(form)->marks().isEmpty());
}

// Unticked in the middle of a kana, the marks and the note go and the
// drawing stays in black; ticked again, the next stroke is stroke 1.
void StrokeCheckPadTest::switchingTheCheck()
{
    StudyFixture f;
    TForm1 &form = f.start();
    QAction *item = form.findChild<QAction *>("CheckMyStrokes1");
    draw(form, kA1);
    draw(form, reversed(kA2));
    item->trigger();
    QVERIFY(!item->isChecked());
    QVERIFY(note(form).isEmpty());
    QCOMPARE(pad(form)->surface(), plainPad({kA1, reversed(kA2)}, 6));
    item->trigger();
    QVERIFY(item->isChecked());
    QCOMPARE(pad(form)->surface(), plainPad({kA1, reversed(kA2)}, 6));
    QTest::mouseDClick(pad(form), Qt::LeftButton, {}, QPoint(5, 5));
    form.PaintBoxdrawpadMouseUp();
    draw(form, kA1);
    QCOMPARE(note(form), "Stroke 1 of 3 — right");
}

void StrokeCheckPadTest::wipingClearsMarksAndNote_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("double click") << "double";
    QTest::newRow("brush tool") << "brush";
    QTest::newRow("right click") << "right";
}

void StrokeCheckPadTest::wipingClearsMarksAndNote()
{
    QFETCH(QString, how);
    StudyFixture f;
    TForm1 &form = f.start();
    PracticePad *p = pad(form);
    draw(form, kA1);
    draw(form, QStringLiteral("40,120 80,118 130,121"));
    QVERIFY(!note(form).isEmpty());
    if (how == "double") {
        QTest::mouseDClick(p, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(5, 5));
    } else if (how == "brush") {
        QTest::mouseClick(form.findChild<QWidget *>(QStringLiteral("Image3")), Qt::LeftButton);
    } else {
        // The right click also steps on to い: the pad is judged against it.
        QTest::mouseClick(p, Qt::RightButton, {}, QPoint(5, 5));
    }
    QVERIFY(note(form).isEmpty());
    QVERIFY(p->marks().isEmpty());
    QCOMPARE(countNear(p->surface(), Qt::white), 180 * 150);
    if (how == "right") {
        draw(form, QStringLiteral("50,40 52,60 58,90 66,110 74,112 80,100"));
        QCOMPARE(note(form), "Stroke 1 of 2 — right");
    } else {
        draw(form, kA1);
        QCOMPARE(note(form), "Stroke 1 of 3 — right");
    }
}

// Strokes written for one kana are not judged against the next: selecting
// another kana takes the marks and the note away and leaves the drawing in black.
void StrokeCheckPadTest::anotherKanaStartsAfresh()
{
    StudyFixture f;
    TForm1 &form = f.start();
    PracticePad *p = pad(form);
    draw(form, kA1);
    QCOMPARE(colourOf(p->surface(), kA1), StrokeMarks::strokeColour(Mark::Right));
    form.ImageDownClick(); // row 2: か
    QVERIFY(note(form).isEmpty());
    QCOMPARE(p->surface(), plainPad({kA1}, 6));
    QVERIFY(p->strokes().isEmpty());
    draw(form, kKa1);
    QCOMPARE(note(form), "Stroke 1 of 3 — right");
    QCOMPARE(colourOf(p->surface(), kA1), QColor(Qt::black));
    // Showing the same kana again (a font switch within the syllabary) keeps the check going.
    form.Font21Click();
    QCOMPARE(note(form), "Stroke 1 of 3 — right");
    draw(form, kKa2);
    QCOMPARE(note(form), "Stroke 2 of 3 — right");
}

void StrokeCheckPadTest::emptyCellIsNotJudged()
{
    StudyFixture f;
    TForm1 &form = f.start();
    f.select({13, 2}); // a blank cell of the YA row
    draw(form, kA1);
    QVERIFY(note(form).isEmpty());
    QVERIFY(onlyBlackAndWhite(pad(form)->surface()));
}

void StrokeCheckPadTest::noteLiesLeftOfThePad()
{
    StudyFixture f;
    TForm1 &form = f.start();
    auto *label = form.findChild<QLabel *>("LabelStrokeNote");
    const QRect noteRect = label->geometry();
    for (const char *name : {"Panel2", "Panel3", "SpeedButton5", "SlideBar1"})
        QVERIFY2(!noteRect.intersects(form.findChild<QWidget *>(name)->geometry()), name);
    QVERIFY(noteRect.top() >= form.findChild<QLabel *>("Label1")->geometry().bottom());
    QVERIFY(label->wordWrap());
}

QTEST_MAIN(StrokeCheckPadTest)
#include "stroke_check_pad_test.moc"
