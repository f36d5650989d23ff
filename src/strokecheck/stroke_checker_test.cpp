// The checker as the drawing test and the pad use it: whole kana graded
// against both fonts, the pad's frame, leniency, and the stroke-by-stroke
// form with its notes and ghost.
#include "strokecheck/stroke_checker.h"
#include "strokecheck/testing/drawing_text.h"

#include <QTest>

namespace {
// エ in round numbers on the 100 × 100 box: the stem starts on the top bar (y = 30) and ends on the
// foot (y = 78). Points are separated by spaces and strokes by bars. The three parts are kept
// apart so that rows can reorder, replace or leave out a stroke.
const QString kTop = QStringLiteral("20,30 50,30 80,30");
const QString kStem = QStringLiteral("48,30 48,54 48,78");
const QString kFoot = QStringLiteral("14,78 50,78 84,78");
// Built from the strings above, so it must stay below them: constants in one file are initialised
// from top to bottom.
const QString kE = kTop + " | " + kStem + " | " + kFoot;

// あ and ア as Noto and Klee draw them.
const QString kANoto = QStringLiteral(
    "18.5,28 41,28.5 60,27.5 75.5,25 | 43,15.5 42,28.5 40,45.5 40,61 42.5,74 44.5,82.5 | 66.5,35.5 "
    "65,41 62.5,45 61,50 54.5,62 47,70.5 42.5,75 32,80 25,81 20,78.5 18.5,73.5 20,64.5 25,57.5 "
    "34,49.5 40,46.5 53,43.5 62.5,43.5 71,45.5 79,52 82,62 79,73.5 74.5,78.5 68,82.5 60,85.5 "
    "54.5,86.5");
const QString kAKatakanaKlee = QStringLiteral(
    "16,27.5 20,29.5 45,26.5 64,24 70,24 73,24.5 68,30.5 55,41 50,43.5 | 44,38 46,42 45,47 "
    "42,55.5 34.5,69 27,79 18,88.5");
// Two strokes, like ぬ, so that a drawing of the wrong kana cannot be told by its count.
const QString kMENoto = QStringLiteral(
    "24.5,22 26.5,28 29,37.5 31.5,43 35,51 38,58 41,63 44.5,68 48,73 | 60.5,16.5 59,25 57.5,32 "
    "55,40 50.5,51 45.5,61 40,68.5 34.5,75 28,78.5 22,78 18,74 16,66 17.5,57.5 22.5,47.5 30.5,41 "
    "37.5,35.5 46,33 55,32 65.5,33.5 73,37.5 77.5,43 81,50 82,59.5 80.5,66.5 77.5,73 72,78.5 "
    "63.5,83 56,85 51.5,85.5");
// Five lines for four strokes: the last two are the ticks of the voicing mark.
const QString kGaNoto = QStringLiteral(
    "11.5,39 24,38 36,36.5 50.5,36.5 56.5,38.5 60,44 60.5,53.5 58.5,69.5 56,78 54,81 49.5,84 "
    "42.5,84 35.5,82.5 | 39,15.5 38,19.5 36,36.5 33.5,45 31.5,52 27.5,63 23.5,73 18,83.5 16,86 | "
    "70,28.5 72.5,31.5 79.5,43.5 85.5,58.5 | 72.5,15 75.5,20.5 78.5,26 | 82,11.5 85.5,17 89,22");

// The drawing moved and scaled into a pad: x' = x * scale + dx.
QString inPad(const QString &drawing, double scale, double dx, double dy)
{
    // Goes from text to points and back to text, because the data rows carry drawings as strings.
    QStringList strokes;
    for (const Polyline &stroke : drawingFromText(drawing)) {
        QStringList points;
        for (const QPointF &p : stroke)
            points << QStringLiteral("%1,%2").arg(p.x() * scale + dx).arg(p.y() * scale + dy);
        strokes << points.join(' ');
    }
    return strokes.join(QStringLiteral(" | "));
}

// The reference points into the built-in templates, not into the temporary list, so it stays valid
// after the loop. A missing font ends the whole run through qFatal instead of failing one row.
const KanaModel &model(const QString &key, const QString &font)
{
    for (const KanaModel *m :
         StrokeTemplates::builtIn().models(syllabaryOfKey(key), romajiOfKey(key))) {
        if (m->font() == font)
            return *m;
    }
    qFatal("no model for %s in %s", qPrintable(key), qPrintable(font));
}

// A font's strokes as a learner writes them: `scale` of the box, moved by
// `at`, stroke `hook` (0-based; −1 for none) ending in a hook of a fifth of
// its length (12 units at most: a hand hooks a long stroke no further)
// towards the next stroke's start.
QList<Polyline> written(const QString &key, const QString &font, double scale, QPointF at,
                        int hook = -1)
{
    // A copy, so that adding a hook leaves the shared templates alone.
    QList<ModelStroke> strokes = model(key, font).strokes();
    if (hook >= 0) {
        // Only the stroke's first part is hooked. The hook aims at the next stroke, so `hook` must
        // not be the last index.
        Polyline &line = strokes[hook].parts.front();
        double length = 0;
        for (qsizetype i = 1; i < line.size(); ++i)
            length += QLineF(line[i - 1], line[i]).length();
        QLineF towards(line.back(), strokes[hook + 1].parts.front().front());
        // setLength keeps the start and the direction and moves the far end. A stroke 40 long gets
        // a hook of 8; one of 80 would get 16 and is held to 12. These are the model's units, so
        // at scale 1.2 the longest hook is 14.4 pixels.
        towards.setLength(std::min(length / 5, 12.0));
        line << towards.p2();
    }
    QList<Polyline> out;
    for (const ModelStroke &stroke : strokes) {
        // Parts become separate drawn lines, as a hand lifts between the two ticks of a voicing
        // mark. The result can therefore be longer than the list of strokes.
        for (const Polyline &part : stroke.parts) {
            Polyline line;
            for (const QPointF &p : part)
                line << at + p * scale;
            out << line;
        }
    }
    return out;
}
} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once for each row.
class StrokeCheckerTest : public QObject
{
    Q_OBJECT
private slots:
    void verdicts_data();
    void verdicts();
    void unknownKana();
    void leniency_data();
    void leniency();
    void strokeByStroke_data();
    void strokeByStroke();
    void smallOrHooked_data();
    void smallOrHooked();
    void ghostIsTheDueStrokeInThePadsFrame();
    void reversedStrokeArrowPointsTheRightWay();
    void emptyPad();
};

void StrokeCheckerTest::verdicts_data()
{
    QTest::addColumn<QString>("kana");
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("text");
    // The same square as the model's box, so the box frame is the identity and only the fit can
    // move or scale the strokes.
    const QRectF square(0, 0, 100, 100);
    QTest::newRow("あ as Noto draws it") << "h:A" << kANoto << square << "pass"
                                         << "あ written right";
    QTest::newRow("ア as Klee draws it") << "k:A" << kAKatakanaKlee << square << "pass"
                                         << "ア written right";
    QTest::newRow("エ by hand") << "k:E" << kE << square << "pass"
                                << "エ written right";
    // The practice pad is 180 by 150: the kana is judged in its middle square.
    QTest::newRow("あ on a 180 by 150 pad")
        << "h:A" << inPad(kANoto, 1.5, 15, 0) << QRectF(0, 0, 180, 150) << "pass"
        << "あ written right";
    // The box frame scales by 1/4, which leaves the kana at 0.7 of its size and shifted by (20,
    // 10) in the model's units. The fit has to make up for the rest.
    QTest::newRow("あ small and off-centre on a 400 pad")
        << "h:A" << inPad(kANoto, 2.8, 80, 40) << QRectF(0, 0, 400, 400) << "pass"
        << "あ written right";
    // Five drawn lines must pass as four strokes.
    QTest::newRow("が with its ticks") << "h:GA" << kGaNoto << square << "pass"
                                       << "が written right";
    // The stroke counts agree, so the verdict must come from the shape of the second stroke.
    QTest::newRow("め is not ぬ") << "h:NU" << kMENoto << square << "fail"
                                  << "Stroke 2: not the right shape — follow the grey stroke";
    QTest::newRow("あ for お") << "h:O" << kANoto << square << "fail"
                               << "Stroke 2: not the right shape — follow the grey stroke";
    // The surplus line is short and lies between the bars; the three good strokes before it must
    // not save the drawing.
    QTest::newRow("one stroke too many") << "k:E" << kE + " | 70,50 85,60" << square << "fail"
                                         << "One stroke too many — エ has 3";
    QTest::newRow("a stroke left out") << "k:E" << kTop + " | " + kStem << square << "fail"
                                       << "Stroke 3 is missing";
    // An empty drawing of a known kana is a failure with its own text, unlike an unknown kana,
    // which gets no judgement.
    QTest::newRow("nothing drawn") << "k:E" << QString() << square << "fail"
                                   << "Nothing written";
}

void StrokeCheckerTest::verdicts()
{
    QFETCH(QString, kana);
    QFETCH(QString, drawing);
    QFETCH(QRectF, box);
    QFETCH(QString, verdict);
    QFETCH(QString, text);
    const StrokeChecker checker;
    // An empty string is turned into an empty list here, so the row does not depend on how the
    // parser treats empty text.
    const QList<Polyline> strokes =
        drawing.isEmpty() ? QList<Polyline>{} : drawingFromText(drawing);
    const DrawingCheck check =
        checker.checkDrawing(strokes, box, syllabaryOfKey(kana), romajiOfKey(kana));
    QVERIFY(check.known);
    // Judgements follow the model's strokes, not the drawn lines: エ with a line too many still
    // reports 3.
    QCOMPARE(check.strokeCount(), checker.strokeCount(syllabaryOfKey(kana), romajiOfKey(kana)));
    // The drawn side has an entry for each line instead: 4 for that same エ, and 5 for が.
    QCOMPARE(check.drawn.size(), strokes.size());
    QCOMPARE(verdictName(check.verdict), verdict);
    QCOMPARE(check.text, text);
}

// Without models both checks must return before they reach for a best model. The drawing itself is
// a good エ, so only the missing kana can explain the empty answers.
void StrokeCheckerTest::unknownKana()
{
    const StrokeChecker checker;
    QVERIFY(!checker.knows(Syllabary::Hiragana, QStringLiteral("XX")));
    QCOMPARE(checker.strokeCount(Syllabary::Hiragana, QStringLiteral("XX")), 0);
    const DrawingCheck check = checker.checkDrawing(drawingFromText(kE), QRectF(0, 0, 100, 100),
                                                    Syllabary::Hiragana, QStringLiteral("XX"));
    QVERIFY(!check.known);
    QVERIFY(check.strokes.isEmpty());
    QCOMPARE(checker
                 .checkLastStroke(drawingFromText(kE), QRectF(0, 0, 100, 100), Syllabary::Hiragana,
                                  QStringLiteral("XX"))
                 .text,
             QString());
}

void StrokeCheckerTest::leniency_data()
{
    // In the model's units, as the box is 100 wide: a shift of 12 puts the stem at x = 60 instead
    // of 48.
    QTest::addColumn<int>("shift"); // of エ's stem to the right
    QTest::addColumn<QString>("lenient");
    QTest::addColumn<QString>("normal");
    QTest::addColumn<QString>("strict");
    QTest::newRow("in place") << 0 << "pass"
                              << "pass"
                              << "pass";
    // The row that tells the three levels apart: the same fault is within the allowance, in the
    // band for notes, or beyond both.
    QTest::newRow("12 off") << 12 << "pass"
                            << "pass-with-notes"
                            << "fail";
    // Leniency widens the allowances but does not remove them: a stem this far out fails at every
    // level.
    QTest::newRow("20 off") << 20 << "fail"
                            << "fail"
                            << "fail";
}

void StrokeCheckerTest::leniency()
{
    QFETCH(int, shift);
    QFETCH(QString, lenient);
    QFETCH(QString, normal);
    QFETCH(QString, strict);
    const QString x = QString::number(48 + shift);
    // All three points move by the same amount, so the stem keeps its length, direction and shape
    // and only its place is at fault.
    const QList<Polyline> strokes =
        drawingFromText(kTop + " | " + x + ",30 " + x + ",54 " + x + ",78 | " + kFoot);
    StrokeChecker checker;
    // Checked before the loop, which changes the level on this same checker.
    QCOMPARE(checker.leniency(), Leniency::Normal);
    const QStringList expected{lenient, normal, strict};
    // In the order of `expected`, since both are read with the same index.
    const Leniency levels[] = {Leniency::Lenient, Leniency::Normal, Leniency::Strict};
    for (int i = 0; i < 3; ++i) {
        checker.setLeniency(levels[i]);
        const DrawingCheck check = checker.checkDrawing(strokes, QRectF(0, 0, 100, 100),
                                                        Syllabary::Katakana, QStringLiteral("E"));
        QCOMPARE(verdictName(check.verdict), expected[i]);
    }
}

void StrokeCheckerTest::strokeByStroke_data()
{
    QTest::addColumn<QString>("kana");
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<QString>("texts"); // after each stroke, separated by " / "
    // One mark for each drawn line, separated by spaces; `done` is laid out the same way with 0
    // and 1.
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("done");
    const QRectF square(0, 0, 100, 100);
    QTest::newRow("エ right")
        << "k:E" << kE << square
        << "Stroke 1 of 3 — right / Stroke 2 of 3 — right / Done — エ written "
           "right"
        << "right right right"
        << "0 0 1";
    // A reversed stem still covers its stroke, so the foot is not out of order and the kana is
    // done; the closing text alone counts the fault.
    QTest::newRow("エ stem from the bottom")
        << "k:E" << kTop + " | 48,78 48,54 48,30 | " + kFoot << square
        << "Stroke 1 of 3 — right / Stroke 2: start at the top / Done — エ: 2 of 3 strokes right"
        << "right reversed right"
        << "0 0 1";
    // The foot covers stroke 3 early. The stem is then what is due, so it is marked right as it
    // comes, though the closing text counts only one of three strokes right.
    QTest::newRow("エ foot before stem")
        << "k:E" << kTop + " | " + kFoot + " | " + kStem << square
        << "Stroke 1 of 3 — right / That was stroke 3; stroke 2 comes first / Done — エ: 1 of 3 "
           "strokes right"
        << "right out-of-order right"
        << "0 0 1";
    // The zigzag is about 108 units long against 48 for the stem, hence "too long". It must not
    // use up stroke 2: the next line is judged as stroke 2 again, and the closing text mentions
    // the surplus.
    QTest::newRow("エ stem redrawn after a wrong one")
        << "k:E" << kTop + " | 48,30 60,40 36,50 60,60 36,70 48,78 | " + kStem + " | " + kFoot
        << square
        << "Stroke 1 of 3 — right / Stroke 2: too long / Stroke 2 of 3 — right / Done — エ, with a "
           "stroke too many"
        << "right wrong-shape right right"
        << "0 0 0 1";
    // Once complete, the kana stays done; a further line has no due stroke to be a bad try at, so
    // it is extra.
    QTest::newRow("エ and one more")
        << "k:E" << kE + " | 70,50 85,60" << square
        << "Stroke 1 of 3 — right / Stroke 2 of 3 — right / Done — エ written right / One stroke "
           "too many — エ has 3"
        << "right right right extra"
        << "0 0 1 1";
    QTest::newRow("ア right") << "k:A" << kAKatakanaKlee << square
                              << "Stroke 1 of 2 — right / Done — ア written right"
                              << "right right"
                              << "0 1";
    // Done means that all strokes are covered, not that they are right: it is 1 here with the last
    // one reversed.
    QTest::newRow("ア second stroke reversed")
        << "k:A"
        << "16,27.5 20,29.5 45,26.5 64,24 70,24 73,24.5 68,30.5 55,41 50,43.5 | 18,88.5 27,79 "
           "34.5,69 42,55.5 45,47 46,42 44,38"
        << square << "Stroke 1 of 2 — right / Stroke 2: start at the top"
        << "right reversed"
        << "0 1";
    // Five lines give five texts for four strokes. The first tick is right but leaves its stroke
    // half written, so done waits for the second.
    QTest::newRow("が tick by tick")
        << "h:GA" << kGaNoto << square
        << "Stroke 1 of 4 — right / Stroke 2 of 4 — right / Stroke 3 of 4 — right / Stroke 4 of 4 "
           "— now the second tick / Done — が written right"
        << "right right right right right"
        << "0 0 0 0 1";
    // Unlike the exact fit in the verdicts table, this leaves the kana at 1.4 / 1.5, about 0.93 of
    // the box, still centred.
    QTest::newRow("あ on a 180 by 150 pad")
        << "h:A" << inPad(kANoto, 1.4, 20, 5) << QRectF(0, 0, 180, 150)
        << "Stroke 1 of 3 — right / Stroke 2 of 3 — right / Done — あ written right"
        << "right right right"
        << "0 0 1";
}

void StrokeCheckerTest::strokeByStroke()
{
    QFETCH(QString, kana);
    QFETCH(QString, drawing);
    QFETCH(QRectF, box);
    QFETCH(QString, texts);
    QFETCH(QString, marks);
    QFETCH(QString, done);
    const StrokeChecker checker;
    const QList<Polyline> strokes = drawingFromText(drawing);
    QStringList gotTexts;
    QStringList gotMarks;
    QStringList gotDone;
    // The pad's use replayed: after each line the whole list so far is passed again, since the
    // checker keeps no strokes between calls.
    for (int k = 1; k <= strokes.size(); ++k) {
        const StrokeCheck check = checker.checkLastStroke(strokes.mid(0, k), box,
                                                          syllabaryOfKey(kana), romajiOfKey(kana));
        gotTexts << check.text;
        gotMarks << markName(check.mark);
        gotDone << (check.done ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // Joined so that a failure shows the full sequence, not just the first stroke that differs.
    QCOMPARE(gotTexts.join(QStringLiteral(" / ")), texts);
    QCOMPARE(gotMarks.join(' '), marks);
    QCOMPARE(gotDone.join(' '), done);
}

void StrokeCheckerTest::smallOrHooked_data()
{
    // On the study window's 180 × 150 pad, whose square is 150 units wide:
    // scale 0.6 of it is 0.9 pixels to a unit of the stroke data.
    QTest::addColumn<QString>("kana");
    QTest::addColumn<QString>("font");
    // Pixels to a model unit. The row names give the share of the pad's 150-pixel square instead:
    // 1.05 / 1.5 = 0.7.
    QTest::addColumn<double>("scale");
    // Where the model's (0, 0) lands on the pad, in pixels.
    QTest::addColumn<QPointF>("at");
    // 0-based, while the row names count from 1: "hooked 3" is index 2.
    QTest::addColumn<int>("hook");
    QTest::newRow("ふ 0.7 lower right") << "h:FU"
                                        << "klee" << 1.05 << QPointF(72, 45) << -1;
    // The model's box covers x from 0 to 75, but the centred square begins at x = 15, so its left
    // edge lies outside the square.
    QTest::newRow("ふ 0.5 top left") << "h:FU"
                                     << "noto" << 0.75 << QPointF(0, 0) << -1;
    // At 0.68 pixels to a unit the model's box spans 105 to 173 across and 80 to 148 down, close
    // to the pad's lower right corner.
    QTest::newRow("あ 0.45 lower right") << "h:A"
                                         << "noto" << 0.68 << QPointF(105, 80) << -1;
    QTest::newRow("か 0.5 top right") << "h:KA"
                                      << "klee" << 0.75 << QPointF(100, 2) << -1;
    QTest::newRow("ぺ 0.4 lower left") << "h:PE"
                                       << "klee" << 0.6 << QPointF(2, 85) << -1;
    QTest::newRow("ピ 0.4 middle") << "k:PI"
                                   << "noto" << 0.6 << QPointF(60, 45) << -1;
    // The hooked rows share one placing: 0.8 of the square, from x = 30 to 150 and y = 10 to 130.
    // That keeps size and place mild, so a failure points to the hook.
    QTest::newRow("う hooked 1") << "h:U"
                                 << "klee" << 1.2 << QPointF(30, 10) << 0;
    QTest::newRow("え hooked 1") << "h:E"
                                 << "noto" << 1.2 << QPointF(30, 10) << 0;
    QTest::newRow("た hooked 3") << "h:TA"
                                 << "klee" << 1.2 << QPointF(30, 10) << 2;
    QTest::newRow("に hooked 2") << "h:NI"
                                 << "noto" << 1.2 << QPointF(30, 10) << 1;
    QTest::newRow("ざ hooked 2") << "h:ZA"
                                 << "klee" << 1.2 << QPointF(30, 10) << 1;
    QTest::newRow("だ hooked 3") << "h:DA"
                                 << "noto" << 1.2 << QPointF(30, 10) << 2;
    QTest::newRow("あ hooked 2") << "h:A"
                                 << "klee" << 1.2 << QPointF(30, 10) << 1;
    QTest::newRow("お hooked 2") << "h:O"
                                 << "noto" << 1.2 << QPointF(30, 10) << 1;
    QTest::newRow("か hooked 1") << "h:KA"
                                 << "noto" << 1.2 << QPointF(30, 10) << 0;
    QTest::newRow("き hooked 1") << "h:KI"
                                 << "klee" << 1.2 << QPointF(30, 10) << 0;
    QTest::newRow("が hooked 1") << "h:GA"
                                 << "klee" << 1.2 << QPointF(30, 10) << 0;
    // The stroke after the hooked one is the voicing mark here, so the hook runs towards its first
    // tick.
    QTest::newRow("ぐ hooked 1") << "h:GU"
                                 << "noto" << 1.2 << QPointF(30, 10) << 0;
    QTest::newRow("ヲ hooked 2") << "k:WO"
                                 << "noto" << 1.2 << QPointF(30, 10) << 1;
    // Both difficulties at once: under half the size, and a hook that shrinks along with the
    // stroke.
    QTest::newRow("た small, hooked 3") << "h:TA"
                                        << "noto" << 0.7 << QPointF(90, 70) << 2;
}

// Written small anywhere on the pad, or with the hooks of handwriting: the
// kana passes, and on the pad every stroke is right as it comes.
void StrokeCheckerTest::smallOrHooked()
{
    QFETCH(QString, kana);
    QFETCH(QString, font);
    QFETCH(double, scale);
    QFETCH(QPointF, at);
    QFETCH(int, hook);
    const StrokeChecker checker;
    const QRectF pad(0, 0, 180, 150);
    const QList<Polyline> strokes = written(kana, font, scale, at, hook);
    const DrawingCheck whole =
        checker.checkDrawing(strokes, pad, syllabaryOfKey(kana), romajiOfKey(kana));
    // A pass with notes is accepted, as a hook or a small size may earn a remark.
    QVERIFY2(whole.verdict != Verdict::Fail, qPrintable(whole.text));
    QStringList notes;
    bool allRight = true;
    for (int k = 1; k <= strokes.size(); ++k) {
        const StrokeCheck check = checker.checkLastStroke(strokes.mid(0, k), pad,
                                                          syllabaryOfKey(kana), romajiOfKey(kana));
        notes << check.text;
        // Collected instead of checked at once, so that the message below can show the texts of
        // all the strokes.
        allRight = allRight && isRight(check.mark);
    }
    QVERIFY2(allRight, qPrintable(notes.join(QStringLiteral(" / "))));
}

void StrokeCheckerTest::ghostIsTheDueStrokeInThePadsFrame()
{
    // エ written twice the size of the box's units, 100 pixels in: the model's
    // stem (48,29 → 48,75 in Noto) lands at about (196, 158) → (196, 250).
    const StrokeChecker checker;
    // The zigzag fails as a stem, so stroke 2 stays due and its ghost is what the pad would show.
    const QList<Polyline> strokes =
        drawingFromText(inPad(kTop + " | 48,30 60,40 36,50 60,60 36,70 48,78", 2, 100, 100));
    const StrokeCheck check = checker.checkLastStroke(strokes, QRectF(100, 100, 200, 200),
                                                      Syllabary::Katakana, QStringLiteral("E"));
    QCOMPARE(check.mark, Mark::WrongShape);
    // Both are 0-based: the line was judged as the second stroke, and that stroke is still the one
    // to write.
    QCOMPARE(check.stroke, 1);
    QCOMPARE(check.due, 1);
    const QList<Polyline> ghost = check.ghost();
    QCOMPARE(ghost.size(), 1);
    // Twelve pixels are six model units at this size: room for the fitted frame and for the
    // difference between the font's stem and the hand-drawn bar it hangs from.
    QVERIFY2(QLineF(ghost.front().front(), QPointF(196, 160)).length() < 12,
             qPrintable(QStringLiteral("ghost starts at %1,%2")
                            .arg(ghost.front().front().x())
                            .arg(ghost.front().front().y())));
    // The far end shows that the ghost was scaled as well as moved; at the box's own size the stem
    // would end near y = 175.
    QVERIFY(ghost.front().back().y() > 230);
    const QLineF arrow = check.ghostArrow();
    // Arrow and ghost map the same first model point through the same frame, so they must agree,
    // not merely lie close.
    QCOMPARE(arrow.p1(), ghost.front().front());
    // The stem is about 46 units long, so the reach is held to 14 units, some 28 pixels here; the
    // limits only ask for a clear, nearly upright arrow.
    QVERIFY(arrow.dy() > 5 && std::abs(arrow.dx()) < 2);
}

void StrokeCheckerTest::reversedStrokeArrowPointsTheRightWay()
{
    const StrokeChecker checker;
    const StrokeCheck check =
        checker.checkLastStroke(drawingFromText(kTop + " | 48,78 48,54 48,30"),
                                QRectF(0, 0, 100, 100), Syllabary::Katakana, QStringLiteral("E"));
    QCOMPARE(check.mark, Mark::Reversed);
    // The arrow is taken from the model, not from the drawn line, so it starts near the top
    // although the learner began at y = 78.
    const QLineF arrow = check.sofar.strokes[check.stroke].arrow;
    QVERIFY(arrow.p1().y() < 40);
    QVERIFY(arrow.dy() > 0); // downwards, as the stem is written
}

// No strokes is a valid state of the pad: the check must skip judging a last stroke and still
// place the model.
void StrokeCheckerTest::emptyPad()
{
    const StrokeChecker checker;
    const StrokeCheck check = checker.checkLastStroke({}, QRectF(0, 0, 180, 150),
                                                      Syllabary::Hiragana, QStringLiteral("A"));
    QCOMPARE(check.due, 0);
    QVERIFY(!check.done);
    QCOMPARE(check.text, QString());
    // Needs the model placed in pad coordinates even though there is nothing drawn to fit it to.
    QCOMPARE(check.ghost().size(), 1); // the first stroke, to show where to begin
}

// Runs on a QCoreApplication, so no display is needed. The moc include below it supplies the
// meta-object code for a Q_OBJECT class defined in a source file; the test does not link without
// it.
QTEST_GUILESS_MAIN(StrokeCheckerTest)
#include "stroke_checker_test.moc"
