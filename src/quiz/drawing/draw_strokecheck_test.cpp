// The drawing test with the stroke check: each drawing graded at its reveal,
// its strokes recoloured with a tick or a cross in the pad's corner, and the
// count under "ALL DONE"; with the check off, the test as before. In virtual
// time, through the pad's mouse events.
#include "quiz/drawing/testing/draw_fixture.h"
#include "strokecheck/judgement.h"
#include "strokecheck/stroke_templates.h"
#include "widgets/practice_pad.h"
#include "widgets/stroke_marks.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

namespace {
// How the learner writes a slot's kana.
enum class Writing
{
    Right,    // as the stroke data has it, a little smaller than the pad
    Reversed, // the same with its first stroke drawn from its end
    Wrong,    // one line across
    Nothing
};

// Gives the pen strokes for one kana in pad pixels, one polyline for each part of each model
// stroke. Wrong ignores the kana and Nothing gives an empty list, so neither of them looks up a
// model.
QList<Polyline> kanaStrokes(Syllabary syllabary, const QString &romaji, Writing writing)
{
    QList<Polyline> strokes;
    if (writing == Writing::Wrong)
        return {Polyline{QPointF(15, 50), QPointF(50, 52), QPointF(85, 50)}};
    if (writing == Writing::Nothing)
        return {};
    // Takes the first model listed for the kana. front() needs a list with something in it, so the
    // romaji must be one the built-in templates have in this syllabary.
    const KanaModel *model = StrokeTemplates::builtIn().models(syllabary, romaji).front();
    for (const ModelStroke &stroke : model->strokes())
        for (const Polyline &part : stroke.parts) {
            Polyline line;
            // Shrinks the kana towards the middle of the 100 by 100 pad: (0, 100) goes to (10,
            // 90), while (50, 50) stays where it is.
            for (const QPointF &p : part)
                line << p * 0.8 + QPointF(10, 10);
            strokes << line;
        }
    // Turns round the points of the first polyline alone. The shape and the order of the strokes
    // stay as in Right, so the direction of that one stroke is all that differs.
    if (writing == Writing::Reversed)
        std::reverse(strokes.front().begin(), strokes.front().end());
    return strokes;
}

// Plays each polyline as a press, its moves and a release, with the points rounded to whole
// pixels. Each polyline needs at least one point; an empty list sends no events.
void write(DrawFixture &f, const QList<Polyline> &strokes)
{
    PracticePad *pad = f.pad();
    for (const Polyline &stroke : strokes) {
        QTest::mousePress(pad, Qt::LeftButton, {}, stroke.front().toPoint());
        for (qsizetype i = 1; i < stroke.size(); ++i)
            QTest::mouseMove(pad, stroke[i].toPoint());
        QTest::mouseRelease(pad, Qt::LeftButton, {}, stroke.back().toPoint());
    }
}

// Counts the pixels whose differences in red, green and blue add up to less than 60: one off by
// 20, 20 and 19 counts, one off by 20 in each channel does not. A null area stands for the whole
// image; another one must lie inside it.
int countNear(const QImage &image, const QColor &colour, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                     std::abs(c.blue() - colour.blue()) <
                 60;
        }
    return n;
}

// The pad's corner beside the answer box.
const QRect kCorner(80, 0, 20, 20);

// What look() reads off the pad. The three colour counts leave out the rows the corner mark takes
// up, while blackAndWhite covers the whole pad.
struct Seen
{
    QString corner; // "tick", "cross" or ""
    int green = 0, amber = 0, red = 0;
    bool blackAndWhite = true;
};

Seen look(DrawFixture &f)
{
    const QImage pad = f.pad()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Seen seen;
    const int ticks = countNear(pad, StrokeMarks::strokeColour(Mark::Right), kCorner);
    const int crosses = countNear(pad, StrokeMarks::strokeColour(Mark::WrongShape), kCorner);
    // A mark needs more than 10 pixels of its own colour and none of the other, so a corner with
    // both colours, or with a few stray pixels, reads as no mark.
    seen.corner = ticks > 10 && crosses == 0 ? "tick" : crosses > 10 && ticks == 0 ? "cross" : "";
    QRect below = pad.rect();
    // The corner ends at row 19, so the counts start at row 20 over the full width. The mark's own
    // pixels thus never pass for a recoloured stroke.
    below.setTop(kCorner.bottom() + 1);
    seen.green = countNear(pad, StrokeMarks::strokeColour(Mark::Right), below);
    seen.amber = countNear(pad, StrokeMarks::strokeColour(Mark::Reversed), below);
    seen.red = countNear(pad, StrokeMarks::strokeColour(Mark::WrongShape), below);
    // The match is exact, so a single pixel of another shade, even a grey one, makes the result
    // false for good.
    for (int y = 0; y < pad.height(); ++y)
        for (int x = 0; x < pad.width(); ++x)
            seen.blackAndWhite = seen.blackAndWhite && (pad.pixel(x, y) == qRgb(0, 0, 0) ||
                                                        pad.pixel(x, y) == qRgb(255, 255, 255));
    return seen;
}

// The same strokes on a pad without the check.
QImage plainPad(const QList<Polyline> &strokes)
{
    VirtualScheduler clock;
    PracticePad p(clock, QSize(100, 100));
    // Must equal the width the test window gives its pen at opening, or the comparison in
    // offIsTheTestAsBefore() fails on the width alone.
    p.setPenWidth(5);
    for (const Polyline &stroke : strokes) {
        p.moveTo(stroke.front().toPoint());
        // Rounding can put two neighbouring points on the same pixel. Those are skipped, because a
        // mouse move to the pen's own place draws nothing on the pad either.
        for (qsizetype i = 1; i < stroke.size(); ++i)
            if (stroke[i].toPoint() != p.penPosition())
                p.lineTo(stroke[i].toPoint());
    }
    return p.surface();
}
} // namespace

// Lets lists of Writing travel through the QTest data columns. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Writing)

class DrawStrokeCheckTest : public QObject
{
    Q_OBJECT
private slots:
    void gradedAtEachReveal_data();
    void gradedAtEachReveal();
    void offIsTheTestAsBefore();
    void stopShowsNoCount();
    void eachTestCountsAfresh();
};

void DrawStrokeCheckTest::gradedAtEachReveal_data()
{
    QTest::addColumn<QString>("mode"); // timer, manual, audio only
    QTest::addColumn<bool>("katakana");
    QTest::addColumn<QList<Writing>>("writings");
    QTest::addColumn<QString>("corners");
    QTest::addColumn<QString>("count");
    // A slot left empty is marked with a cross just as a wrong drawing is, hence one tick in three
    // for these rows.
    const QList<Writing> oneRight{Writing::Right, Writing::Wrong, Writing::Nothing};
    QTest::newRow("timer") << "timer" << false << oneRight << "tick cross cross"
                           << "1 of 3 written right";
    QTest::newRow("manual") << "manual" << false << oneRight << "tick cross cross"
                            << "1 of 3 written right";
    QTest::newRow("audio only") << "audio only" << false << oneRight << "tick cross cross"
                                << "1 of 3 written right";
    // A kana of the right shape with one stroke drawn backwards gets a cross and is not counted,
    // which leaves 2 of 3.
    QTest::newRow("katakana, reversed stroke")
        << "timer" << true << QList<Writing>{Writing::Right, Writing::Reversed, Writing::Right}
        << "tick cross tick"
        << "2 of 3 written right";
}

void DrawStrokeCheckTest::gradedAtEachReveal()
{
    QFETCH(QString, mode);
    QFETCH(bool, katakana);
    QFETCH(QList<Writing>, writings);
    QFETCH(QString, corners);
    QFETCH(QString, count);
    DrawFixture f;
    f.open();
    QVERIFY(f.host.state().checkStrokes);
    if (katakana)
        f.form().Katakana1Click();
    f.tick("CheckAudio", mode == "audio only");
    f.setSlider("SliderKana", 3);
    f.setSlider("SliderSpeed", 1);
    f.tick("CheckTimer", mode != "manual");
    f.click("SPStart");
    const double started = f.scheduler.nowMs();
    QCOMPARE(f.shown("Label1"), mode != "audio only");

    QStringList seenCorners;
    for (int slot = 1; slot <= 3; ++slot) {
        const Writing writing = writings[slot - 1];
        write(f, kanaStrokes(katakana ? Syllabary::Katakana : Syllabary::Hiragana,
                             f.form().testKana(slot), writing));
        QCOMPARE(look(f).corner, QString()); // nothing graded before the reveal
        if (mode == "manual") {
            f.click("SBShow");
        } else {
            // Stops a tenth of a millisecond short, where no answer may show yet (pack is -1),
            // then takes the last step. This pins the reveal at speed 1 to 1200 ms.
            f.scheduler.runFor(1199.9);
            QCOMPARE(f.answer().pack, -1);
            f.scheduler.runFor(0.1);
        }
        QVERIFY(f.answer().pack != -1);
        const Seen seen = look(f);
        seenCorners << seen.corner;
        // The corner alone does not show which strokes were recoloured, so the colours are checked
        // by the way of writing. In Reversed the amber of the turned stroke stands beside the
        // green of the others.
        switch (writing) {
        case Writing::Right:
            QVERIFY(seen.green > 100);
            QCOMPARE(seen.red + seen.amber, 0);
            break;
        case Writing::Reversed:
            QVERIFY(seen.amber > 40);
            QVERIFY(seen.green > 40);
            break;
        case Writing::Wrong:
            QVERIFY(seen.red > 40);
            QCOMPARE(seen.green, 0);
            break;
        case Writing::Nothing:
            break;
        }
        // The form's count must keep step after each slot, not just at the end: right, reversed,
        // right gives 1, 1, 2.
        QCOMPARE(f.form().writtenRight(), seenCorners.count("tick"));
        f.scheduler.runFor(mode == "manual" ? TFormDraw::kRevealPauseMs : TFormDraw::kAnswerTimeMs);
        if (slot < 3)
            QVERIFY(f.padIsBlank()); // the marks go with the drawing
    }
    QCOMPARE(seenCorners.join(' '), corners);
    QVERIFY(f.shown("Panel3"));
    // Three slots of 1200 ms to draw and 2300 ms of answer make 10500 ms. By hand the reveal waits
    // for a click, so no total is checked.
    if (mode != "manual")
        QCOMPARE(f.scheduler.nowMs() - started, 10500.0);
    QCOMPARE(f.widget<QLabel>("Panel3")->text(), "ALL DONE");
    QVERIFY(f.shown("Panel3Count"));
    QCOMPARE(f.widget<QLabel>("Panel3Count")->text(), count);
}

// Unticked in the study window: no colours, no corner mark, the banner as it
// was; the drawing is graded all the same, for the progress record.
void DrawStrokeCheckTest::offIsTheTestAsBefore()
{
    DrawFixture f;
    // Set before the window opens, so that the whole test runs with the check off.
    f.host.mutableState().checkStrokes = false;
    f.open();
    f.setSlider("SliderKana", 2);
    f.setSlider("SliderSpeed", 1);
    f.click("SPStart");
    const QList<Polyline> strokes =
        kanaStrokes(Syllabary::Hiragana, f.form().testKana(1), Writing::Right);
    write(f, strokes);
    f.scheduler.runFor(1200);
    QVERIFY(f.answer().pack != -1);
    QVERIFY(look(f).blackAndWhite);
    QCOMPARE(f.pad()->surface(), plainPad(strokes));
    QVERIFY(f.pad()->marks().isEmpty());
    // Tested for a value first, as the next line looks inside it.
    QVERIFY(f.form().lastDrawingCheck());
    QVERIFY(f.form().lastDrawingCheck()->verdict != Verdict::Fail);
    // The rest of the first answer's 2300 ms, then 1200 ms to the second reveal. The 2300 ms
    // further down finish the test.
    f.scheduler.runFor(2300 + 1200);
    QVERIFY(look(f).blackAndWhite);
    f.scheduler.runFor(2300);
    QVERIFY(f.shown("Panel3"));
    QVERIFY(!f.shown("Panel3Count"));
    QCOMPARE(f.form().writtenRight(), 1); // the second kana was left unwritten
    QCOMPARE(f.form().lastDrawingCheck()->verdict, Verdict::Fail);
    // "ALL DONE" in the middle of the banner, alone.
    QCOMPARE(f.widget<QLabel>("Panel3")->alignment(), Qt::AlignCenter);
    QCOMPARE(f.widget<QLabel>("Panel3")->margin(), 0);
    QCOMPARE(f.widget<QLabel>("Panel3")->text(), "ALL DONE");
}

void DrawStrokeCheckTest::stopShowsNoCount()
{
    DrawFixture f;
    f.open();
    f.setSlider("SliderKana", 2);
    f.setSlider("SliderSpeed", 1);
    f.click("SPStart");
    write(f, kanaStrokes(Syllabary::Hiragana, f.form().testKana(1), Writing::Right));
    f.scheduler.runFor(1200);
    QCOMPARE(look(f).corner, "tick");
    f.click("SPStop");
    QVERIFY(!f.shown("Panel3"));
    // Stop leaves the drawing as it is, marks included.
    QCOMPARE(look(f).corner, "tick");
    // A minute of virtual time gives a timer left over from the stopped test the chance to bring
    // up the banner.
    f.scheduler.runFor(60000);
    QVERIFY(!f.shown("Panel3"));
    QCOMPARE(f.form().writtenRight(), 1);
}

void DrawStrokeCheckTest::eachTestCountsAfresh()
{
    DrawFixture f;
    f.open();
    f.setSlider("SliderKana", 1);
    f.setSlider("SliderSpeed", 1);
    // Three tests in the same window. A count carried over would show as 1 in the second round and
    // 2 in the third.
    for (const auto &[writing, count] : {std::pair{Writing::Right, "1 of 1 written right"},
                                         {Writing::Wrong, "0 of 1 written right"},
                                         {Writing::Right, "1 of 1 written right"}}) {
        f.click("SPStart");
        write(f, kanaStrokes(Syllabary::Hiragana, f.form().testKana(1), writing));
        f.scheduler.runFor(1200 + 2300);
        QVERIFY(f.shown("Panel3"));
        QCOMPARE(f.widget<QLabel>("Panel3Count")->text(), QString::fromUtf8(count));
    }
}

// Supplies a main() with a QApplication, which the widgets need. The moc include comes after it
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(DrawStrokeCheckTest)
#include "draw_strokecheck_test.moc"
