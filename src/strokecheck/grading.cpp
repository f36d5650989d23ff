#include "strokecheck/grading.h"

#include <algorithm>

using namespace StrokeGeometry;

namespace {
// One recognised stroke says little about the size of the whole kana: taken
// near the size of the frame the fit started from, unless `wideForOne`.
constexpr double kMinScaleOnePair = 0.8;
constexpr double kMaxScaleOnePair = 1.25;
constexpr int kFitRounds = 3;
// How far (in the box's units) a stroke may lie off before it counts less in the fit.
constexpr double kOffPlace = 6.0;

Similarity boundsFit(const KanaModel &model, const DrawnSet &drawn, int count)
{
    QRectF bounds;
    for (int i = 0; i < count; ++i) {
        for (const QPointF &p : drawn.stroke(i).points)
            bounds |= QRectF(p, QSizeF(1e-6, 1e-6));
    }
    const QRectF target = model.bounds();
    if (bounds.isEmpty() || bounds.width() + bounds.height() < 1)
        return {};
    const double scale =
        std::clamp((target.width() + target.height()) / (bounds.width() + bounds.height()),
                   kMinFitScale, kMaxFitScale);
    return {scale, target.center() - bounds.center() * scale};
}

// The size one stroke's fit is held near: the pad's, unless the frame it
// started from says the kana is written clearly smaller or larger (by half
// as much again).
constexpr double kClearlyOtherSize = 1.5;
double nearSize(const Similarity &start)
{
    return start.scale < 1 / kClearlyOtherSize || start.scale > kClearlyOtherSize ? start.scale
                                                                                  : 1.0;
}

struct Refit
{
    Similarity fit;
    int pairs = 0;
};

Refit refit(const PairTable &table, const Alignment &alignment, const DrawnSet &drawn,
            bool wideForOne = false, double nearScale = 1.0)
{
    const KanaModel &model = table.model();
    struct Pair
    {
        Curve drawn; // the box's coordinates
        const Curve *model;
    };
    QList<Pair> pairs;
    auto add = [&](int first, int run, int unit, int units, const PairScore &score) {
        if (score.quality == Quality::Poor || (units == 1 && model.units()[unit].ring))
            return;
        const Curve &line = score.unhooked ? *drawn.unhooked(first) : *drawn.run(first, run);
        pairs << Pair{score.reversed ? reversed(line) : line,
                      &table.scoredCurve(unit, units, score)};
    };
    for (const Step &step : alignment.steps) {
        switch (step.kind) {
        case Step::Match:
        case Step::Join:
        case Step::Split:
            add(step.drawn, step.drawnRun, step.unit, step.units, step.score);
            break;
        case Step::Swap:
            add(step.drawn, 1, step.unit + 1, 1, step.score);
            add(step.drawn + 1, 1, step.unit, 1, step.second);
            break;
        case Step::Extra:
        case Step::Missing:
            break;
        }
    }
    if (pairs.isEmpty())
        return {table.fit(), 0};
    const bool wide = pairs.size() > 1 || model.units().size() == 1 || wideForOne;
    const double minScale =
        wide ? kMinFitScale : std::max(kMinFitScale, kMinScaleOnePair * nearScale);
    const double maxScale =
        wide ? kMaxFitScale : std::min(kMaxFitScale, kMaxScaleOnePair * nearScale);
    // The size: the weighted median of what each pair says (big strokes
    // count more), so that one stroke drawn too long or short does not
    // resize the rest. The shift: least squares at that size.
    struct Vote
    {
        double scale;
        double weight;
    };
    QList<Vote> votes;
    for (const Pair &pair : pairs) {
        PointPairs one;
        one.add(pair.drawn, *pair.model, 1.0);
        votes << Vote{one.fit(minScale, maxScale).scale, pair.model->radius + 1.0};
    }
    std::sort(votes.begin(), votes.end(),
              [](const Vote &a, const Vote &b) { return a.scale < b.scale; });
    double total = 0;
    for (const Vote &vote : votes)
        total += vote.weight;
    double scale = votes.back().scale;
    for (double below = 0; const Vote &vote : votes) {
        below += vote.weight;
        if (below >= total / 2) {
            scale = vote.scale;
            break;
        }
    }
    auto fitWith = [&](const QList<double> &weights) {
        PointPairs points;
        for (int p = 0; p < pairs.size(); ++p)
            points.add(pairs[p].drawn, *pairs[p].model, weights[p]);
        return points.shiftAt(scale);
    };
    QList<double> weights(pairs.size(), 1.0);
    Similarity fit = fitWith(weights);
    // Nor should one stroke far off its place drag the others with it: with
    // three or more, each counts the less the further it lies from the rest.
    for (int round = 0; pairs.size() >= 3 && round < 2; ++round) {
        for (int p = 0; p < pairs.size(); ++p) {
            const double residual = meanDistance(mapped(pairs[p].drawn, fit), *pairs[p].model);
            weights[p] = 1 / (1 + (residual / kOffPlace) * (residual / kOffPlace));
        }
        fit = fitWith(weights);
    }
    return {fit, int(pairs.size())};
}

// Every unit found, each by one right stroke in turn.
bool allRight(const Alignment &alignment, const KanaModel &model)
{
    int found = 0;
    for (const Step &step : alignment.steps) {
        if (step.kind != Step::Match || step.score.quality != Quality::Good || step.score.reversed)
            return false;
        ++found;
    }
    return found == model.units().size();
}

bool allPairsPass(const Alignment &alignment)
{
    for (const Step &step : alignment.steps) {
        if (step.kind == Step::Match &&
            (step.score.quality == Quality::Poor || step.score.reversed))
            return false;
    }
    return true;
}

// Strokes drawn in another order are called out of order only when pairing
// them so is clearly cheaper and every such pair is right.
void checkOrder(PairTable &table, Alignment *alignment, bool openEnd)
{
    Alignment anyOrder = alignAnyOrder(table, openEnd);
    if (anyOrder.valid() && anyOrder.cost + kReorderMargin < alignment->cost &&
        allPairsPass(anyOrder)) {
        anyOrder.reordered = true;
        *alignment = anyOrder;
    }
}

// While the learner's frame is unknown, place and size are judged loosely.
Limits loosened(Limits limits, int fitted)
{
    if (fitted == 0) {
        limits.position *= 2.0;
        limits.length *= 1.7;
    } else if (fitted == 1) {
        limits.position *= 1.4;
        limits.length *= 1.3;
    }
    return limits;
}

int firstUnit(const KanaModel &model, int stroke)
{
    for (int u = 0; u < model.units().size(); ++u) {
        if (model.units()[u].stroke == stroke)
            return u;
    }
    return 0;
}

int verdictRank(Verdict verdict)
{
    return verdict == Verdict::Pass ? 0 : verdict == Verdict::PassWithNotes ? 1 : 2;
}

struct Frame
{
    Similarity fit;
    int fitted = 0;        // pairs it rests on
    bool allFound = false; // every stroke it was fitted to found right
};

// Every drawn stroke matched to a unit, right and the right way round.
bool everyDrawnRight(const Alignment &alignment, int count)
{
    int found = 0;
    for (const Step &step : alignment.steps) {
        if (step.kind == Step::Missing)
            continue;
        if (step.kind != Step::Match || step.score.quality != Quality::Good || step.score.reversed)
            return false;
        ++found;
    }
    return found == count;
}

// The frame of the first `count` strokes of a drawing under way, refitted on
// the pairs it finds: from the pad's square, or from each stroke's own frame
// (then one stroke alone may set any size).
Frame fitEarlier(const KanaModel &model, const DrawnSet &drawn, int count, bool ownStart,
                 const Limits &limits, ShapeMemo &shapes)
{
    Frame frame;
    for (int round = 0; round < kFitRounds; ++round) {
        PairTable table = ownStart && round == 0
                              ? PairTable(model, drawn, count, limits, &shapes)
                              : PairTable(model, drawn, count, frame.fit,
                                          loosened(limits, frame.fitted), &shapes);
        const Alignment alignment = alignInOrder(table, true);
        frame.allFound = everyDrawnRight(alignment, count);
        const Refit next = refit(table, alignment, drawn, ownStart);
        if (next.pairs == 0)
            break;
        frame.fit = next.fit;
        frame.fitted = next.pairs;
    }
    return frame;
}
} // namespace

ModelGrade gradeWhole(const KanaModel &model, const DrawnSet &drawn, const Limits &limits)
{
    const int n = drawn.size();
    ModelGrade best;
    ShapeMemo shapes(model, drawn);
    for (const Similarity &start : {Similarity{}, boundsFit(model, drawn, n)}) {
        // The drawing's bounds are a second guess at its frame, needed only
        // when the pad's frame did not find every stroke right.
        if (best.model && allRight(best.alignment, model))
            break;
        Similarity fit = start;
        int fitted = 0;
        for (int round = 0;; ++round) {
            PairTable table(model, drawn, n, fit, limits, &shapes);
            Alignment alignment = alignInOrder(table, false);
            const Refit next = round + 1 < kFitRounds
                                   ? refit(table, alignment, drawn, false, nearSize(start))
                                   : Refit{};
            if (next.pairs == 0) {
                checkOrder(table, &alignment, false);
                if (!best.model || alignment.cost < best.alignment.cost)
                    best = ModelGrade{&model, alignment, fit, fitted, {}};
                break;
            }
            fit = next.fit;
            fitted = next.pairs;
        }
    }
    best.check = judge(model, best.alignment, drawn, n);
    return best;
}

ModelGrade gradeUnderWay(const KanaModel &model, const DrawnSet &drawn, int count,
                         const Limits &limits)
{
    ShapeMemo shapes(model, drawn);
    if (count <= 1) {
        // Nothing says yet how large the learner writes, or where: the first
        // stroke is judged by its shape and its direction alone.
        PairTable table(model, drawn, count, limits, &shapes);
        Alignment alignment = alignInOrder(table, true);
        checkOrder(table, &alignment, true);
        ModelGrade grade{&model, alignment, {}, 0, {}};
        // The stroke's own size and place are all there is to lay the model on
        // (the ghost of a stroke to follow), right or not.
        for (const Step &step : alignment.steps) {
            if (step.kind == Step::Match)
                grade.fit = table.frameFor(step.drawn, 1, step.unit, 1);
        }
        grade.check = judge(model, alignment, drawn, count);
        return grade;
    }
    // The frame is fitted to the strokes before the last: from the pad's
    // square, and when that does not find each of them right, also from each
    // stroke's own frame (a kana written small or far from the middle).
    QList<Frame> frames{fitEarlier(model, drawn, count - 1, false, limits, shapes)};
    if (!frames.front().allFound)
        frames << fitEarlier(model, drawn, count - 1, true, limits, shapes);
    ModelGrade best;
    for (const Frame &frame : frames) {
        PairTable table(model, drawn, count, frame.fit, loosened(limits, frame.fitted), &shapes);
        Alignment alignment = alignInOrder(table, true);
        checkOrder(table, &alignment, true);
        if (!best.model || alignment.cost < best.alignment.cost)
            best = ModelGrade{&model, alignment, frame.fit, frame.fitted, {}};
    }
    best.check = judge(model, best.alignment, drawn, count);
    return best;
}

DrawingCheck judge(const KanaModel &model, const Alignment &alignment, const DrawnSet &drawn,
                   int drawnCount)
{
    const QList<ModelUnit> &units = model.units();
    const int strokeCount = int(model.strokes().size());
    DrawingCheck check;
    check.known = true;
    check.kana = model.kana();
    check.font = model.font();
    check.cost = alignment.cost;
    check.strokes.resize(strokeCount);
    check.drawn.resize(drawnCount);

    struct UnitState
    {
        bool covered = false;
        PairScore score;
        QList<int> drawn;
    };
    QList<UnitState> state(units.size());
    QList<int> joinedWith(strokeCount, -1);
    QList<bool> split(strokeCount, false);
    QList<bool> swapped(strokeCount, false);
    auto cover = [&](int unit, const PairScore &score, int first, int run) {
        UnitState &s = state[unit];
        s.covered = true;
        s.score = score;
        for (int d = first; d < first + run; ++d)
            s.drawn << d;
    };
    for (const Step &step : alignment.steps) {
        switch (step.kind) {
        case Step::Match:
            cover(step.unit, step.score, step.drawn, 1);
            break;
        case Step::Join: {
            for (int u = step.unit; u < step.unit + step.units; ++u)
                cover(u, step.score, step.drawn, 1);
            const int first = units[step.unit].stroke;
            const int last = units[step.unit + step.units - 1].stroke;
            bool accepted = true;
            for (int s = first; s < last; ++s)
                accepted = accepted && model.joinAccepted(s);
            if (!accepted && step.score.quality != Quality::Poor) {
                for (int s = first; s <= last; ++s)
                    joinedWith[s] = s == first ? first + 1 : first;
            }
            break;
        }
        case Step::Split:
            cover(step.unit, step.score, step.drawn, step.drawnRun);
            if (step.score.quality != Quality::Poor)
                split[units[step.unit].stroke] = true;
            break;
        case Step::Swap:
            cover(step.unit + 1, step.score, step.drawn, 1);
            cover(step.unit, step.second, step.drawn + 1, 1);
            swapped[units[step.unit].stroke] = true;
            break;
        case Step::Extra:
        case Step::Missing:
            break;
        }
    }

    for (int s = 0; s < strokeCount; ++s) {
        StrokeJudgement &j = check.strokes[s];
        const ModelStroke &stroke = model.strokes()[s];
        int covered = 0;
        int parts = 0;
        const UnitState *worst = nullptr;
        bool anyReversed = false;
        for (int u = 0; u < units.size(); ++u) {
            if (units[u].stroke != s)
                continue;
            ++parts;
            const UnitState &us = state[u];
            if (!us.covered)
                continue;
            ++covered;
            for (int d : us.drawn) {
                if (!j.drawn.contains(d))
                    j.drawn << d;
            }
            if (!worst || us.score.error > worst->score.error)
                worst = &us;
            anyReversed = anyReversed || (us.score.reversed && !units[u].ring);
        }
        std::sort(j.drawn.begin(), j.drawn.end());
        if (covered == 0) {
            j.mark = Mark::Missing;
        } else if (joinedWith[s] >= 0) {
            j.mark = Mark::Joined;
            j.other = joinedWith[s];
        } else if (split[s]) {
            j.mark = Mark::Split;
        } else if (covered < parts) {
            j.mark = Mark::WrongShape;
            j.hint = Hint::NeedsDots;
        } else if (worst->score.quality == Quality::Poor) {
            j.mark = Mark::WrongShape;
            j.hint = worst->score.hint == Hint::None ? Hint::Shape : worst->score.hint;
            // Ticks where the ring belongs: more than one line, or one short open one.
            if (stroke.kind == StrokeKind::Ring &&
                (j.drawn.size() > 1 || (!drawn.looksClosed(j.drawn.front()) &&
                                        drawn.stroke(j.drawn.front()).length <
                                            0.6 * model.units()[firstUnit(model, s)].curve.length)))
                j.hint = Hint::NeedsRing;
            if (stroke.kind == StrokeKind::Dots && j.drawn.size() == 1 &&
                drawn.looksClosed(j.drawn.front()))
                j.hint = Hint::NeedsDots;
        } else if (anyReversed) {
            j.mark = Mark::Reversed;
        } else if (worst->score.quality == Quality::Note) {
            j.mark = Mark::RightWithNote;
            j.hint = worst->score.hint;
        } else if (swapped[s]) {
            j.mark = Mark::RightWithNote;
            j.hint = Hint::DotsSwapped;
        } else {
            j.mark = Mark::Right;
        }
    }

    if (alignment.reordered) {
        QList<int> drawnOrder;
        for (int s = 0; s < strokeCount; ++s) {
            if (!check.strokes[s].drawn.isEmpty())
                drawnOrder << s;
        }
        QList<int> inOrder = drawnOrder;
        std::sort(drawnOrder.begin(), drawnOrder.end(), [&](int a, int b) {
            return check.strokes[a].drawn.front() < check.strokes[b].drawn.front();
        });
        for (int at = 0; at < drawnOrder.size(); ++at) {
            StrokeJudgement &j = check.strokes[drawnOrder[at]];
            if (drawnOrder[at] != inOrder[at] && isRight(j.mark)) {
                j.mark = Mark::OutOfOrder;
                j.hint = Hint::None;
                j.other = inOrder[at];
            }
        }
    }

    bool notes = false;
    bool fail = false;
    for (int s = 0; s < strokeCount; ++s) {
        const StrokeJudgement &j = check.strokes[s];
        notes = notes || j.mark == Mark::RightWithNote;
        fail = fail || !isRight(j.mark);
        for (int d : j.drawn) {
            if (check.drawn[d].stroke < 0)
                check.drawn[d] = DrawnJudgement{j.mark, s};
        }
    }
    for (const DrawnJudgement &d : check.drawn)
        fail = fail || d.stroke < 0;
    check.verdict = fail ? Verdict::Fail : notes ? Verdict::PassWithNotes : Verdict::Pass;
    return check;
}

bool betterGrade(const ModelGrade &a, const ModelGrade &b)
{
    if (!b.model)
        return true;
    const int ra = verdictRank(a.check.verdict);
    const int rb = verdictRank(b.check.verdict);
    if (ra != rb)
        return ra < rb;
    return a.alignment.cost < b.alignment.cost;
}
