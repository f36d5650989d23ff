// A small fixed sample of the stroke check's evaluation, to catch a change
// that makes the grading worse; the full figures come from strokecheck_eval.
// Nothing here is timed.
#include "strokecheck/stroke_checker.h"
#include "synthetic_drawings.h"

#include <QTest>

namespace {
// A careful learner's hand (the evaluation's noise under its fault cases).
const Perturbation kMild{0.9, 1.1, 4, 0.05, 5, 2, 1, 2, 0.5, 0.5, 0, false, 100, 400};

struct Sample
{
    Syllabary syllabary;
    const KanaModel *model;
};

QList<Sample> everyModel()
{
    QList<Sample> samples;
    const StrokeTemplates &all = StrokeTemplates::builtIn();
    for (Syllabary syllabary : {Syllabary::Hiragana, Syllabary::Katakana}) {
        for (const QString &romaji : all.romajiInOrder(syllabary)) {
            for (const KanaModel *model : all.models(syllabary, romaji))
                samples << Sample{syllabary, model};
        }
    }
    return samples;
}
} // namespace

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
            if (check.verdict == Verdict::Fail && check.strokes[s].mark == Mark::Reversed)
                ++caught;
            else
                missed << sample.model->kana() + QString::number(s + 1);
        }
    }
    QVERIFY(cases > 350);
    QVERIFY2(caught * 100 >= cases * 99, qPrintable(missed.join(' ')));
}

void StrokecheckSampleTest::lookAlikesFail()
{
    const QList<std::pair<Syllabary, QStringList>> groups{
        {Syllabary::Hiragana, {QStringLiteral("NU"), QStringLiteral("ME")}},
        {Syllabary::Hiragana, {QStringLiteral("WA"), QStringLiteral("RE"), QStringLiteral("NE")}},
        {Syllabary::Hiragana, {QStringLiteral("RO"), QStringLiteral("RU")}},
        {Syllabary::Katakana, {QStringLiteral("SHI"), QStringLiteral("TSU")}},
        {Syllabary::Katakana, {QStringLiteral("SO"), QStringLiteral("N")}},
    };
    const StrokeTemplates &all = StrokeTemplates::builtIn();
    const StrokeChecker checker;
    DrawingMaker maker(13);
    QStringList accepted;
    for (const auto &[syllabary, group] : groups) {
        for (const QString &drawnAs : group) {
            for (const QString &gradedAs : group) {
                if (drawnAs == gradedAs)
                    continue;
                for (const KanaModel *model : all.models(syllabary, drawnAs)) {
                    QRectF box;
                    const QList<Polyline> strokes = maker.draw(model->strokes(), kMild, &box);
                    if (checker.checkDrawing(strokes, box, syllabary, gradedAs).verdict !=
                        Verdict::Fail)
                        accepted << model->kana() + QStringLiteral(" as ") + gradedAs;
                }
            }
        }
    }
    QVERIFY2(accepted.isEmpty(), qPrintable(accepted.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(StrokecheckSampleTest)
#include "strokecheck_sample_test.moc"
