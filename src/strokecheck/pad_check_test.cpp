// The stroke check of the study window's pad (PadCheck), on kana written
// from the stroke data: small and anywhere on the pad, with the hooks of
// handwriting, the first stroke placed once the frame is known, and the pad's
// marks and its closing note telling the same.
#include "strokecheck/pad_check.h"

#include <QTest>

namespace {
// The study window's pad.
const QRectF kPad(0, 0, 180, 150);

const KanaModel &model(const QString &key, const QString &font)
{
    const Syllabary syllabary =
        key.startsWith(QLatin1String("k:")) ? Syllabary::Katakana : Syllabary::Hiragana;
    for (const KanaModel *m : StrokeTemplates::builtIn().models(syllabary, key.mid(2))) {
        if (m->font() == font)
            return *m;
    }
    qFatal("no model for %s in %s", qPrintable(key), qPrintable(font));
}

// The model's strokes (a voicing mark as its two ticks) laid on the pad:
// its 100 × 100 box scaled to `scale` of the pad's height, its top left at `at`.
QList<Polyline> onPad(const QList<ModelStroke> &strokes, double scale, QPointF at)
{
    QList<Polyline> out;
    for (const ModelStroke &stroke : strokes) {
        for (const Polyline &part : stroke.parts) {
            Polyline line;
            for (const QPointF &p : part)
                line << at + p * (scale * kPad.height() / 100);
            out << line;
        }
    }
    return out;
}

// Stroke `stroke` carried on in a short hook of `fraction` of its length
// (`longest` units at most), turned `turn` degrees from the way to the next
// stroke's start.
QList<ModelStroke> hooked(QList<ModelStroke> strokes, int stroke, double fraction, double turn,
                          double longest = 12)
{
    Polyline &line = strokes[stroke].parts.front();
    double length = 0;
    for (qsizetype i = 1; i < line.size(); ++i)
        length += QLineF(line[i - 1], line[i]).length();
    QLineF hook(line.back(), strokes[stroke + 1].parts.front().front());
    hook.setAngle(hook.angle() + turn);
    hook.setLength(std::min(length * fraction, longest));
    line << hook.p2();
    return strokes;
}

struct Written
{
    PadCheck pad;
    QStringList notes; // after each stroke
    bool faultOnTheWay = false;
};

Written write(const QList<Polyline> &strokes, const QString &key)
{
    static const StrokeChecker checker;
    Written w;
    const Syllabary syllabary =
        key.startsWith(QLatin1String("k:")) ? Syllabary::Katakana : Syllabary::Hiragana;
    for (int k = 1; k <= strokes.size(); ++k) {
        w.pad.judgeLast(checker, strokes.mid(0, k), kPad, syllabary, key.mid(2));
        w.notes << w.pad.note();
        for (const PadCheck::DrawnMark &mark : w.pad.marks())
            w.faultOnTheWay = w.faultOnTheWay || !isRight(mark.mark);
    }
    return w;
}

QString marksOf(const PadCheck &pad)
{
    QStringList marks;
    for (const PadCheck::DrawnMark &mark : pad.marks())
        marks << markName(mark.mark);
    return marks.join(' ');
}

QPointF centreOf(const QList<Polyline> &lines)
{
    QPointF sum;
    int n = 0;
    for (const Polyline &line : lines) {
        for (const QPointF &p : line) {
            sum += p;
            ++n;
        }
    }
    return n ? sum / n : QPointF();
}
} // namespace

class PadCheckTest : public QObject
{
    Q_OBJECT
private slots:
    void smallAnywhere_data();
    void smallAnywhere();
    void firstStrokeJudgedForPlaceOnceTheFrameIsKnown();
    void firstStrokeOutOfPlaceIsMarkedWhenKnown();
    void hooks_data();
    void hooks();
    void longTailIsNoHook();
    void ghostInTheLearnersFrame();
    void swapsMarksAndCountAgree_data();
    void swapsMarksAndCountAgree();
    void reversedArrowStays();
    void clearStartsAfresh();
};

void PadCheckTest::smallAnywhere_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("font");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("at");
    // Scale 0.4 of the 150 px height is a kana about 50 px high.
    const QPointF topLeft(2, 2);
    const QPointF lowerRight(90, 72);
    const QPointF middle(60, 40);
    QTest::newRow("ふ 0.5 lower right") << "h:FU"
                                        << "klee" << 0.5 << lowerRight;
    QTest::newRow("ふ 0.4 top left") << "h:FU"
                                     << "noto" << 0.4 << topLeft;
    QTest::newRow("あ 0.5 top left") << "h:A"
                                     << "noto" << 0.5 << topLeft;
    QTest::newRow("あ 0.4 lower right") << "h:A"
                                        << "klee" << 0.4 << lowerRight;
    QTest::newRow("い 0.5 middle") << "h:I"
                                   << "klee" << 0.5 << middle;
    QTest::newRow("う 0.4 top left") << "h:U"
                                     << "noto" << 0.4 << topLeft;
    QTest::newRow("え 0.6 lower right") << "h:E"
                                        << "klee" << 0.6 << QPointF(80, 60);
    QTest::newRow("ぺ 0.4 lower right") << "h:PE"
                                        << "klee" << 0.4 << lowerRight;
    QTest::newRow("プ 0.5 top left") << "k:PU"
                                     << "noto" << 0.5 << topLeft;
    QTest::newRow("ヌ 0.4 middle") << "k:NU"
                                   << "klee" << 0.4 << middle;
}

// Written small, anywhere: every stroke is right as it is drawn, and the kana at the end.
void PadCheckTest::smallAnywhere()
{
    QFETCH(QString, key);
    QFETCH(QString, font);
    QFETCH(double, scale);
    QFETCH(QPointF, at);
    const KanaModel &m = model(key, font);
    const Written w = write(onPad(m.strokes(), scale, at), key);
    QVERIFY2(!w.faultOnTheWay, qPrintable(w.notes.join(" / ")));
    QCOMPARE(w.notes.back(), QStringLiteral("Done — %1 written right").arg(m.kana()));
    QVERIFY(w.pad.accepted());
    QCOMPARE(w.pad.tone(), NoteTone::Right);
}

// ふ at 0.7 in the lower right: its first stroke, on its own, lies low on
// the pad, yet it is right in the kana the learner writes.
void PadCheckTest::firstStrokeJudgedForPlaceOnceTheFrameIsKnown()
{
    const Written w = write(onPad(model("h:FU", "klee").strokes(), 0.7, QPointF(70, 42)), "h:FU");
    QCOMPARE(w.notes.join(" / "),
             QStringLiteral("Stroke 1 of 4 — right / Stroke 2 of 4 — right / "
                            "Stroke 3 of 4 — right / Done — ふ written right"));
    QCOMPARE(marksOf(w.pad), QStringLiteral("right right right right"));
}

// エ with its top bar far above the rest: right in its shape when drawn,
// marked when the stem and the foot show where it belongs, and shown there.
void PadCheckTest::firstStrokeOutOfPlaceIsMarkedWhenKnown()
{
    const QList<ModelStroke> inPlace = model("k:E", "noto").strokes();
    QList<ModelStroke> strokes = inPlace;
    for (QPointF &p : strokes[0].parts.front())
        p += QPointF(0, -22);
    const Written w = write(onPad(strokes, 0.6, QPointF(40, 30)), "k:E");
    QCOMPARE(w.notes.front(), QStringLiteral("Stroke 1 of 3 — right"));
    QCOMPARE(marksOf(w.pad), QStringLiteral("wrong-shape right right"));
    QCOMPARE(w.pad.note(), QStringLiteral("Done — エ: 2 of 3 strokes right"));
    QCOMPARE(w.pad.tone(), NoteTone::Failed);
    // Where it belongs, nearer there than where it was drawn (20 px higher).
    const QPointF belongs = centreOf(onPad({inPlace[0]}, 0.6, QPointF(40, 30)));
    const QPointF ghost = centreOf(w.pad.ghost());
    QVERIFY2(QLineF(ghost, belongs).length() < 10,
             qPrintable(QStringLiteral("ghost at %1,%2, belongs at %3,%4, %5 lines")
                            .arg(ghost.x())
                            .arg(ghost.y())
                            .arg(belongs.x())
                            .arg(belongs.y())
                            .arg(w.pad.ghost().size())));
}

void PadCheckTest::hooks_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("stroke"); // 0-based
    QTest::addColumn<double>("fraction");
    QTest::addColumn<double>("turn");
    QTest::newRow("う 1") << "h:U"
                          << "klee" << 0 << 0.18 << 0.0;
    QTest::newRow("う 1 Noto") << "h:U"
                               << "noto" << 0 << 0.15 << 10.0;
    QTest::newRow("え 1") << "h:E"
                          << "klee" << 0 << 0.18 << -10.0;
    QTest::newRow("た 3") << "h:TA"
                          << "klee" << 2 << 0.15 << 0.0;
    QTest::newRow("た 3 Noto") << "h:TA"
                               << "noto" << 2 << 0.12 << 15.0;
    QTest::newRow("に 2") << "h:NI"
                          << "klee" << 1 << 0.15 << 0.0;
    QTest::newRow("に 2 Noto") << "h:NI"
                               << "noto" << 1 << 0.18 << -15.0;
    QTest::newRow("ざ 2") << "h:ZA"
                          << "noto" << 1 << 0.12 << 0.0;
    QTest::newRow("だ 3") << "h:DA"
                          << "klee" << 2 << 0.15 << 0.0;
    QTest::newRow("ニ 1") << "k:NI"
                          << "klee" << 0 << 0.15 << 0.0;
    QTest::newRow("テ 2") << "k:TE"
                          << "noto" << 1 << 0.15 << 0.0;
}

// A short hook towards the next stroke is how a hand ends the stroke: right.
void PadCheckTest::hooks()
{
    QFETCH(QString, key);
    QFETCH(QString, font);
    QFETCH(int, stroke);
    QFETCH(double, fraction);
    QFETCH(double, turn);
    const KanaModel &m = model(key, font);
    const QList<Polyline> drawn =
        onPad(hooked(m.strokes(), stroke, fraction, turn), 0.8, QPointF(30, 15));
    const Written w = write(drawn, key);
    QVERIFY2(!w.faultOnTheWay, qPrintable(w.notes.join(" / ")));
    QVERIFY2(w.pad.accepted(), qPrintable(w.pad.note()));
    static const StrokeChecker checker;
    const DrawingCheck whole = checker.checkDrawing(drawn, kPad, m.syllabary(), m.romaji());
    QVERIFY2(whole.verdict != Verdict::Fail, qPrintable(whole.text));
}

// Half the stroke again, turned the same way, is another stroke, not a hook.
void PadCheckTest::longTailIsNoHook()
{
    const KanaModel &m = model("h:NI", "klee");
    const Written w =
        write(onPad(hooked(m.strokes(), 1, 0.5, 0, 100), 0.8, QPointF(30, 15)), "h:NI");
    QVERIFY(!isRight(w.pad.marks()[1].mark));
    QVERIFY(!w.pad.accepted());
}

// The stroke to follow is drawn in the learner's own size and place: か
// written at half size in the lower right, its second stroke scribbled.
void PadCheckTest::ghostInTheLearnersFrame()
{
    const KanaModel &m = model("h:KA", "noto");
    const double scale = 0.5;
    const QPointF at(85, 70);
    QList<Polyline> drawn = onPad(m.strokes(), scale, at);
    const QList<Polyline> due = onPad({m.strokes()[1]}, scale, at);
    const QPointF dueCentre = centreOf(due);
    drawn[1] = Polyline{dueCentre + QPointF(-15, 0), dueCentre + QPointF(15, 5),
                        dueCentre + QPointF(-15, 10), dueCentre + QPointF(15, 15)};
    const Written w = write(drawn.mid(0, 2), "h:KA");
    QCOMPARE(w.pad.marks()[1].mark, Mark::WrongShape);
    QVERIFY(!w.pad.ghost().isEmpty());
    const QPointF ghost = centreOf(w.pad.ghost());
    QVERIFY2(QLineF(ghost, dueCentre).length() < 8,
             qPrintable(QStringLiteral("ghost at %1,%2, due at %3,%4")
                            .arg(ghost.x())
                            .arg(ghost.y())
                            .arg(dueCentre.x())
                            .arg(dueCentre.y())));
    // As long as the learner's stroke 2 would be, not the model's.
    QRectF ghostBounds;
    for (const QPointF &p : w.pad.ghost().front())
        ghostBounds |= QRectF(p, QSizeF(1e-6, 1e-6));
    QRectF dueBounds;
    for (const QPointF &p : due.front())
        dueBounds |= QRectF(p, QSizeF(1e-6, 1e-6));
    QVERIFY(std::abs(ghostBounds.height() - dueBounds.height()) < 0.2 * dueBounds.height());
}

void PadCheckTest::swapsMarksAndCountAgree_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("first"); // swapped with the next, 0-based
    QTest::newRow("あ 1 and 2") << "h:A"
                                << "noto" << 0;
    QTest::newRow("あ 2 and 3") << "h:A"
                                << "klee" << 1;
    QTest::newRow("か 2 and 3") << "h:KA"
                                << "noto" << 1;
    QTest::newRow("た 3 and 4") << "h:TA"
                                << "klee" << 2;
    QTest::newRow("エ 2 and 3") << "k:E"
                                << "noto" << 1;
    QTest::newRow("ふ 1 and 2") << "h:FU"
                                << "klee" << 0;
}

// Two strokes swapped: the kana is not written right, the note counts the
// strokes right, and the pad shows just as many in green; the note has the
// colour of a kana not written right.
void PadCheckTest::swapsMarksAndCountAgree()
{
    QFETCH(QString, key);
    QFETCH(QString, font);
    QFETCH(int, first);
    QList<ModelStroke> strokes = model(key, font).strokes();
    strokes.swapItemsAt(first, first + 1);
    const Written w = write(onPad(strokes, 0.8, QPointF(30, 15)), key);
    QVERIFY(w.pad.done());
    QVERIFY(!w.pad.accepted());
    QCOMPARE(w.pad.tone(), NoteTone::Failed);
    QSet<int> right;
    for (const PadCheck::DrawnMark &mark : w.pad.marks()) {
        if (isRight(mark.mark))
            right.insert(mark.stroke);
    }
    const QString count = QStringLiteral(": %1 of %2 strokes right")
                              .arg(right.size())
                              .arg(model(key, font).strokes().size());
    QVERIFY2(w.pad.note().endsWith(count), qPrintable(w.pad.note() + " | " + marksOf(w.pad)));
    QVERIFY(right.size() < model(key, font).strokes().size() - 1);
}

// Every stroke keeps its mark: the arrow beside a reversed stroke stays while
// the strokes after it are drawn.
void PadCheckTest::reversedArrowStays()
{
    QList<ModelStroke> strokes = model("h:A", "noto").strokes();
    std::reverse(strokes[1].parts.front().begin(), strokes[1].parts.front().end());
    const QList<Polyline> drawn = onPad(strokes, 0.8, QPointF(30, 15));
    const Written two = write(drawn.mid(0, 2), "h:A");
    QCOMPARE(two.pad.marks()[1].mark, Mark::Reversed);
    const QLineF arrow = two.pad.marks()[1].arrow;
    QVERIFY(!arrow.isNull());
    QVERIFY(arrow.dy() > 0); // stroke 2 of あ is written downwards
    const Written three = write(drawn, "h:A");
    QCOMPARE(three.pad.marks()[1].mark, Mark::Reversed);
    QVERIFY(QLineF(three.pad.marks()[1].arrow.p1(), arrow.p1()).length() < 8);
    QVERIFY(three.pad.marks()[1].arrow.dy() > 0);
    QCOMPARE(three.pad.note(), QStringLiteral("Done — あ: 2 of 3 strokes right"));
    QCOMPARE(three.pad.tone(), NoteTone::Failed);
}

void PadCheckTest::clearStartsAfresh()
{
    Written w = write(onPad(model("h:A", "noto").strokes(), 0.8, QPointF(30, 15)), "h:A");
    QVERIFY(w.pad.done());
    w.pad.clear();
    QVERIFY(w.pad.marks().isEmpty());
    QVERIFY(w.pad.ghost().isEmpty());
    QVERIFY(w.pad.note().isEmpty());
    QCOMPARE(w.pad.tone(), NoteTone::None);
    QVERIFY(!w.pad.done());
}

QTEST_GUILESS_MAIN(PadCheckTest)
#include "pad_check_test.moc"
