// One table per check: each case a small drawing on the 100 × 100 box and
// the mark one of its strokes must get. The drawings follow Noto's kana and
// are checked against Noto's models alone, so that each case tests one check
// (the other font's proportions would give some drawings a second reading).
#include "strokecheck/stroke_checker.h"
#include "strokecheck/testing/drawing_text.h"

#include <QTest>

namespace {
// エ as a learner might write it.
const QString kTop = QStringLiteral("20,30 50,30 80,30");
// The stem hangs from the top bar at y 30 and ends on the foot at y 78, both at x 48. The cases
// that shift, bend or reverse it start from these numbers.
const QString kStem = QStringLiteral("48,30 48,54 48,78");
const QString kFoot = QStringLiteral("14,78 50,78 84,78");

// Puts the strokes in the order they are given, with " | " between them, so the argument order is
// the drawing order: e(kTop, kFoot, kStem) is エ with the foot drawn second. A case changes one
// argument and leaves the other two strokes as they are.
QString e(const QString &top, const QString &stem, const QString &foot)
{
    return top + " | " + stem + " | " + foot;
}

// が as Noto draws it, with the voicing mark given separately.
const QString kKa = QStringLiteral(
    "11.5,39 24,38 36,36.5 50.5,36.5 56.5,38.5 60,44 60.5,53.5 58.5,69.5 56,78 54,81 49.5,84 "
    "42.5,84 35.5,82.5 | 39,15.5 38,19.5 36,36.5 33.5,45 31.5,52 27.5,63 23.5,73 18,83.5 16,86 | "
    "70,28.5 72.5,31.5 79.5,43.5 85.5,58.5");
// The ticks stand apart from kKa so that the cases can swap, merge, reverse, drop or move them.
// kKa holds three strokes, which makes the voicing mark stroke 4.
const QString kTick1 = QStringLiteral("72.5,15 75.5,20.5 78.5,26");
// The second tick lies to the right of the first and a little higher, and both run down to the
// right.
const QString kTick2 = QStringLiteral("82,11.5 85.5,17 89,22");

// は as Noto draws it, for ぱ.
const QString kHa = QStringLiteral(
    "21.5,18 20.5,25 17.5,45 16.5,60 17.5,72 19.5,87.5 20,79 22,73 25.5,66.5 27.5,60.5 | "
    "38.5,37 65,37 83.5,35 | 65.5,18 65.5,30 65,37 65.5,50 66,66 66.5,72 65.5,79.5 62,83.5 56,85 "
    "48.5,84.5 42.5,81.5 39.5,76.5 40.5,71 45,67 52.5,65.5 59,66 66.5,69 72.5,70 79,74.5 84,79");
// A ring round (82.5, 19.5), clockwise from the top.
const QString kRing = QStringLiteral(
    "82.5,12 87.5,13.5 89.5,17 89.5,22 87,25.5 82.5,27 78,25.5 75.5,22 75.5,17 78,13.5 82.5,12");
} // namespace

// Qt Test pairs the slots by name: before position() it calls position_data(), then runs
// position() once for each row. A new check needs both slots, spelled alike but for the suffix.
// The test bodies are all checkCase(), so the cases differ in their rows alone.
class StrokeChecksTest : public QObject
{
    Q_OBJECT
private slots:
    void position_data();
    void position() { checkCase(); }
    void direction_data();
    void direction() { checkCase(); }
    void shape_data();
    void shape() { checkCase(); }
    void length_data();
    void length() { checkCase(); }
    void order_data();
    void order() { checkCase(); }
    void joins_data();
    void joins() { checkCase(); }
    void splits_data();
    void splits() { checkCase(); }
    void dakuten_data();
    void dakuten() { checkCase(); }
    void handakuten_data();
    void handakuten() { checkCase(); }

private:
    // These helpers are not slots, so Qt Test does not run them as tests of their own.
    static void columns();
    // `stroke` counts the strokes of the kana, not the lines drawn: "こ as one line" asks about
    // stroke 2 of a drawing with a single line, and a voicing mark of two ticks is one stroke.
    static void addCase(const char *name, const QString &kana, const QString &drawing, int stroke,
                        const QString &mark, const QString &hint, const QString &verdict);
    void checkCase();
};

// Has to run before the first addCase() of a table, since a row can only be filled once its
// columns exist.
void StrokeChecksTest::columns()
{
    QTest::addColumn<QString>("kana");
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<int>("stroke"); // 1-based
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("hint"); // empty: any
    QTest::addColumn<QString>("verdict");
}

void StrokeChecksTest::addCase(const char *name, const QString &kana, const QString &drawing,
                               int stroke, const QString &mark, const QString &hint,
                               const QString &verdict)
{
    // The values are streamed in the order and with the types set in columns(). A column added
    // there needs its value at the same place here.
    QTest::newRow(name) << kana << drawing << stroke << mark << hint << verdict;
}

// Grades the row's drawing and compares three things: the mark of the one stroke asked about, its
// hint if the row names one, and the verdict on the whole drawing. The other strokes' marks are
// not looked at, though they may show in the verdict.
void StrokeChecksTest::checkCase()
{
    QFETCH(QString, kana);
    QFETCH(QString, drawing);
    QFETCH(int, stroke);
    QFETCH(QString, mark);
    QFETCH(QString, hint);
    QFETCH(QString, verdict);
    // Static, so the stroke data is read once for all rows, and a kana's models, made at its first
    // row, serve the later ones too.
    static const StrokeTemplates noto = StrokeTemplates::builtInFonts({QStringLiteral("noto")});
    const StrokeChecker checker(noto);
    // The key gives both the syllabary and the romaji, as in "k:E" for katakana E. The box has the
    // same 100 × 100 units as the points in the tables.
    const DrawingCheck check = checker.checkDrawing(
        drawingFromText(drawing), QRectF(0, 0, 100, 100), syllabaryOfKey(kana), romajiOfKey(kana));
    QVERIFY(check.known);
    // QVERIFY leaves the function when it fails, so a row with a stroke number out of range ends
    // here and does not index past the list below.
    QVERIFY(stroke >= 1 && stroke <= check.strokeCount());
    const StrokeJudgement &j = check.strokes[stroke - 1];
    QCOMPARE(markName(j.mark), mark);
    // Rows leave the hint empty where only the mark matters, such as "stem zigzag".
    if (!hint.isEmpty())
        QCOMPARE(hintName(j.hint), hint);
    // The verdict covers the whole drawing, so a right stroke can go with a fail: in "エ 1 3 2,
    // first still right" the top bar is right and the other two are not.
    QCOMPARE(verdictName(check.verdict), verdict);
}

// Moves one stroke at a time from its usual place. For the stem, 5 units pass, 12 earn a note and
// 20 fail, so the limits lie somewhere between these values; the rows do not fix them exactly.
void StrokeChecksTest::position_data()
{
    columns();
    addCase("in place", "k:E", e(kTop, kStem, kFoot), 2, "right", "", "pass");
    // 53 − 48 = 5. Two points are enough for a straight stroke; the middle one may be left out.
    addCase("stem 5 to the right", "k:E", e(kTop, "53,30 53,78", kFoot), 2, "right", "", "pass");
    addCase("stem 12 to the right", "k:E", e(kTop, "60,30 60,78", kFoot), 2, "right-with-note",
            "too-far-right", "pass-with-notes");
    // The hint tells which way the stroke is off and the mark how badly, so the hint is the same
    // as at 12 units.
    addCase("stem 20 to the right", "k:E", e(kTop, "68,30 68,78", kFoot), 2, "wrong-shape",
            "too-far-right", "fail");
    // y grows downwards: a bar at y 16 instead of 30 is 14 units higher.
    addCase("top 14 too high", "k:E", e("20,16 80,16", kStem, kFoot), 1, "right-with-note",
            "too-high", "pass-with-notes");
    addCase("top 24 too low", "k:E", e("20,54 80,54", kStem, kFoot), 1, "wrong-shape", "too-low",
            "fail");
    // The frame follows the learner: the same エ smaller and off-centre is right.
    addCase("whole kana small in a corner", "k:E",
            "50,55 65,55 80,55 | 62,55 62,79 | 47,79 64,79 81,79", 2, "right", "", "pass");
}

// The reversed strokes keep their place and course and only run the other way. Each is enough to
// fail the drawing, whatever the other strokes are like.
void StrokeChecksTest::direction_data()
{
    columns();
    addCase("top bar from the right", "k:E", e("80,30 50,30 20,30", kStem, kFoot), 1, "reversed",
            "", "fail");
    addCase("stem from the bottom", "k:E", e(kTop, "48,78 48,54 48,30", kFoot), 2, "reversed", "",
            "fail");
    addCase("foot from the right", "k:E", e(kTop, kStem, "84,78 50,78 14,78"), 3, "reversed", "",
            "fail");
    // The same five points as in the next row, in the opposite order, so the direction alone
    // decides between the two.
    addCase("ノ from the bottom", "k:NO", "20,84 45,68 62,50 70,30 73,21", 1, "reversed", "",
            "fail");
    addCase("ノ as written", "k:NO", "73,21 70,30 62,50 45,68 20,84", 1, "right", "", "pass");
    addCase("し from its end", "h:SHI", "80,69 68,80 51,85 37,83 30,74 30,56 31,17", 1, "reversed",
            "", "fail");
}

// The strokes here begin about where they should and run the right way, so that the course between
// the ends decides.
void StrokeChecksTest::shape_data()
{
    columns();
    // At most 3 units off the straight line, at x 51 against 48.
    addCase("stem gently bent", "k:E", e(kTop, "48,30 50,42 51,54 50,66 48,78", kFoot), 2, "right",
            "", "pass");
    // Swings 12 units to either side, between x 36 and 60, while both ends stay where kStem has
    // them.
    addCase("stem zigzag", "k:E", e(kTop, "48,30 60,40 36,50 60,60 36,70 48,78", kFoot), 2,
            "wrong-shape", "", "fail");
    // ろ and る differ only in the loop at the end.
    addCase("る without its loop", "h:RU",
            "27,23.5 40,23.5 52,23 63,22 66,21.5 61,28 51.5,36 42,44 31,54.5 21,63 17.5,64 21,63 "
            "31,54.5 40,48.5 47,48 53.5,47.5 58.5,47.5 65.5,49 71.5,52.5 75.5,57.5 77,64.5 75,72.5 "
            "71,77.5 62,83 49.5,85 38,85 33.5,84.5",
            1, "wrong-shape", "", "fail");
    addCase("ろ with a loop", "h:RO",
            "27,23 40,22.5 52,22 63,21 66,20.5 61,28 51.5,36 42,43.5 30.5,54 20.5,62 17.5,64.5 "
            "20.5,62 30.5,54 40.5,48.5 47,47.5 53.5,47 60.5,47.5 67,49.5 72,53 75.5,58 77.5,64 "
            "76,73 72,78.5 65.5,83 58,85 49,85.5 40,84 35.5,80 34.5,75.5 36,71.5 40,68 46,67 "
            "52.5,69 56.5,73 59,77.5 59.5,81",
            1, "wrong-shape", "", "fail");
}

// The foot always starts at x 14 and only its right end moves. Its full length is 84 − 14 = 70,
// and the other rows are fractions of that: 56 is 0.8, 42 is 0.6, 24 is about a third, 104 about
// one and a half, and 140 double.
void StrokeChecksTest::length_data()
{
    columns();
    addCase("foot as long as the model", "k:E", e(kTop, kStem, kFoot), 3, "right", "", "pass");
    addCase("foot a fifth short", "k:E", e(kTop, kStem, "14,78 42,78 70,78"), 3, "right", "",
            "pass");
    addCase("foot three fifths", "k:E", e(kTop, kStem, "14,78 35,78 56,78"), 3, "right-with-note",
            "too-short", "pass-with-notes");
    addCase("foot a third", "k:E", e(kTop, kStem, "14,78 26,78 38,78"), 3, "wrong-shape",
            "too-short", "fail");
    // This foot ends at x 118 and the next at 154, outside the 100 × 100 box. Points beyond the
    // box are graded like the others.
    addCase("foot half as long again", "k:E", e(kTop, kStem, "14,78 66,78 118,78"), 3,
            "right-with-note", "too-long", "pass-with-notes");
    addCase("foot twice as long", "k:E", e(kTop, kStem, "14,78 84,78 154,78"), 3, "wrong-shape", "",
            "fail");
}

// A stroke drawn out of turn is marked as such rather than as misplaced, so the checker has to
// match lines to strokes by where they lie before it looks at their order.
void StrokeChecksTest::order_data()
{
    columns();
    // Swapping two strokes marks both of them, as this row and the next show on the same drawing.
    addCase("エ 1 3 2", "k:E", e(kTop, kFoot, kStem), 2, "out-of-order", "", "fail");
    addCase("エ 1 3 2, third", "k:E", e(kTop, kFoot, kStem), 3, "out-of-order", "", "fail");
    addCase("エ 1 3 2, first still right", "k:E", e(kTop, kFoot, kStem), 1, "right", "", "fail");
    // Near-parallel strokes are not taken for one another.
    addCase("ミ in order", "k:MI", "28,22 54,26 75,30 | 25,45 50,50 70,54 | 20,71 51,78 72,84", 2,
            "right", "", "pass");
    addCase("ミ 2 1 3", "k:MI", "25,45 50,50 70,54 | 28,22 54,26 75,30 | 20,71 51,78 72,84", 1,
            "out-of-order", "", "fail");
    addCase("ミ 1 3 2", "k:MI", "28,22 54,26 75,30 | 20,71 51,78 72,84 | 25,45 50,50 70,54", 3,
            "out-of-order", "", "fail");
    // Two level bars differ mainly in height here, y 76 against 30.5, and that must be enough to
    // tell which is which.
    addCase("ニ 2 1", "k:NI", "12,76.5 48,76 84.5,76 | 20,30.5 48,30.5 75.5,30.5", 1,
            "out-of-order", "", "fail");
    addCase("ハ 2 1", "k:HA", "60,24 70.5,47 82.5,82.5 | 37,25 30,51 12.5,82.5", 2, "out-of-order",
            "", "fail");
}

// One line that covers two strokes marks both as joined, except for the pairs that acceptedJoins()
// lists, where both count as right.
void StrokeChecksTest::joins_data()
{
    columns();
    // After the bar the pen goes back from x 80 to 48 along it and then down the stem, without
    // being lifted.
    addCase("エ top and stem as one", "k:E", "20,30 50,30 80,30 48,30 48,78 | " + kFoot, 1,
            "joined", "", "fail");
    addCase("エ top and stem as one, stem", "k:E", "20,30 50,30 80,30 48,30 48,78 | " + kFoot, 2,
            "joined", "", "fail");
    addCase("こ as one line", "h:KO",
            "26.5,26.5 40,27 56.5,27.5 73,26 26,58.5 25.5,62 24.5,67.5 25,73.5 27.5,77.5 34,81.5 "
            "44.5,83.5 64.5,83 76,81 79,80",
            2, "joined", "", "fail");
    // き and さ are commonly written with the lower strokes run together.
    addCase(
        "き lower strokes joined", "h:KI",
        "21.5,27 29.5,28 53.5,28 72,25 75.5,24 | 19.5,46 25.5,46 43,46.5 59.5,45.5 77.5,42.5 "
        "80.5,41 | 51.5,16 53.5,28 59.5,45.5 64.5,53 68,60 71,64 69,65.5 61,64 52.5,62.5 30,61.5 "
        "27.5,63.5 25.5,71 26.5,78 31,82.5 39.5,85 54,85.5 66.5,84.5 69.5,84",
        4, "right", "", "pass");
    // Two lines for three strokes. Stroke 3 is the second half of the joined line, and it is right
    // because SA is listed as joinable from stroke 2.
    addCase("さ lower strokes joined", "h:SA",
            "19.5,32.5 36.5,33.5 57.5,33 71,31 81,28.5 | 53,15.5 54,18 57.5,33 61,38.5 65,47 "
            "69.5,54 74,58.5 72,61 63,59.5 52.5,58 29.5,57 28,59.5 25.5,70 27,77 32,81.5 42,84.5 "
            "55,85 68.5,84 72,83.5",
            3, "right", "", "pass");
}

// A stroke counts as split when its pieces continue one another: those of エ meet at (50, 30),
// those of し are half a unit apart. The stray line of the last row starts at (70, 50), well away
// from the stem, so the stem stays right and the drawing still fails.
void StrokeChecksTest::splits_data()
{
    columns();
    addCase("エ top in two goes", "k:E",
            "20,30 35,30 50,30 | 50,30 65,30 80,30 | " + kStem + " | " + kFoot, 1, "split", "",
            "fail");
    addCase("し in two goes", "h:SHI",
            "31,16.5 31,19.5 30,56 30,73.5 | 30,74 33,80.5 37.5,83.5 42.5,85.5 51,85.5 59.5,84 "
            "68.5,80 75,75.5 80,70 81,68",
            1, "split", "", "fail");
    // Pieces far apart are not one line in two goes.
    addCase("エ stem and a stray line", "k:E",
            kTop + " | 48,30 48,54 48,78 | 70,50 85,60 | " + kFoot, 2, "right", "", "fail");
}

// The two ticks are judged together as stroke 4. Their order and a missing pen lift between them
// are treated mildly, but their number, direction and place in the stroke order are not.
void StrokeChecksTest::dakuten_data()
{
    columns();
    addCase("ticks in order", "h:GA", kKa + " | " + kTick1 + " | " + kTick2, 4, "right", "",
            "pass");
    addCase("ticks the other way round", "h:GA", kKa + " | " + kTick2 + " | " + kTick1, 4,
            "right-with-note", "dots-swapped", "pass-with-notes");
    // A blank instead of " | " keeps the points in one stroke, so the line runs straight from the
    // end of the first tick to the start of the second.
    addCase("ticks as one line", "h:GA", kKa + " | " + kTick1 + ' ' + kTick2, 4, "right", "",
            "pass");
    addCase("one tick", "h:GA", kKa + " | " + kTick1, 4, "wrong-shape", "needs-dots", "fail");
    addCase("a ring instead", "h:GA",
            kKa + " | 80,12 84.5,13.5 87,17.5 87,22 84.5,25.5 80,27 75.5,25.5 73,22 73,17.5 "
                  "75.5,13.5 80,12",
            4, "wrong-shape", "needs-dots", "fail");
    // Each tick is turned round by itself; the left one still comes first, so this is not the
    // swapped case.
    addCase("ticks drawn upwards", "h:GA",
            kKa + " | 78.5,26 75.5,20.5 72.5,15 | 89,22 85.5,17 82,11.5", 4, "reversed", "",
            "fail");
    addCase("ticks before the kana", "h:GA", kTick1 + " | " + kTick2 + " | " + kKa, 4,
            "out-of-order", "", "fail");
}

// A ring has no fixed start or direction, so unlike a line it cannot be reversed. What counts is
// that it is a ring and lies near its place.
void StrokeChecksTest::handakuten_data()
{
    columns();
    addCase("ring clockwise", "h:PA", kHa + " | " + kRing, 4, "right", "", "pass");
    addCase("ring anticlockwise", "h:PA",
            kHa + " | 82.5,12 78,13.5 75.5,17 75.5,22 78,25.5 82.5,27 87,25.5 89.5,22 89.5,17 "
                  "87.5,13.5 82.5,12",
            4, "right", "", "pass");
    // Starts at the bottom and runs anticlockwise, so it differs from kRing in both respects.
    addCase("ring from the bottom", "h:PA",
            kHa + " | 82.5,27 87,25.5 89.5,22 89.5,17 87.5,13.5 82.5,12 78,13.5 75.5,17 75.5,22 "
                  "78,25.5 82.5,27",
            4, "right", "", "pass");
    addCase("two ticks instead", "h:PA", kHa + " | 76,16 83,24 | 83,11 90,19", 4, "wrong-shape",
            "needs-ring", "fail");
    // kRing moved down by 5 units: its top is at y 17 instead of 12.
    addCase("ring a little low", "h:PA",
            kHa + " | 82.5,17 87.5,18.5 89.5,22 89.5,27 87,30.5 82.5,32 78,30.5 75.5,27 75.5,22 "
                  "78,18.5 82.5,17",
            4, "right", "", "pass");
    // Nowhere near its place, the ring is not taken for the mark at all.
    addCase("ring far down on the left", "h:PA",
            kHa + " | 10,80 15,81.5 17,85 17,90 14.5,93.5 10,95 5.5,93.5 3,90 3,85 5.5,81.5 10,80",
            4, "missing", "", "fail");
}

// Sets up a QCoreApplication only, so the tests run without a display. The moc output is included
// below because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(StrokeChecksTest)
#include "stroke_checks_test.moc"
