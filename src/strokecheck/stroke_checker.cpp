/*
 * Grades a drawing against the models of a kana and turns the best match into marks, pad
 * coordinates and text. Both public checks lay the pad's box on the models' box, grade the strokes
 * model by model, then map the chosen model back through the inverse of box frame and fit before
 * the wording is made. The whole-drawing check stops at the first full pass; the last-stroke check
 * tries all the models and ranks them by the newest stroke's mark. Nothing is remembered between
 * calls except the leniency, so callers pass the full list of strokes.
 */
#include "strokecheck/stroke_checker.h"

#include "strokecheck/grading.h"
#include "strokecheck/learner_text.h"

#include <cmath>

namespace {
// The box's square, centred, is laid on the model's 100 × 100.
Similarity boxFrame(const QRectF &box)
{
    // The shorter side counts: a 180 × 150 pad gives side 150, scale 2/3 and offset (−10, 0), so x
    // = 15 maps to 0 and x = 165 to 100.
    const double side = std::min(box.width(), box.height());
    // An empty box would divide by zero; the identity leaves the points as they are.
    if (side <= 0)
        return {};
    const double scale = 100.0 / side;
    return {scale, QPointF(50, 50) - box.center() * scale};
}

// From a line's start, a short way along it: the direction to write it.
QLineF startArrow(const Polyline &line, const Similarity &toPad)
{
    // Measured in the model's units, before mapping: a line of 50 gives 20, held to 14; one of 5
    // gives 2, raised to 3. The line must have at least one point.
    const double reach = std::clamp(StrokeGeometry::polylineLength(line) * 0.4, 3.0, 14.0);
    QPointF end = line.back();
    double walked = 0;
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QPointF step = line[i] - line[i - 1];
        const double length = std::hypot(step.x(), step.y());
        // The end is interpolated inside the segment that crosses the reach. Repeated points have
        // length 0 and must not be divided by; a line shorter than the reach keeps its last point
        // as the end.
        if (walked + length >= reach && length > 0) {
            end = line[i - 1] + step * ((reach - walked) / length);
            break;
        }
        walked += length;
    }
    return QLineF(toPad.map(line.front()), toPad.map(end));
}

// Strokes are matched by index, so the check must have been graded against this same model.
void placeModel(DrawingCheck *check, const KanaModel &model, const Similarity &padToModel)
{
    const Similarity toPad = padToModel.inverted();
    for (int s = 0; s < check->strokes.size(); ++s) {
        StrokeJudgement &j = check->strokes[s];
        j.model.clear();
        for (const Polyline &part : model.strokes()[s].parts) {
            Polyline line;
            for (const QPointF &p : part)
                line << toPad.map(p);
            j.model << line;
        }
        // A stroke of several parts gets one arrow, on the part written first.
        j.arrow = startArrow(model.strokes()[s].parts.front(), toPad);
    }
}

// What the last stroke was, in a drawing under way.
StrokeCheck lastStroke(const ModelGrade &grade, int count)
{
    const KanaModel &model = *grade.model;
    const QList<ModelUnit> &units = model.units();
    const int last = count - 1;
    // `before` holds the units covered by steps that finished ahead of the last stroke, `now`
    // those covered with it. Their difference tells what was due from what is done.
    QList<bool> before(units.size(), false);
    QList<bool> now(units.size(), false);
    const Step *lastStep = nullptr;
    for (const Step &step : grade.alignment.steps) {
        if (step.kind == Step::Missing)
            continue;
        const int end = step.drawn + step.drawnRun - 1;
        if (step.drawn <= last && last <= end)
            lastStep = &step;
        // An extra line can be the last stroke but covers no unit, so it must not reach the loop
        // below.
        if (step.kind == Step::Extra)
            continue;
        for (int u = step.unit; u < step.unit + step.units; ++u) {
            now[u] = true;
            before[u] = before[u] || end < last;
        }
    }
    StrokeCheck check;
    check.sofar = grade.check;
    check.done = !now.contains(false);
    // The first unit uncovered before this stroke is the one that was due; −1 means the kana was
    // already complete.
    const qsizetype dueUnit = before.indexOf(false);
    check.due = dueUnit < 0 ? -1 : units[dueUnit].stroke;

    if (!lastStep || lastStep->kind == Step::Extra) {
        // An unmatched line is one too many only once the kana is complete; until then it counts
        // as a failed try at the due stroke.
        check.mark = check.due < 0 ? Mark::Extra : Mark::WrongShape;
        check.stroke = check.due;
        check.hint = check.due < 0 ? Hint::None : Hint::Shape;
        return check;
    }
    // In a swap the first drawn line takes the later unit and the second line the earlier one,
    // each with its own score.
    const bool second = lastStep->kind == Step::Swap && last == lastStep->drawn + 1;
    const int unit = lastStep->kind == Step::Swap && !second ? lastStep->unit + 1 : lastStep->unit;
    const PairScore &score = second ? lastStep->second : lastStep->score;
    check.stroke = units[unit].stroke;
    const StrokeJudgement &j = grade.check.strokes[check.stroke];
    if (j.mark == Mark::Joined || j.mark == Mark::Split) {
        check.mark = j.mark;
    } else if (check.due >= 0 && check.stroke > check.due) {
        // Foot before stem in エ: only unit 0 was covered, so stroke 1 was due and stroke 2 came.
        check.mark = Mark::OutOfOrder;
    } else if (score.quality == Quality::Poor) {
        check.mark = Mark::WrongShape;
        // The whole grade's hint goes first, then the pair's own, then plain shape.
        check.hint = j.mark == Mark::WrongShape && j.hint != Hint::NeedsDots ? j.hint
                     : score.hint == Hint::None                              ? Hint::Shape
                                                                             : score.hint;
    } else if (score.reversed && !units[unit].ring) {
        check.mark = Mark::Reversed;
    } else if (score.quality == Quality::Note) {
        check.mark = Mark::RightWithNote;
        check.hint = score.hint;
    } else if (second) {
        check.mark = Mark::RightWithNote;
        check.hint = Hint::DotsSwapped;
    } else {
        check.mark = Mark::Right;
    }
    // Two units can share one stroke, as a voicing mark's ticks do: with one drawn and the other
    // uncovered, the stroke is only half written.
    if (isRight(check.mark)) {
        for (int u = 0; u < units.size(); ++u)
            check.firstTick = check.firstTick || (units[u].stroke == check.stroke && !now[u]);
    }
    return check;
}

// Lower is better. Marks not listed share the worst rank, which leaves the choice between models
// to the cost.
int lastRank(Mark mark)
{
    switch (mark) {
    case Mark::Right:
        return 0;
    case Mark::RightWithNote:
        return 1;
    case Mark::Reversed:
        return 2;
    case Mark::OutOfOrder:
        return 3;
    default:
        return 4;
    }
}
} // namespace

// Held by reference, so the templates must outlive the checker.
StrokeChecker::StrokeChecker(const StrokeTemplates &templates) : m_templates(templates) {}

bool StrokeChecker::knows(Syllabary syllabary, const QString &romaji) const
{
    return !m_templates.models(syllabary, romaji).isEmpty();
}

int StrokeChecker::strokeCount(Syllabary syllabary, const QString &romaji) const
{
    // The first model speaks for the kana; the others' counts are not compared.
    const QList<const KanaModel *> models = m_templates.models(syllabary, romaji);
    return models.isEmpty() ? 0 : int(models.front()->strokes().size());
}

DrawingCheck StrokeChecker::checkDrawing(const QList<Polyline> &strokes, const QRectF &box,
                                         Syllabary syllabary, const QString &romaji) const
{
    const QList<const KanaModel *> models = m_templates.models(syllabary, romaji);
    if (models.isEmpty())
        return {};
    const Similarity toBox = boxFrame(box);
    const DrawnSet drawn(strokes, toBox);
    const Limits limits = Limits::forLeniency(m_leniency);
    ModelGrade best;
    for (const KanaModel *model : models) {
        ModelGrade grade = gradeWhole(*model, drawn, limits);
        // `best` starts without a graded model and is dereferenced after the loop, so the first
        // grade has to win here.
        if (betterGrade(grade, best))
            best = std::move(grade);
        // A pass with notes does not stop the search: another font may fit without remarks.
        if (best.check.verdict == Verdict::Pass)
            break;
    }
    DrawingCheck check = best.check;
    placeModel(&check, *best.model, toBox.then(best.fit));
    check.text = LearnerText::forDrawing(check, *best.model);
    LearnerText::addNotes(&check, *best.model);
    return check;
}

StrokeCheck StrokeChecker::checkLastStroke(const QList<Polyline> &strokes, const QRectF &box,
                                           Syllabary syllabary, const QString &romaji) const
{
    const QList<const KanaModel *> models = m_templates.models(syllabary, romaji);
    StrokeCheck best;
    if (models.isEmpty())
        return best;
    const Similarity toBox = boxFrame(box);
    const DrawnSet drawn(strokes, toBox);
    const Limits limits = Limits::forLeniency(m_leniency);
    const KanaModel *bestModel = nullptr;
    Similarity bestFit;
    int bestFitted = 0;
    for (const KanaModel *model : models) {
        const ModelGrade grade = gradeUnderWay(*model, drawn, drawn.size(), limits);
        // With nothing drawn there is no last stroke to look up; the first stroke is simply due.
        StrokeCheck check = strokes.isEmpty() ? StrokeCheck{} : lastStroke(grade, drawn.size());
        if (strokes.isEmpty()) {
            check.sofar = grade.check;
            check.due = 0;
        }
        // The first model is taken whatever its mark, so bestModel is set once the loop ends.
        // Later ones need a better rank, or the same rank at a lower cost.
        const bool better =
            !bestModel || lastRank(check.mark) < lastRank(best.mark) ||
            (lastRank(check.mark) == lastRank(best.mark) && check.sofar.cost < best.sofar.cost);
        if (better) {
            best = check;
            bestModel = model;
            // The fit belongs to this model's grade; mixing it with another model's would misplace
            // the ghost.
            bestFit = grade.fit;
            bestFitted = grade.fitted;
        }
    }
    placeModel(&best.sofar, *bestModel, toBox.then(bestFit));
    best.sofar.text = LearnerText::forDrawing(best.sofar, *bestModel);
    LearnerText::addNotes(&best.sofar, *bestModel);
    best.fitted = bestFitted;
    if (!strokes.isEmpty())
        best.text = LearnerText::forStroke(best, *bestModel);
    return best;
}
