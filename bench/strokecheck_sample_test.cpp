// A small fixed sample of the stroke check's evaluation, to catch a change
// that makes the grading worse; the full figures come from strokecheck_eval.
// Nothing here is timed.
#include "strokecheck/stroke_checker.h"
#include "synthetic_drawings.h"

#include <QTest>

// Each slot builds its own checker and its own DrawingMaker with a fixed seed (11, 12 or 13), so
// it gets the same drawings whether it runs alone or after the others. Within a slot the drawings
// share one generator: adding or reordering a draw changes the noise of those that follow.
class StrokecheckSampleTest : public QObject
{
    Q_OBJECT
private slots:
    void carefulDrawingsPass();
    void reversedStrokesAreCaught();
    void lookAlikesFail();
};

void StrokecheckSampleTest::carefulDrawingsPass()
{
    const StrokeChecker checker;
    DrawingMaker maker(11);
    int rejected = 0;
    QStringList which;
    const QList<Sample> samples = everyModel();
    // An exact count, so a model added or lost shows here and not as a quiet change in the share
    // allowed below.
    QCOMPARE(samples.size(), 284);
    for (const Sample &sample : samples) {
        QRectF box;
        const QList<Polyline> strokes = maker.draw(sample.model->strokes(), kMild, &box);
        const DrawingCheck check =
            checker.checkDrawing(strokes, box, sample.syllabary, sample.model->romaji());
        if (check.verdict == Verdict::Fail) {
            ++rejected;
            which << sample.model->kana() + ' ' + sample.model->font() + ": " + check.text;
        }
    }
    // At most one rejection in 50, in whole numbers: of 284 drawings 5 may be rejected (250 <=
    // 284), but not 6 (300).
    QVERIFY2(rejected * 50 <= samples.size(), qPrintable(which.join(QStringLiteral("; "))));
}

void StrokecheckSampleTest::reversedStrokesAreCaught()
{
    const StrokeChecker checker;
    DrawingMaker maker(12);
    int cases = 0;
    int caught = 0;
    QStringList missed;
    const QList<Sample> samples = everyModel();
    // Each kana once, in one font or the other.
    for (int i = 0; i < samples.size(); i += 2) {
        // Relies on everyModel() putting a kana's two models side by side: i = 0, 2, 4, 6 picks
        // samples 0, 3, 4, 7.
        const Sample &sample = samples[i + (i / 2) % 2];
        for (int s = 0; s < sample.model->strokes().size(); ++s) {
            if (sample.model->strokes()[s].kind == StrokeKind::Ring)
                continue; // either way round is right
            QRectF box;
            const QList<Polyline> strokes =
                maker.draw(StrokeEdits::reversed(sample.model->strokes(), s), kMild, &box);
            const DrawingCheck check =
                checker.checkDrawing(strokes, box, sample.syllabary, sample.model->romaji());
            ++cases;
            // A Fail for some other reason counts as missed: the reversed stroke itself must carry
            // the mark.
            if (check.verdict == Verdict::Fail && check.strokes[s].mark == Mark::Reversed)
                ++caught;
            else
                missed << sample.model->kana() + QString::number(s + 1);
        }
    }
    // Without this floor the share below would hold with no cases at all (0 >= 0).
    QVERIFY(cases > 350);
    // 99 in 100: of 351 cases at least 348 must be caught.
    QVERIFY2(caught * 100 >= cases * 99, qPrintable(missed.join(' ')));
}

void StrokecheckSampleTest::lookAlikesFail()
{
    const LookAlikeGroups groups{
        {Syllabary::Hiragana, {QStringLiteral("NU"), QStringLiteral("ME")}},
        {Syllabary::Hiragana, {QStringLiteral("WA"), QStringLiteral("RE"), QStringLiteral("NE")}},
        {Syllabary::Hiragana, {QStringLiteral("RO"), QStringLiteral("RU")}},
        {Syllabary::Katakana, {QStringLiteral("SHI"), QStringLiteral("TSU")}},
        {Syllabary::Katakana, {QStringLiteral("SO"), QStringLiteral("N")}},
    };
    const StrokeChecker checker;
    DrawingMaker maker(13);
    QStringList accepted;
    // No share is tolerated here: one verdict other than Fail is enough to fail the slot.
    forEachLookAlike(groups, maker, kMild,
                     [&](Syllabary syllabary, const KanaModel *model, const QString &gradedAs,
                         const QList<Polyline> &strokes, const QRectF &box) {
                         if (checker.checkDrawing(strokes, box, syllabary, gradedAs).verdict !=
                             Verdict::Fail)
                             accepted << model->kana() + QStringLiteral(" as ") + gradedAs;
                     });
    QVERIFY2(accepted.isEmpty(), qPrintable(accepted.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(StrokecheckSampleTest)
#include "strokecheck_sample_test.moc"
