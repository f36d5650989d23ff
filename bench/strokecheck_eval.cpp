// strokecheck_eval: how well the stroke check grades, on drawings made from
// the stroke data (see synthetic_drawings.h). Prints one table: for the
// drawings that should pass, how many failed; for the faults, how many were
// caught with the right mark; for look-alike kana, how many were accepted;
// and the time per kana. Figures only: nothing here fails on a duration.
//
//   strokecheck_eval [--seed N] [--repeat N] [--examples N] [--write DIR]
//
// --examples lists that many misjudged drawings per row; --write saves every
// row's drawings in the stroke-data format, for the strokecheck command.
#include "pad_run.h"
#include "strokecheck/drawing_file.h"
#include "strokecheck/stroke_checker.h"
#include "synthetic_drawings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// Says which side of good/total a row is about. figure() prints the bad share for Pass and Reject
// and the good share for Catch, Info and Agree; targetText() turns the same choice into a
// comparison. A new value needs a branch in both switches and a look at the prefix main() prints.
enum class Goal
{
    Pass,   // figure: false rejections, below the target
    Catch,  // figure: caught with the right mark, at least the target
    Reject, // figure: accepted, below the target
    Agree,  // figure: cases that agree, all of them
    Info    // no target
};

// One line of the table while it is being counted. Percentages are not stored; figure() and
// targetText() derive them from total and good, so a row can be filled case by case and even be
// relabelled afterwards, as run() does with two of them.
struct Row
{
    // Callers give name, goal and target; the counters start from the defaults below.
    Row(const QString &name, Goal goal, double target) : name(name), goal(goal), target(target) {}

    QString name;
    Goal goal = Goal::Pass;
    // Read for Pass, Reject and Catch only. Agree compares the counts themselves and Info has no
    // limit.
    double target = 0; // percent
    int total = 0;
    // Counts the cases that went as they should, whatever the goal, and never exceeds total. For a
    // Reject row 198 good of 200 means that 2 were accepted, and those 2 are what the table shows.
    int good = 0;            // passed / caught / rejected
    // -1 marks a row that was not run on the pad. The pad rows set it to 0 before they count,
    // which is how figure() tells "none" from "not measured".
    int faultsOnTheWay = -1; // the pad: drawings shown a wrong or reversed stroke on the way
    // Holds at most Settings::examples entries, the first ones met.
    QStringList examples;
    // Filled by Evaluation::record() alone, and only when a directory was given. Pad rows and the
    // agreement row do not go through it, so their lists stay empty.
    QList<Drawing> drawings;
};

// The command line after parsing. Evaluation keeps its own copy, so later changes to the caller's
// object have no effect on a run.
struct Settings
{
    quint32 seed = 1;
    // The base number of rounds, which rows scale to their needs: with 5, the fault rows draw 2
    // rounds, the heavy row 10 and the look-alikes 20. main() keeps it at 1 or more.
    int repeat = 5;
    int examples = 0;
    QString writeDir;
};

// The time this thread has run: the machine may be shared, and what is
// measured is the check's own cost.
double cpuUs()
{
    // Seconds and nanoseconds are brought to microseconds: 0 s and 250000 ns give 250. Only the
    // difference of two calls on the same thread means anything.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

// Filled by position, so the values must follow the order of the fields in Perturbation. This is
// the neutral base that run() copies before it widens one kind of change by name.
const Perturbation kNone{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, 100, 100};
// The same hand writing small, anywhere on the study window's pad.
const Perturbation kSmall{0.4, 0.6, 4, 0.05, 0, 2, 1, 2, 0.5, 0.5, 0, false, 150, 150, true};

// Each member is drawn and graded as each other one of its group, so a pair gives 2 combinations
// and a trio 6. The five pairs and two trios here make 22, each multiplied by the models of the
// drawn kana. The row title in lookAlikeRow() lists the same groups and has to be kept in step.
LookAlikeGroups lookAlikes()
{
    return {
        {Syllabary::Hiragana, {QStringLiteral("NU"), QStringLiteral("ME")}},
        {Syllabary::Hiragana, {QStringLiteral("WA"), QStringLiteral("RE"), QStringLiteral("NE")}},
        {Syllabary::Katakana, {QStringLiteral("SHI"), QStringLiteral("TSU")}},
        {Syllabary::Katakana, {QStringLiteral("SO"), QStringLiteral("N")}},
        {Syllabary::Katakana, {QStringLiteral("KU"), QStringLiteral("KE"), QStringLiteral("TA")}},
        {Syllabary::Hiragana, {QStringLiteral("HA"), QStringLiteral("HO")}},
        {Syllabary::Hiragana, {QStringLiteral("RO"), QStringLiteral("RU")}},
    };
}

// Far enough that no fit to the other strokes can take the first one for in
// its place: a third of the model's box.
constexpr double kFirstMoved = 33;

using Edits = std::function<QList<QList<ModelStroke>>(const Sample &)>;

// The kana as it is.
QList<QList<ModelStroke>> asItIs(const Sample &sample)
{
    // One case, so the case index handed on is 0 and the pad rows that use this ignore it.
    return {sample.model->strokes()};
}

// The text of one misjudged drawing for --examples: the kana drawn, its font, then a mark for each
// expected stroke, numbered from 1, with "/hint" added when there is a hint.
QString describe(const Sample &sample, const DrawingCheck &check)
{
    QStringList marks;
    for (int s = 0; s < check.strokes.size(); ++s) {
        const StrokeJudgement &j = check.strokes[s];
        const QString hint = hintName(j.hint);
        marks << QString::number(s + 1) + ':' + markName(j.mark) +
                     (hint.isEmpty() ? QString() : '/' + hint);
    }
    // A negative stroke number means the drawn stroke was matched to no stroke of the model. Such
    // strokes have no place in the list of marks, so they are counted separately.
    int extra = 0;
    for (const DrawnJudgement &d : check.drawn)
        extra += d.stroke < 0 ? 1 : 0;
    // The five texts go in with one call, so a percent sign inside one of them is not taken for a
    // place marker. There is no space before %5 because the extra part brings its own.
    return QStringLiteral("%1 %2 %3 %4%5")
        .arg(sample.model->kana(), sample.model->romaji(), sample.model->font(), marks.join(' '),
             extra ? QStringLiteral(" +%1 extra").arg(extra) : QString());
}

// Runs all rows over one set of samples. The rows share the drawing maker, whose random sequence
// goes on from row to row, so adding, moving or resizing a row changes the drawings of the rows
// after it even with the same seed. They also share the timings and the pad counters, which is why
// the accessors and agreementRow() give full figures only after the rows have run.
class Evaluation
{
public:
    Evaluation(const Settings &settings)
        : m_settings(settings), m_checker(StrokeTemplates::builtIn()), m_maker(settings.seed),
          m_samples(everyModel())
    {
    }

    QList<Row> run();
    // 0 when nothing was timed, which also avoids dividing by zero.
    double meanWholeUs() const { return m_wholeUs.empty() ? 0 : sum(m_wholeUs) / m_wholeUs.size(); }
    double p99WholeUs() const { return percentile(m_wholeUs, 0.99); }
    double meanStrokeUs() const
    {
        return m_strokeUs.empty() ? 0 : sum(m_strokeUs) / m_strokeUs.size();
    }
    int drawingsTimed() const { return int(m_wholeUs.size()); }

private:
    static double sum(const std::vector<double> &v)
    {
        double total = 0;
        for (double x : v)
            total += x;
        return total;
    }
    // Takes its values by copy because it sorts them; the caller's list keeps the order of
    // measurement.
    static double percentile(std::vector<double> v, double at)
    {
        if (v.empty())
            return 0;
        std::sort(v.begin(), v.end());
        // Picks an actual measurement without interpolating. With 150 values and 0.99 the position
        // 148.5 is cut to 148, the second largest; the minimum keeps a share of 1.0 from pointing
        // past the end.
        return v[std::min(v.size() - 1, size_t(at * v.size()))];
    }

    // The way every whole-drawing row grades, so that each call adds one timing to m_wholeUs. The
    // kana to grade as comes from `romaji` and the syllabary of `as`; the model inside `as` is not
    // looked at. Pad runs call the checker by another path and leave no timing here.
    DrawingCheck check(const StrokeChecker &checker, const QList<Polyline> &strokes,
                       const QRectF &box, const Sample &as, const QString &romaji)
    {
        // Taken after the strokes have been made, so generating the drawing is not part of the
        // cost.
        const double start = cpuUs();
        DrawingCheck result = checker.checkDrawing(strokes, box, as.syllabary, romaji);
        // The difference is worked out before push_back runs, so growth of the list is not
        // measured.
        m_wholeUs.push_back(cpuUs() - start);
        return result;
    }

    // One drawing judged; `good`: it went as it should.
    void record(Row &row, const Sample &sample, const QList<Polyline> &strokes, const QRectF &box,
                const DrawingCheck &result, bool good)
    {
        // Counted before anything else, so total covers every judged drawing whether or not it is
        // listed or saved.
        ++row.total;
        row.good += good ? 1 : 0;
        if (!good && row.examples.size() < m_settings.examples)
            row.examples << describe(sample, result);
        // Copies of all drawings are kept only when they will be written out; otherwise a run
        // would hold every one of them in memory for nothing.
        if (!m_settings.writeDir.isEmpty()) {
            // Labelled with the sample passed in. Rows that grade a drawing as another kana pass
            // the drawn one here, so the saved file names what was really written.
            Drawing drawing{sample.model->romaji(), sample.model->kana(), {}, 0};
            for (const Polyline &stroke : strokes) {
                // Brings pad coordinates back to the 0 to 100 box: with a box 400 wide starting at
                // 0, a point at 200 becomes 50. Both axes are scaled by the width, which keeps the
                // proportions of the strokes.
                Polyline inBox;
                for (const QPointF &p : stroke)
                    inBox << (p - box.topLeft()) * (100.0 / box.width());
                drawing.strokes << inBox;
            }
            row.drawings << drawing;
        }
    }

    // Every case `edits` makes of each sample, drawn with the perturbation,
    // `repeat` times over. An empty case (a kana's only stroke left out, say)
    // is skipped, or drawn as nothing when the kana has one stroke and
    // `drawLoneEmpty` is set.
    using DrawnCase =
        std::function<void(const Sample &, int, const QList<Polyline> &, const QRectF &)>;
    // The index given to `visit` is the position in the list `edits` returned, skipped cases
    // included, so the fault rows can use it as a stroke number.
    void forEachCase(int repeat, const Perturbation &perturbation, const Edits &edits,
                     const DrawnCase &visit, bool drawLoneEmpty = false);
    // Each look-alike drawn from its models and graded as each other member
    // of its group, `repeat` times over.
    void forEachLookAlike(int repeat, const DrawnLookAlike &visit);
    // A pad run counted for the agreement of its marks and its note.
    void notePadAgreement(const PadRun &run, const KanaModel *model);

    Row passRow(const QString &name, double target, const Perturbation &perturbation, int repeat);
    // Each sample changed by `edits`, every case drawn `repeat` times and graded whole.
    Row wholeRow(const QString &name, Goal goal, double target, const Perturbation &perturbation,
                 int repeat, const Edits &edits,
                 const std::function<bool(const DrawingCheck &, int)> &good);
    // The same written on the pad stroke by stroke.
    Row padRow(const QString &name, Goal goal, double target, const Perturbation &perturbation,
               int repeat, const Edits &edits,
               const std::function<bool(const PadRun &, int)> &good);
    // Reads only the counters, so it has to be called after the last pad row.
    Row agreementRow() const;
    // The returned function holds `this` and draws from m_maker on every call, so it must not
    // outlive the evaluation.
    Edits hooks();
    // The first stroke moved off its place: in kana of three strokes or more
    // (the others give the frame), or of two (which of them is off is
    // anybody's guess, so only the verdict counts).
    Edits firstMoved(bool twoStrokes);
    Row padLookAlikeRow();
    Row crossFontRow();
    Row faultRow(const QString &name,
                 const std::function<QList<QList<ModelStroke>>(const Sample &)> &edits,
                 const std::function<bool(const DrawingCheck &, int)> &caught);
    Row addedRow();
    Row markRow();
    Row lookAlikeRow();
    Row acceptedJoinRow();
    void timeStrokes();

    Settings m_settings;
    // Grades against the models of all built-in fonts. crossFontRow() makes its own checkers
    // instead.
    StrokeChecker m_checker;
    // Holds the random state behind every drawing and random edit, started from the seed once.
    DrawingMaker m_maker;
    QList<Sample> m_samples;
    // Microseconds, one entry per call of check(), over all rows together.
    std::vector<double> m_wholeUs;
    // Microseconds, one entry per stroke, filled by timeStrokes() alone.
    std::vector<double> m_strokeUs;
    // This and the next two are gathered over all pad rows by notePadAgreement() and become a
    // single row at the end.
    int m_padRuns = 0;
    int m_padAgreeing = 0;
    QStringList m_disagreeing;
};

// Draws the models unchanged in strokes, with only the given perturbation. Any verdict other than
// Fail counts as passed, so a drawing accepted with remarks is no false rejection.
Row Evaluation::passRow(const QString &name, double target, const Perturbation &perturbation,
                        int repeat)
{
    Row row{name, Goal::Pass, target};
    for (int r = 0; r < repeat; ++r) {
        for (const Sample &sample : m_samples) {
            QRectF box;
            const QList<Polyline> strokes =
                m_maker.draw(sample.model->strokes(), perturbation, &box);
            const DrawingCheck result =
                check(m_checker, strokes, box, sample, sample.model->romaji());
            record(row, sample, strokes, box, result, result.verdict != Verdict::Fail);
        }
    }
    return row;
}

Row Evaluation::crossFontRow()
{
    // Another font is another hand: hooks, lengths and where the voicing
    // mark sits differ, so this is held to the target for heavy changes.
    Row row{QStringLiteral("each font graded by the other font's models only"), Goal::Pass, 10};
    // The two template sets are named locals declared before the checkers, so they live at least
    // as long as the checkers built on them.
    const StrokeTemplates klee = StrokeTemplates::builtInFonts({QStringLiteral("klee")});
    const StrokeTemplates noto = StrokeTemplates::builtInFonts({QStringLiteral("noto")});
    const StrokeChecker byKlee(klee);
    const StrokeChecker byNoto(noto);
    for (const Sample &sample : m_samples) {
        // A klee sample goes to the noto checker and every other sample to the klee one, so no
        // drawing meets the model it was made from.
        const StrokeChecker &other =
            sample.model->font() == QLatin1String("klee") ? byNoto : byKlee;
        QRectF box;
        const QList<Polyline> strokes = m_maker.draw(sample.model->strokes(), kNone, &box);
        const DrawingCheck result = check(other, strokes, box, sample, sample.model->romaji());
        record(row, sample, strokes, box, result, result.verdict != Verdict::Fail);
    }
    return row;
}

Row Evaluation::faultRow(const QString &name,
                         const std::function<QList<QList<ModelStroke>>(const Sample &)> &edits,
                         const std::function<bool(const DrawingCheck &, int)> &caught)
{
    // All fault rows start with the same goal and target; run() changes the goal of two of them
    // afterwards.
    Row row{name, Goal::Catch, 99};
    forEachCase(
        std::max(1, m_settings.repeat / 2), kMild, edits,
        [&](const Sample &sample, int c, const QList<Polyline> &strokes, const QRectF &box) {
            const DrawingCheck result =
                check(m_checker, strokes, box, sample, sample.model->romaji());
            // Failing is not enough, the right mark must be on the right stroke as well. The
            // verdict is tested first, so `caught` looks at the marks of failed drawings only.
            record(row, sample, strokes, box, result,
                   result.verdict == Verdict::Fail && caught(result, c));
        },
        true);
    return row;
}

Row Evaluation::addedRow()
{
    // Not built on faultRow(), since the stroke is made from random numbers here and the test
    // looks at the drawn strokes, not at a numbered model stroke.
    Row row{QStringLiteral("a stroke added"), Goal::Catch, 99};
    for (int r = 0; r < m_settings.repeat; ++r) {
        for (const Sample &sample : m_samples) {
            QList<ModelStroke> strokes = sample.model->strokes();
            // Start, angle and length are in units of the 100-unit box. The start keeps 15 units
            // from the edges, and the length of 15 to 50 keeps the stroke from shrinking to a dot.
            const QPointF start(m_maker.uniform(15, 85), m_maker.uniform(15, 85));
            const double angle = m_maker.uniform(0, 2 * M_PI);
            const double length = m_maker.uniform(15, 50);
            const QPointF end = start + QPointF(std::cos(angle), std::sin(angle)) * length;
            // The position is random too, so the extra stroke may come between the real ones and
            // shift the numbers of those after it.
            strokes.insert(m_maker.uniformInt(0, int(strokes.size())),
                           StrokeEdits::line(start, end, m_maker.uniform(-8, 8)));
            QRectF box;
            const QList<Polyline> drawn = m_maker.draw(strokes, kMild, &box);
            const DrawingCheck result =
                check(m_checker, drawn, box, sample, sample.model->romaji());
            // It is enough that some drawn stroke was matched to nothing; which one it was is not
            // compared with the inserted one.
            bool extra = false;
            for (const DrawnJudgement &d : result.drawn)
                extra = extra || d.stroke < 0;
            record(row, sample, drawn, box, result, result.verdict == Verdict::Fail && extra);
        }
    }
    return row;
}

Row Evaluation::markRow()
{
    // Each round covers five kana in two syllabaries in both directions, 20 combinations, times
    // the models of the drawn kana.
    Row row{QStringLiteral("two ticks where the ring belongs, and back"), Goal::Catch, 99};
    const QStringList voiced{QStringLiteral("BA"), QStringLiteral("BI"), QStringLiteral("BU"),
                             QStringLiteral("BE"), QStringLiteral("BO")};
    const StrokeTemplates &all = StrokeTemplates::builtIn();
    for (int r = 0; r < m_settings.repeat; ++r) {
        for (Syllabary syllabary : {Syllabary::Hiragana, Syllabary::Katakana}) {
            for (const QString &b : voiced) {
                // Keeps the vowel and changes the consonant: "BA" becomes "PA".
                const QString p = QStringLiteral("P") + b.mid(1);
                for (const auto &[drawnAs, gradedAs] : {std::pair{b, p}, std::pair{p, b}}) {
                    for (const KanaModel *model : all.models(syllabary, drawnAs)) {
                        // The first model only completes the Sample; check() uses the syllabary
                        // and gradedAs. front() needs at least one model for each of these kana.
                        const Sample target{syllabary, all.models(syllabary, gradedAs).front()};
                        QRectF box;
                        const QList<Polyline> strokes = m_maker.draw(model->strokes(), kMild, &box);
                        const DrawingCheck result =
                            check(m_checker, strokes, box, target, gradedAs);
                        // The voicing mark is written last, so the last expected stroke is the one
                        // that must be marked as a wrong shape.
                        const StrokeJudgement &mark = result.strokes.back();
                        // Recorded under the model that was drawn, not under the kana it was
                        // graded as.
                        record(row, Sample{syllabary, model}, strokes, box, result,
                               result.verdict == Verdict::Fail && mark.mark == Mark::WrongShape);
                    }
                }
            }
        }
    }
    return row;
}

Row Evaluation::lookAlikeRow()
{
    Row row{QStringLiteral("look-alikes: ぬ/め わ/れ/ね シ/ツ ソ/ン ク/ケ/タ は/ほ ろ/る"),
            Goal::Reject, 1};
    const StrokeTemplates &all = StrokeTemplates::builtIn();
    // Four times the usual rounds: with a limit of 1 %, a single accepted drawing weighs too much
    // in a small row.
    forEachLookAlike(m_settings.repeat * 4,
                     [&](Syllabary syllabary, const KanaModel *model, const QString &gradedAs,
                         const QList<Polyline> &strokes, const QRectF &box) {
                         // Graded as another member of the group. As in markRow(), the model in
                         // this sample is there only to complete it.
                         const Sample as{syllabary, all.models(syllabary, gradedAs).front()};
                         const DrawingCheck result = check(m_checker, strokes, box, as, gradedAs);
                         record(row, Sample{syllabary, model}, strokes, box, result,
                                result.verdict == Verdict::Fail);
                     });
    return row;
}

Row Evaluation::acceptedJoinRow()
{
    Row row{QStringLiteral("き ぎ さ ざ with the lower strokes run together"), Goal::Pass, 2};
    const Perturbation moderate{0.9, 1.1, 4, 0.05, 5, 2, 1, 2, 0.5, 0.5, 0, false, 100, 400};
    for (int r = 0; r < m_settings.repeat * 4; ++r) {
        for (const Sample &sample : m_samples) {
            // The kana in this row are hiragana, so katakana samples are passed over before their
            // joins are asked for.
            if (sample.syllabary != Syllabary::Hiragana)
                continue;
            // Kana without an accepted join return nothing here and add no case. The stroke
            // numbers count from 1 while StrokeEdits counts from 0, hence the `stroke - 1` below.
            for (int stroke :
                 StrokeTemplates::acceptedJoins(sample.syllabary, sample.model->romaji())) {
                QRectF box;
                const QList<Polyline> strokes = m_maker.draw(
                    StrokeEdits::joined(sample.model->strokes(), stroke - 1), moderate, &box);
                const DrawingCheck result =
                    check(m_checker, strokes, box, sample, sample.model->romaji());
                record(row, sample, strokes, box, result, result.verdict != Verdict::Fail);
            }
        }
    }
    return row;
}

// Unlike faultRow(), it runs the full number of rounds, leaves the whole decision to `good`, the
// verdict included, and skips cases with no strokes.
Row Evaluation::wholeRow(const QString &name, Goal goal, double target,
                         const Perturbation &perturbation, int repeat, const Edits &edits,
                         const std::function<bool(const DrawingCheck &, int)> &good)
{
    Row row{name, goal, target};
    forEachCase(
        repeat, perturbation, edits,
        [&](const Sample &sample, int c, const QList<Polyline> &strokes, const QRectF &box) {
            const DrawingCheck result =
                check(m_checker, strokes, box, sample, sample.model->romaji());
            record(row, sample, strokes, box, result, good(result, c));
        });
    return row;
}

Row Evaluation::padRow(const QString &name, Goal goal, double target,
                       const Perturbation &perturbation, int repeat, const Edits &edits,
                       const std::function<bool(const PadRun &, int)> &good)
{
    Row row{name, goal, target};
    // From -1 to 0: this row does measure the faults shown on the way.
    row.faultsOnTheWay = 0;
    forEachCase(
        repeat, perturbation, edits,
        [&](const Sample &sample, int c, const QList<Polyline> &strokes, const QRectF &box) {
            // Feeds the strokes to the checker one after the other. record() is not used, so pad
            // drawings are neither timed nor saved.
            const PadRun run =
                runOnPad(m_checker, strokes, box, sample.syllabary, sample.model->romaji());
            // Every pad run has to pass through here, otherwise the agreement row would leave it
            // out.
            notePadAgreement(run, sample.model);
            // Counted apart from the outcome: a run accepted in the end may still have shown a
            // stroke as wrong along the way.
            row.faultsOnTheWay += run.faultOnTheWay ? 1 : 0;
            ++row.total;
            const bool ok = good(run, c);
            row.good += ok ? 1 : 0;
            if (!ok && row.examples.size() < m_settings.examples) {
                QStringList marks;
                for (Mark mark : run.marks)
                    marks << markName(mark);
                row.examples << QStringLiteral("%1 %2 %3 [%4] %5")
                                    .arg(sample.model->kana(), sample.model->romaji(),
                                         sample.model->font(), marks.join(' '), run.note);
            }
        });
    return row;
}

void Evaluation::forEachCase(int repeat, const Perturbation &perturbation, const Edits &edits,
                             const DrawnCase &visit, bool drawLoneEmpty)
{
    for (int r = 0; r < repeat; ++r) {
        for (const Sample &sample : m_samples) {
            // Asked anew in every round, so edits that use random numbers, such as hooks(), give
            // different values each time.
            const QList<QList<ModelStroke>> cases = edits(sample);
            for (int c = 0; c < cases.size(); ++c) {
                // Skipping keeps the numbering. If the second of three cases is empty, the others
                // still arrive as 0 and 2, and a test that reads strokes[c] looks at the right
                // stroke.
                if (cases[c].isEmpty() && !(drawLoneEmpty && sample.model->strokes().size() == 1))
                    continue;
                QRectF box;
                const QList<Polyline> strokes = m_maker.draw(cases[c], perturbation, &box);
                visit(sample, c, strokes, box);
            }
        }
    }
}

void Evaluation::forEachLookAlike(int repeat, const DrawnLookAlike &visit)
{
    // The leading :: is needed, because inside the class the plain name finds this member and
    // hides the free function.
    for (int r = 0; r < repeat; ++r)
        ::forEachLookAlike(lookAlikes(), m_maker, kMild, visit);
}

void Evaluation::notePadAgreement(const PadRun &run, const KanaModel *model)
{
    // Compares the marks shown stroke by stroke with the closing note; whether the run was
    // accepted plays no part in this count.
    const bool agree = marksAgreeWithNote(run);
    ++m_padRuns;
    m_padAgreeing += agree ? 1 : 0;
    if (!agree && m_disagreeing.size() < m_settings.examples)
        m_disagreeing << model->kana() + ' ' + model->font() + ": " + run.note;
}

Row Evaluation::agreementRow() const
{
    // The 100 is for the reader only; targetText() asks that the two counts be equal.
    Row row{QStringLiteral("the pad's marks and its note tell the same (every pad case above)"),
            Goal::Agree, 100};
    row.total = m_padRuns;
    row.good = m_padAgreeing;
    row.examples = m_disagreeing;
    return row;
}

Edits Evaluation::hooks()
{
    // A hook of a tenth to a fifth of the stroke, within 15° of the next start.
    return [this](const Sample &sample) {
        // One case per stroke, each with its own random length and angle.
        QList<QList<ModelStroke>> cases;
        for (int j = 0; j < sample.model->strokes().size(); ++j)
            cases << StrokeEdits::hooked(sample.model->strokes(), j, m_maker.uniform(0.1, 0.2),
                                         m_maker.uniform(-15, 15));
        return cases;
    };
}

// Two rows share this, one for each value of `twoStrokes`. Kana of one stroke fall in neither, as
// there is nothing left to show where the stroke should be.
Edits Evaluation::firstMoved(bool twoStrokes)
{
    return [this, twoStrokes](const Sample &sample) {
        const qsizetype count = sample.model->strokes().size();
        // No cases at all means the kana does not enter the total. The type is spelled out in both
        // returns because the lambda's return type is deduced and the two must agree.
        if (twoStrokes ? count != 2 : count < 3)
            return QList<QList<ModelStroke>>{};
        // The direction is random but the distance is not: a unit vector times kFirstMoved is
        // always 33 units long.
        const double angle = m_maker.uniform(0, 2 * M_PI);
        return QList<QList<ModelStroke>>{StrokeEdits::moved(
            sample.model->strokes(), 0, QPointF(std::cos(angle), std::sin(angle)) * kFirstMoved)};
    };
}

Row Evaluation::padLookAlikeRow()
{
    Row row{QStringLiteral("on the pad: the look-alikes above"), Goal::Reject, 1};
    row.faultsOnTheWay = 0;
    forEachLookAlike(m_settings.repeat,
                     [&](Syllabary syllabary, const KanaModel *model, const QString &gradedAs,
                         const QList<Polyline> &strokes, const QRectF &box) {
                         // The pad is told to expect gradedAs while the strokes are those of
                         // `model`. A run that is not accepted is the good outcome.
                         const PadRun run = runOnPad(m_checker, strokes, box, syllabary, gradedAs);
                         notePadAgreement(run, model);
                         ++row.total;
                         row.good += run.accepted ? 0 : 1;
                     });
    return row;
}

// Measures what the pad pays after each stroke. The verdicts are dropped, and nothing here enters
// a row or m_wholeUs.
void Evaluation::timeStrokes()
{
    const Perturbation moderate{0.9, 1.1, 4, 0.05, 5, 2, 1, 2, 0.5, 1, 0, true, 100, 400};
    for (const Sample &sample : m_samples) {
        QRectF box;
        const QList<Polyline> strokes = m_maker.draw(sample.model->strokes(), moderate, &box);
        // Each step passes the first k strokes and has the last of them judged, as when writing: a
        // kana of three strokes gives three timings, for 1, 2 and 3 strokes.
        for (int k = 1; k <= strokes.size(); ++k) {
            const double start = cpuUs();
            m_checker.checkLastStroke(strokes.mid(0, k), box, sample.syllabary,
                                      sample.model->romaji());
            m_strokeUs.push_back(cpuUs() - start);
        }
    }
}

// Builds the table in the order it is printed, which also numbers the files --write makes. The
// order matters in three places: the random sequence runs through all rows, agreementRow() must
// follow the last pad row, and rows.back() refers to the row just added.
QList<Row> Evaluation::run()
{
    const int repeat = m_settings.repeat;
    QList<Row> rows;
    // Each copy of kNone widens one kind of change, so a row that misses its target points to its
    // cause. Most also let the pad grow to 400.
    Perturbation affine = kNone;
    affine.scaleMin = 0.75;
    affine.scaleMax = 1.25;
    affine.shift = 10;
    affine.rotation = 8;
    affine.shear = 0.1;
    affine.padMax = 400;
    Perturbation shifted = kNone;
    shifted.strokeShift = 4;
    shifted.padMax = 400;
    Perturbation wobble = kNone;
    wobble.wobbleMin = 2;
    wobble.wobbleMax = 3;
    wobble.padMax = 400;
    Perturbation jitter = kNone;
    jitter.jitterMin = 0.5;
    jitter.jitterMax = 1;
    jitter.padMax = 400;
    Perturbation ends = kNone;
    ends.endChange = 0.2;
    ends.padMax = 400;
    Perturbation uneven = kNone;
    uneven.unevenSpacing = true;
    uneven.padMax = 400;
    Perturbation pads = kNone;
    pads.padMax = 400;
    // Filled by position like the constants above. It combines the changes and is held to 10 %
    // instead of 2 %.
    Perturbation heavy{0.75, 1.25, 8, 0.1, 10, 4, 2, 3, 0.5, 1, 0.2, true, 100, 400};

    // One round is enough here, as kNone leaves nothing to vary between rounds.
    rows << passRow(QStringLiteral("each font as it is, graded by both fonts' models"), 2, kNone,
                    1);
    rows << crossFontRow();
    rows << passRow(QStringLiteral("affine: scale 0.75–1.25, shift ±10, turn ±8°, shear ±0.1"), 2,
                    affine, repeat);
    rows << passRow(QStringLiteral("each stroke shifted ±4"), 2, shifted, repeat);
    rows << passRow(QStringLiteral("smooth wobble of 2–3"), 2, wobble, repeat);
    rows << passRow(QStringLiteral("jitter σ 0.5–1"), 2, jitter, repeat);
    rows << passRow(QStringLiteral("strokes ending 20 % early or late"), 2, ends, repeat);
    rows << passRow(QStringLiteral("uneven point spacing"), 2, uneven, repeat);
    rows << passRow(QStringLiteral("pad sizes 100 to 400 px"), 2, pads, repeat);
    rows << passRow(QStringLiteral("heavy: all of the above at once"), 10, heavy, repeat * 2);
    rows << acceptedJoinRow();
    rows << passRow(QStringLiteral("written at 0.4–0.6 of the size, anywhere on a 150 px pad"), 2,
                    kSmall, repeat);
    rows << wholeRow(QStringLiteral("a hook of a tenth to a fifth of a stroke towards the next"),
                     Goal::Pass, 2, kMild, repeat, hooks(),
                     [](const DrawingCheck &c, int) { return c.verdict != Verdict::Fail; });

    rows << faultRow(
        QStringLiteral("each stroke reversed"),
        [](const Sample &s) {
            // Case j has stroke j reversed. A ring gets an empty case, not none, so that the
            // numbers of the strokes after it stay right for the test below.
            QList<QList<ModelStroke>> cases;
            for (int j = 0; j < s.model->strokes().size(); ++j)
                cases << (s.model->strokes()[j].kind == StrokeKind::Ring
                              ? QList<ModelStroke>{}
                              : StrokeEdits::reversed(s.model->strokes(), j));
            return cases;
        },
        [](const DrawingCheck &c, int j) { return c.strokes[j].mark == Mark::Reversed; });
    rows << faultRow(
        QStringLiteral("neighbouring strokes swapped"),
        [](const Sample &s) {
            // Case j exchanges strokes j and j + 1, so n strokes give n - 1 cases and a single
            // stroke gives none.
            QList<QList<ModelStroke>> cases;
            for (int j = 0; j + 1 < s.model->strokes().size(); ++j)
                cases << StrokeEdits::swapped(s.model->strokes(), j);
            return cases;
        },
        [](const DrawingCheck &c, int j) {
            // Both strokes of the pair must be marked; blaming just one of them does not count as
            // caught.
            return c.strokes[j].mark == Mark::OutOfOrder &&
                   c.strokes[j + 1].mark == Mark::OutOfOrder;
        });
    rows << faultRow(
        QStringLiteral("a stroke dropped"),
        [](const Sample &s) {
            // For a kana of one stroke this leaves an empty drawing, which faultRow() still draws
            // and grades: an empty pad must fail with the stroke marked as missing.
            QList<QList<ModelStroke>> cases;
            for (int j = 0; j < s.model->strokes().size(); ++j)
                cases << StrokeEdits::dropped(s.model->strokes(), j);
            return cases;
        },
        [](const DrawingCheck &c, int j) { return c.strokes[j].mark == Mark::Missing; });
    rows << addedRow();
    rows << markRow();
    rows << lookAlikeRow();
    // Uses wholeRow() because the verdict alone decides here; no particular mark is asked for.
    rows << wholeRow(
        QStringLiteral("the first stroke %1 units out of its place (3 strokes or more)")
            .arg(kFirstMoved),
        Goal::Catch, 99, kMild, repeat, firstMoved(false),
        [](const DrawingCheck &c, int) { return c.verdict == Verdict::Fail; });
    rows << wholeRow(
        QStringLiteral("the first of two strokes %1 units out of place").arg(kFirstMoved),
        Goal::Info, 0, kMild, repeat, firstMoved(true),
        [](const DrawingCheck &c, int) { return c.verdict == Verdict::Fail; });
    rows << faultRow(
        QStringLiteral("neighbouring strokes joined (no accepted join)"),
        [](const Sample &s) {
            QList<QList<ModelStroke>> cases;
            const QList<ModelStroke> &strokes = s.model->strokes();
            for (int j = 0; j + 1 < strokes.size(); ++j) {
                // Left out are rings and the joins that the model accepts, since those are not
                // faults. They become empty cases, so case j still means strokes j and j + 1.
                const bool plain = strokes[j].kind == StrokeKind::Line &&
                                   strokes[j + 1].kind == StrokeKind::Line &&
                                   !s.model->joinAccepted(j);
                cases << (plain ? StrokeEdits::joined(strokes, j) : QList<ModelStroke>{});
            }
            return cases;
        },
        [](const DrawingCheck &c, int j) {
            return c.strokes[j].mark == Mark::Joined && c.strokes[j + 1].mark == Mark::Joined;
        });
    // faultRow() made this a Catch row. As Info it keeps its counts but is printed without a
    // target. The line must stay directly behind the row it changes.
    rows.back().goal = Goal::Info;
    rows << faultRow(
        QStringLiteral("a long stroke written in two goes"),
        [](const Sample &s) {
            QList<QList<ModelStroke>> cases;
            const QList<ModelStroke> &strokes = s.model->strokes();
            for (int j = 0; j < strokes.size(); ++j) {
                // Only lines longer than 40 units of the 100-unit box are cut, at half their
                // length; the length is that of the stroke's first part.
                const bool long_ = strokes[j].kind == StrokeKind::Line &&
                                   StrokeGeometry::polylineLength(strokes[j].parts.front()) > 40;
                cases << (long_ ? StrokeEdits::split(strokes, j, 0.5) : QList<ModelStroke>{});
            }
            return cases;
        },
        [](const DrawingCheck &c, int j) { return c.strokes[j].mark == Mark::Split; });
    // Reported without a target, like the joined strokes above.
    rows.back().goal = Goal::Info;

    // These two ignore the case number: on the pad it counts whether the kana was accepted in the
    // end.
    const auto accepted = [](const PadRun &run, int) { return run.accepted; };
    const auto caught = [](const PadRun &run, int) { return !run.accepted; };
    rows << padRow(QStringLiteral("on the pad: each font as it is"), Goal::Pass, 2, kNone, 1,
                   asItIs, accepted);
    rows << padRow(QStringLiteral("on the pad: a careful hand"), Goal::Pass, 2, kMild, repeat,
                   asItIs, accepted);
    rows << padRow(QStringLiteral("on the pad: written at 0.4–0.6 of the size, anywhere"),
                   Goal::Pass, 2, kSmall, repeat, asItIs, accepted);
    rows << padRow(QStringLiteral("on the pad: a hook towards the next stroke"), Goal::Pass, 2,
                   kMild, repeat, hooks(), accepted);
    rows << padRow(QStringLiteral("on the pad: heavy"), Goal::Pass, 10, heavy, repeat, asItIs,
                   accepted);
    rows << padRow(
        QStringLiteral("on the pad: each stroke reversed (the arrow kept)"), Goal::Catch, 99, kMild,
        1,
        [](const Sample &s) {
            QList<QList<ModelStroke>> cases;
            for (int j = 0; j < s.model->strokes().size(); ++j)
                cases << (s.model->strokes()[j].kind == StrokeKind::Ring
                              ? QList<ModelStroke>{}
                              : StrokeEdits::reversed(s.model->strokes(), j));
            return cases;
        },
        [](const PadRun &run, int j) {
            // Marks and strokes run in parallel, one entry per drawn stroke, and run.strokes[d]
            // names the model stroke it was taken for. The reversed stroke is therefore looked up
            // by its model number, not by its place in the drawing.
            for (int d = 0; d < run.marks.size(); ++d) {
                if (run.strokes[d] == j && run.marks[d] == Mark::Reversed)
                    return !run.accepted;
            }
            // Stroke j was never marked as reversed, so the case is not caught even if the run was
            // refused for another reason.
            return false;
        });
    rows << padRow(
        QStringLiteral("on the pad: neighbouring strokes swapped"), Goal::Catch, 99, kMild, 1,
        [](const Sample &s) {
            QList<QList<ModelStroke>> cases;
            for (int j = 0; j + 1 < s.model->strokes().size(); ++j)
                cases << StrokeEdits::swapped(s.model->strokes(), j);
            return cases;
        },
        caught);
    rows << padRow(
        QStringLiteral("on the pad: a stroke dropped"), Goal::Catch, 99, kMild, 1,
        [](const Sample &s) {
            QList<QList<ModelStroke>> cases;
            // A kana of one stroke is left out here, unlike in the whole-drawing row: with nothing
            // drawn there is no stroke for the pad to judge.
            for (int j = 0; j < s.model->strokes().size(); ++j)
                cases << (s.model->strokes().size() > 1
                              ? StrokeEdits::dropped(s.model->strokes(), j)
                              : QList<ModelStroke>{});
            return cases;
        },
        caught);
    rows << padLookAlikeRow();
    rows << padRow(
        QStringLiteral("on the pad: the first stroke %1 units out of its place (3 strokes or more)")
            .arg(kFirstMoved),
        Goal::Catch, 99, kMild, repeat, firstMoved(false), caught);
    rows << padRow(QStringLiteral("on the pad: the first of two strokes %1 units out of place")
                       .arg(kFirstMoved),
                   Goal::Info, 0, kMild, repeat, firstMoved(true), caught);
    // After every padRow() and padLookAlikeRow(), whose runs it sums up.
    rows << agreementRow();
    // Comes last, so the drawings it takes from the shared maker do not shift those of any row.
    timeStrokes();
    return rows;
}

QString figure(const Row &row)
{
    // The complement of good: rejected drawings in a Pass row, accepted ones in a Reject row.
    const int bad = row.total - row.good;
    switch (row.goal) {
    case Goal::Pass:
        // 3 bad of 250 print as "1.20 % rejected (3 of 250)". A row without cases divides by 1 and
        // shows 0.00. A percent sign without a digit behind it is no place marker and stays as
        // text.
        return QStringLiteral("%1 % rejected (%2 of %3)%4")
            .arg(100.0 * bad / std::max(1, row.total), 0, 'f', 2)
            .arg(bad)
            .arg(row.total)
            .arg(row.faultsOnTheWay < 0 ? QString()
                                        : QStringLiteral("; a stroke shown wrong on the way in %1")
                                              .arg(row.faultsOnTheWay));
    case Goal::Catch:
    case Goal::Info:
        return QStringLiteral("%1 % caught (%2 of %3)")
            .arg(100.0 * row.good / std::max(1, row.total), 0, 'f', 2)
            .arg(row.good)
            .arg(row.total);
    case Goal::Agree:
        return QStringLiteral("%1 % agree (%2 of %3)")
            .arg(100.0 * row.good / std::max(1, row.total), 0, 'f', 2)
            .arg(row.good)
            .arg(row.total);
    case Goal::Reject:
        return QStringLiteral("%1 % accepted (%2 of %3)")
            .arg(100.0 * bad / std::max(1, row.total), 0, 'f', 2)
            .arg(bad)
            .arg(row.total);
    }
    return {};
}

// Returns the target as text and sets `met`. The limits differ at the edge: with a target of 2, 5
// bad of 250 is exactly 2 % and misses, while 99 good of 100 meets a target of 99.
QString targetText(const Row &row, bool *met)
{
    const double bad = 100.0 * (row.total - row.good) / std::max(1, row.total);
    const double good = 100.0 * row.good / std::max(1, row.total);
    switch (row.goal) {
    case Goal::Pass:
    case Goal::Reject:
        *met = bad < row.target;
        return QStringLiteral("< %1 %").arg(row.target);
    case Goal::Catch:
        *met = good >= row.target;
        return QStringLiteral("≥ %1 %").arg(row.target);
    // Compares whole numbers, so a single disagreement among many thousands cannot be rounded
    // away.
    case Goal::Agree:
        *met = row.good == row.total;
        return QStringLiteral("all");
    case Goal::Info:
        *met = true;
        return QStringLiteral("—");
    }
    return {};
}

void print(const QString &text)
{
    // The byte array lives until the end of the statement, so the pointer is valid during the
    // call. fputs takes the text as it is, so the many percent signs need no escaping.
    std::fputs(text.toUtf8().constData(), stdout);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Random seed."),
                                  QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption repeat(QStringLiteral("repeat"),
                                    QStringLiteral("Drawings per kana and row."),
                                    QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption examples(QStringLiteral("examples"),
                                      QStringLiteral("Misjudged drawings listed per row."),
                                      QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption write(QStringLiteral("write"),
                                   QStringLiteral("Save each row's drawings in this directory."),
                                   QStringLiteral("dir"));
    parser.addOptions({seed, repeat, examples, write});
    // Handles --help and unknown options itself and ends the program in those cases.
    parser.process(app);
    Settings settings;
    settings.seed = parser.value(seed).toUInt();
    // A value that is no number reads as 0 and is raised to 1, so each row gets at least one
    // round.
    settings.repeat = std::max(1, parser.value(repeat).toInt());
    settings.examples = parser.value(examples).toInt();
    settings.writeDir = parser.value(write);

    Evaluation evaluation(settings);
    // Everything is measured in this call; the timing accessors used further down would return 0
    // before it.
    const QList<Row> rows = evaluation.run();
    print(QStringLiteral("| case | drawings | result | target | met |\n"
                         "|---|---:|---|---|---|\n"));
    for (const Row &row : rows) {
        bool met = true;
        const QString target = targetText(row, &met);
        // Catch and Info share the last wording, since both hold drawings with a fault in them.
        const QString kind = row.goal == Goal::Pass     ? QStringLiteral("should pass: ")
                             : row.goal == Goal::Reject ? QStringLiteral("should fail: ")
                             : row.goal == Goal::Agree  ? QStringLiteral("must hold: ")
                                                        : QStringLiteral("should fail: ");
        // The figure, which contains percent signs of its own, goes in with the last call, so no
        // later one searches it for place markers.
        print(QStringLiteral("| %1%2 | %3 | %4 | %5 | %6 |\n")
                  .arg(kind, row.name)
                  .arg(row.total)
                  .arg(figure(row), target,
                       row.goal == Goal::Info ? QStringLiteral("—")
                       : met                  ? QStringLiteral("yes")
                                              : QStringLiteral("NO")));
    }
    // The limit of 1000 µs applies to the mean; the 99th percentile is shown for information.
    print(QStringLiteral("| time per kana, whole drawing (processor time) | %1 | mean %2 µs, 99th "
                         "percentile %3 µs | < 1000 µs | %4 |\n")
              .arg(evaluation.drawingsTimed())
              .arg(evaluation.meanWholeUs(), 0, 'f', 0)
              .arg(evaluation.p99WholeUs(), 0, 'f', 0)
              .arg(evaluation.meanWholeUs() < 1000 ? QStringLiteral("yes") : QStringLiteral("NO")));
    print(QStringLiteral("| time per stroke on the pad (processor time) | — | mean %1 µs | — "
                         "| — |\n")
              .arg(evaluation.meanStrokeUs(), 0, 'f', 0));
    // Examples follow after the table is complete, since text between its lines would break it.
    for (const Row &row : rows) {
        if (row.examples.isEmpty())
            continue;
        print(QStringLiteral("\n%1:\n").arg(row.name));
        for (const QString &example : row.examples)
            print(QStringLiteral("  %1\n").arg(example));
    }
    if (!settings.writeDir.isEmpty()) {
        QDir().mkpath(settings.writeDir);
        for (int i = 0; i < rows.size(); ++i) {
            // Numbered from 1 with two digits, so the first row is row01.txt. The number is the
            // row's place in run(), so inserting a row there renames the files after it.
            QFile file(
                QDir(settings.writeDir)
                    .filePath(QStringLiteral("row%1.txt").arg(i + 1, 2, 10, QLatin1Char('0'))));
            if (file.open(QIODevice::WriteOnly))
                file.write(
                    ("# " + rows[i].name + "\n" + DrawingFile::format(rows[i].drawings)).toUtf8());
        }
    }
    // Also 0 when a row shows NO: a missed target is to be read from the table, not from the exit
    // code.
    return 0;
}
