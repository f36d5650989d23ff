// How the pad's stroke check is shown: each drawn stroke in its mark's
// colour for as long as the pad keeps it, the arrow of every reversed stroke,
// the stroke to follow in grey, and a note colour for each verdict.
#include "strokecheck/pad_check.h"
#include "strokecheck/stroke_templates.h"
#include "widgets/stroke_marks.h"

#include <QTest>

namespace {
const QRectF kPad(0, 0, 180, 150);

// あ as Noto writes it, on the study window's pad, with `reversed` strokes
// drawn from their ends and `order` the order they are written in.
QList<Polyline> writtenA(const QList<int> &reversed, const QList<int> &order = {0, 1, 2})
{
    const KanaModel *noto = nullptr;
    for (const KanaModel *m : StrokeTemplates::builtIn().models(Syllabary::Hiragana, "A"))
        noto = m->font() == QLatin1String("noto") ? m : noto;
    QList<Polyline> out;
    for (int s : order) {
        Polyline line;
        for (const QPointF &p : noto->strokes()[s].parts.front())
            line << QPointF(30, 10) + p * 1.2;
        if (reversed.contains(s))
            std::reverse(line.begin(), line.end());
        out << line;
    }
    return out;
}

PadCheck judged(const QList<Polyline> &strokes)
{
    static const StrokeChecker checker;
    PadCheck pad;
    for (int k = 1; k <= strokes.size(); ++k)
        pad.judgeLast(checker, strokes.mid(0, k), kPad, Syllabary::Hiragana, "A");
    return pad;
}

int arrowsOf(const PadMarks &marks, const QColor &colour)
{
    int n = 0;
    for (const PadMarks::Arrow &arrow : marks.arrows)
        n += arrow.colour == colour ? 1 : 0;
    return n;
}
} // namespace

class StrokeMarksTest : public QObject
{
    Q_OBJECT
private slots:
    void padMarks_data();
    void padMarks();
    void noteColoursTellVerdictsApart();
};

void StrokeMarksTest::padMarks_data()
{
    QTest::addColumn<QList<int>>("reversed");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<int>("drawn"); // strokes drawn so far
    QTest::addColumn<QString>("colours");
    QTest::addColumn<int>("reversedArrows");
    QTest::addColumn<bool>("ghost");
    QTest::newRow("all right") << QList<int>{} << QList<int>{0, 1, 2} << 3 << "right right right"
                               << 0 << false;
    QTest::newRow("reversed, then one more")
        << QList<int>{1} << QList<int>{0, 1, 2} << 2 << "right reversed" << 1 << false;
    QTest::newRow("reversed, arrow kept to the end")
        << QList<int>{1} << QList<int>{0, 1, 2} << 3 << "right reversed right" << 1 << false;
    QTest::newRow("two reversed, both arrows")
        << QList<int>{0, 1} << QList<int>{0, 1, 2} << 3 << "reversed reversed right" << 2 << false;
    QTest::newRow("out of turn: the due stroke in grey")
        << QList<int>{} << QList<int>{0, 2} << 2 << "right wrong" << 0 << true;
    QTest::newRow("swapped: both out of order at the end")
        << QList<int>{} << QList<int>{1, 0, 2} << 3 << "wrong wrong right" << 0 << false;
}

void StrokeMarksTest::padMarks()
{
    QFETCH(QList<int>, reversed);
    QFETCH(QList<int>, order);
    QFETCH(int, drawn);
    QFETCH(QString, colours);
    QFETCH(int, reversedArrows);
    QFETCH(bool, ghost);
    const PadCheck pad = judged(writtenA(reversed, order).mid(0, drawn));
    const PadMarks marks = StrokeMarks::forPad(pad);
    const QHash<QString, QColor> named{{"right", StrokeMarks::strokeColour(Mark::Right)},
                                       {"reversed", StrokeMarks::strokeColour(Mark::Reversed)},
                                       {"wrong", StrokeMarks::strokeColour(Mark::WrongShape)}};
    QList<QColor> expected;
    for (const QString &name : colours.split(' '))
        expected << named[name];
    QCOMPARE(marks.strokeColours, expected);
    QCOMPARE(arrowsOf(marks, StrokeMarks::kReversedArrow), reversedArrows);
    QCOMPARE(!marks.ghost.isEmpty(), ghost);
    QCOMPARE(arrowsOf(marks, StrokeMarks::kGhostArrow), int(pad.ghostArrows().size()));
    QCOMPARE(marks.corner, PadMarks::Corner::None);
}

// A kana not written right reads in a colour of its own: not the green of a
// kana written right, nor the colour of any one stroke's fault.
void StrokeMarksTest::noteColoursTellVerdictsApart()
{
    const QList<NoteTone> tones{NoteTone::Right, NoteTone::Reversed, NoteTone::Wrong,
                                NoteTone::Failed};
    for (NoteTone a : tones) {
        for (NoteTone b : tones) {
            if (a != b)
                QVERIFY(StrokeMarks::noteColour(a) != StrokeMarks::noteColour(b));
        }
    }
    const PadCheck swapped = judged(writtenA({}, {1, 0, 2}));
    QCOMPARE(swapped.tone(), NoteTone::Failed);
    QVERIFY(swapped.note().startsWith(QStringLiteral("Done — あ: ")));
    const PadCheck right = judged(writtenA({}));
    QCOMPARE(right.tone(), NoteTone::Right);
    QCOMPARE(right.note(), QStringLiteral("Done — あ written right"));
}

QTEST_GUILESS_MAIN(StrokeMarksTest)
#include "stroke_marks_test.moc"
