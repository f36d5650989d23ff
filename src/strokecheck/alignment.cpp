/*
 * Matches drawn strokes against the units of a kana model and finds the cheapest explanation of
 * the drawing. DrawnSet first maps the strokes through one similarity and prepares curves for
 * single strokes, for runs of neighbouring strokes and for lines with an end hook cut off.
 * PairTable scores a drawn line or run against a unit or joined units, keeps each result in a
 * cell, and can share shape slots with other tables through a ShapeMemo. The two aligners read
 * those cells: alignInOrder walks strokes and units forward together, alignAnyOrder lets strokes
 * take units in whatever order. Both return the chosen steps with their total cost.
 */
#include "strokecheck/alignment.h"

#include "strokecheck/end_hook.h"

#include <algorithm>
#include <cmath>

using namespace StrokeGeometry;

DrawnSet::DrawnSet(const QList<Polyline> &strokes, const Similarity &toBox)
{
    QList<Polyline> inBox;
    for (const Polyline &stroke : strokes) {
        Polyline line;
        line.reserve(stroke.size());
        for (const QPointF &p : stroke)
            line << toBox.map(p);
        inBox << line;
        m_single << resample(line, true);
        m_closed << isClosed(line);
        const EndHook hook = findEndHook(line);
        // A stroke without a hook still appends an empty curve and a null point, so m_unhooked and
        // m_hooks keep the same indices as m_single.
        m_unhooked << (hook.found ? resample(hook.kept, true) : Curve{});
        m_hooks << (hook.found ? hook.turn : QPointF());
    }
    const int n = size();
    for (int count = 2; count <= kMaxSplit; ++count) {
        // Runs that would pass the last stroke get an empty curve, so every count fills exactly n
        // entries and run() can compute an index without a lookup. With 4 strokes, the run of 3
        // starting at stroke 1 sits at (3 - 2) * 4 + 1 = 5.
        for (int first = 0; first < n; ++first) {
            m_runs << (first + count <= n ? resample(joined(inBox.mid(first, count)), true)
                                          : Curve{});
        }
    }
}

// Returns null for a run that doesn't fit in the set, which also hides the empty filler curves in
// m_runs. The pointer refers to the set's own storage, so the DrawnSet must outlive its use.
const Curve *DrawnSet::run(int first, int count) const
{
    if (count == 1)
        return first >= 0 && first < size() ? &m_single[first] : nullptr;
    if (count < 2 || count > kMaxSplit || first < 0 || first + count > size())
        return nullptr;
    return &m_runs[(count - 2) * size() + first];
}

// Sized by the whole drawn set, not by the count a table works on, so tables over different
// leading parts of the same drawing address the same slots. There is one layer for single pairs,
// kMaxJoin - 1 for joins and kMaxSplit - 1 for runs, and each slot holds two doubles starting at
// -1.
ShapeMemo::ShapeMemo(const KanaModel &model, const DrawnSet &drawn)
    : m_drawn(drawn.size()), m_units(int(model.units().size())),
      m_shapes(size_t(m_drawn * m_units * (1 + KanaModel::kMaxJoin - 1 + DrawnSet::kMaxSplit - 1) *
                      kVariants * 2),
               -1.0)
{
}

// Returns the first of two neighbouring doubles. A join and a run can't be combined: when units is
// above 1, drawnRun is ignored in choosing the layer. With kMaxJoin at 3, a join of 2 units is
// layer 1 and a run of 2 drawn strokes is layer 3.
double *ShapeMemo::at(int drawn, int drawnRun, int unit, int units, int variant)
{
    // Layer 0: single pairs; then joins of 2, 3 units; then runs of 2, 3 drawn.
    const int layer = units > 1 ? units - 1 : drawnRun > 1 ? KanaModel::kMaxJoin + drawnRun - 2 : 0;
    return &m_shapes[size_t((((layer * m_drawn + drawn) * m_units + unit) * kVariants + variant) *
                            2)];
}

// Covers only the first count strokes of the set, capped at its size, so a drawing can be scored
// up to a given stroke. The join and split tables hold one block per length, starting at length 2.
PairTable::PairTable(const KanaModel &model, const DrawnSet &drawn, int count,
                     const Similarity &fit, const Limits &limits, ShapeMemo *shapes)
    : m_model(model), m_drawn(drawn), m_drawnCount(std::min(count, drawn.size())),
      m_unitCount(int(model.units().size())), m_fit(fit), m_limits(limits), m_shapes(shapes),
      m_match(size_t(m_drawnCount * m_unitCount)),
      m_join(size_t(m_drawnCount * m_unitCount * (KanaModel::kMaxJoin - 1))),
      m_split(size_t(m_drawnCount * m_unitCount * (DrawnSet::kMaxSplit - 1)))
{
}

PairTable::PairTable(const KanaModel &model, const DrawnSet &drawn, int count, const Limits &limits,
                     ShapeMemo *shapes)
    : PairTable(model, drawn, count, Similarity{}, limits, shapes)
{
    m_ownFrames = true;
}

// Scales the drawn curve to the model's radius, within the fit limits, and puts its centroid on
// the model's. With scale 2, a drawn centroid at 10 and a model centroid at 50, the shift is 50 -
// 20 = 30, and 10 * 2 + 30 gives 50. A dot has almost no radius to divide by, so it keeps scale 1.
Similarity ownFrame(const Curve &drawn, const Curve &model)
{
    const double scale = drawn.radius > 1e-6
                             ? std::clamp(model.radius / drawn.radius, kMinFitScale, kMaxFitScale)
                             : 1.0;
    return {scale, model.centroid - drawn.centroid * scale};
}

Similarity PairTable::frameFor(int drawn, int count, int unit, int units) const
{
    return m_ownFrames ? ownFrame(*m_drawn.run(drawn, count), unitCurve(unit, units)) : m_fit;
}

Curve PairTable::drawnCurve(int drawn, int count, int unit, int units) const
{
    return mapped(*m_drawn.run(drawn, count), frameFor(drawn, count, unit, units));
}

const Curve &PairTable::unitCurve(int unit, int units) const
{
    return units == 1 ? m_model.units()[unit].curve : *m_model.joinedUnits(unit, units);
}

// Variant numbers start at 1 because 0 stands for the unit's full curve, hence the subtraction.
// Joined units have no variants here and use their joined curve.
const Curve &PairTable::scoredCurve(int unit, int units, const PairScore &score) const
{
    if (units == 1 && score.variant > 0)
        return m_model.units()[unit].variants[score.variant - 1].curve;
    return unitCurve(unit, units);
}

// Computes the score on the first request and returns the stored one afterwards. The vectors keep
// their size after construction, so a returned reference stays valid while further cells are
// filled; the swap step in alignInOrder holds two at once.
const PairScore &PairTable::cell(std::vector<Cell> &cells, size_t index, int drawn, int drawnRun,
                                 int unit, int units)
{
    Cell &c = cells[index];
    if (!c.done) {
        c.done = true;
        c.score = score(drawn, drawnRun, unit, units);
    }
    return c.score;
}

// Scores one pairing without the cache. The run and the units must exist, since the pointer from
// run() is dereferenced unchecked; the aligners' loop bounds see to that.
PairScore PairTable::score(int drawn, int drawnRun, int unit, int units)
{
    const Similarity frame = frameFor(drawn, drawnRun, unit, units);
    const Curve line = mapped(*m_drawn.run(drawn, drawnRun), frame);
    if (drawnRun > 1) {
        // Written in more than one go: each go starts close to where the last one ended.
        const double allowed = 4 + 0.1 * unitCurve(unit, units).length;
        for (int d = drawn; d + 1 < drawn + drawnRun; ++d) {
            const QPointF gap =
                (m_drawn.stroke(d + 1).points.front() - m_drawn.stroke(d).points.back()) *
                frame.scale;
            if (std::hypot(gap.x(), gap.y()) > allowed)
                return PairScore{};
        }
    }
    const ModelUnit &model = m_model.units()[unit];
    auto memo = [&](int variant) {
        return m_shapes ? m_shapes->at(drawn, drawnRun, unit, units, variant) : nullptr;
    };
    // The voicing marks sit loosely at the kana's shoulder: their place is
    // judged more widely than a stroke's.
    Limits limits = m_limits;
    const StrokeKind kind = m_model.strokes()[model.stroke].kind;
    if (kind != StrokeKind::Line && m_model.units()[unit + units - 1].stroke == model.stroke)
        limits.position *= kMarkPlace;
    PairScore best = scoreLine(line, unit, units, limits, memo);
    // Ended in a hook towards the next stroke: the line is also taken without it.
    if (drawnRun == 1 && units == 1 && hooksTowardsNext(drawn, unit)) {
        const Curve &kept = *m_drawn.unhooked(drawn);
        // Cutting the hook moves the centroid and changes the radius, so with own frames the kept
        // part is fitted afresh. It gets no memo slots, because those are indexed by the drawn
        // stroke alone and belong to the line with its hook.
        const Similarity keptFrame = m_ownFrames ? ownFrame(kept, model.curve) : m_fit;
        PairScore unhooked =
            scoreLine(mapped(kept, keptFrame), unit, units, limits, [](int) { return nullptr; });
        // A reversed reading is refused here, as the hook was cut from the drawn end and would
        // then lie at the model line's start.
        if (!unhooked.reversed && unhooked.error < best.error) {
            best = unhooked;
            best.unhooked = true;
        }
    }
    // A line written in more than one go is called so only when the goes make
    // the line well.
    if (drawnRun > 1 && best.quality != Quality::Good)
        return PairScore{};
    return best;
}

// Compares the hook's direction with the way from this unit's end to the start of the next stroke.
// The hook isn't passed through the fit, because scaling and shifting leave its direction
// unchanged. Rings, marks and the last stroke have no hook accepted.
bool PairTable::hooksTowardsNext(int drawn, int unit) const
{
    const ModelUnit &model = m_model.units()[unit];
    const QList<ModelStroke> &strokes = m_model.strokes();
    if (!m_drawn.unhooked(drawn) || model.ring || strokes[model.stroke].kind != StrokeKind::Line ||
        model.stroke + 1 >= strokes.size())
        return false;
    const QPointF towards =
        strokes[model.stroke + 1].parts.front().front() - model.curve.points.back();
    const QPointF hook = m_drawn.hook(drawn);
    const double reach = std::hypot(towards.x(), towards.y());
    const double size = std::hypot(hook.x(), hook.y());
    // The division below needs both lengths above zero, and a next stroke starting very close
    // gives no dependable direction.
    if (reach < kHookReach || size <= 0)
        return false;
    // Within 60° of the way to the next stroke.
    return (towards.x() * hook.x() + towards.y() * hook.y()) / (reach * size) >= 0.5;
}

// Tries the full model line first, then the unit's shortened or lengthened variants, and returns
// the best with its variant number. Joins are compared only with the joined curve.
PairScore PairTable::scoreLine(const Curve &line, int unit, int units, const Limits &limits,
                               const std::function<double *(int)> &memo) const
{
    const ModelUnit &model = m_model.units()[unit];
    const bool ring = units == 1 && model.ring;
    PairScore best = scorePair(line, unitCurve(unit, units), ring, limits, memo(0));
    // Ended early or late: the line is also compared with the model's line cut
    // or carried on to match, and taken as such when that fits right.
    const double ratio = line.length / std::max(model.curve.length, 1e-9);
    // Variants are tried only when the length is off by more than 8 percent and the full line was
    // already usable. A drawn line of 80 against a model of 100 gives a ratio of 0.8, so only
    // variants with a fraction below 1 are looked at.
    if (units == 1 && best.usable() && std::abs(ratio - 1) > 0.08) {
        for (int v = 0; v < model.variants.size(); ++v) {
            const EndVariant &variant = model.variants[v];
            if ((variant.fraction < 1) != (ratio < 1))
                continue;
            PairScore ended = scorePair(line, variant.curve, false, limits, memo(v + 1));
            // Taken only when the drawn line's length agrees with the variant's.
            if (ended.quality == Quality::Poor || ended.error >= best.error ||
                ended.lengthError > 1)
                continue;
            best = ended;
            best.variant = v + 1;
            // A fifth short or long is right, with a note.
            if (std::abs(variant.fraction - 1) > 0.15 && best.error <= 1.01) {
                best.error = 1.01;
                best.hint = variant.fraction < 1 ? Hint::TooShort : Hint::TooLong;
                best.settle(limits);
            }
        }
    }
    return best;
}

const PairScore &PairTable::match(int drawn, int unit)
{
    return cell(m_match, size_t(drawn * m_unitCount + unit), drawn, 1, unit, 1);
}

// With 4 strokes and 5 units, stroke 1 joined over 3 units from unit 2 uses index ((3 - 2) * 4 +
// 1) * 5 + 2 = 27. units must lie between 2 and kMaxJoin.
const PairScore &PairTable::join(int drawn, int unit, int units)
{
    const size_t index = size_t(((units - 2) * m_drawnCount + drawn) * m_unitCount + unit);
    return cell(m_join, index, drawn, 1, unit, units);
}

const PairScore &PairTable::split(int drawn, int count, int unit)
{
    const size_t index = size_t(((count - 2) * m_drawnCount + drawn) * m_unitCount + unit);
    return cell(m_split, index, drawn, count, unit, 1);
}

namespace {
constexpr double kNone = 1e18;

// A join across strokes costs extra unless the kana is commonly written so.
double joinPenalty(const KanaModel &model, int unit, int units)
{
    const int first = model.units()[unit].stroke;
    const int last = model.units()[unit + units - 1].stroke;
    for (int s = first; s < last; ++s) {
        if (!model.joinAccepted(s))
            return kJoinCost;
    }
    return 0;
}

// Leaving out a stroke costs the same however many parts it has.
std::vector<double> unitMissingCosts(const KanaModel &model)
{
    std::vector<double> costs;
    for (const ModelUnit &unit : model.units())
        costs.push_back(kMissingCost / double(model.strokes()[unit.stroke].parts.size()));
    return costs;
}
} // namespace

// Finds the cheapest path through a grid where state (i, u) means that i strokes and u units are
// dealt with. With openEnd, units after the last drawn stroke may be left without cost, as for a
// kana still being written; units skipped before that still cost.
Alignment alignInOrder(PairTable &table, bool openEnd)
{
    const int n = table.drawnCount();
    const int k = table.unitCount();
    const KanaModel &model = table.model();
    const int width = k + 1;
    const std::vector<double> missingCost = unitMissingCosts(model);
    std::vector<double> best(size_t((n + 1) * width), kNone);
    std::vector<Step> how(size_t((n + 1) * width));
    std::vector<int> from(size_t((n + 1) * width), -1);
    best[0] = 0;
    // Records a step only if it is strictly cheaper, so on a tie the one found first stays. Steps
    // that would overrun either side are dropped.
    auto relax = [&](int i, int u, int ni, int nu, double cost, const Step &step) {
        if (ni > n || nu > k || cost >= kNone)
            return;
        const size_t at = size_t(ni * width + nu);
        const double total = best[size_t(i * width + u)] + cost;
        if (total < best[at]) {
            best[at] = total;
            how[at] = step;
            from[at] = i * width + u;
        }
    };
    // Every step raises i, or keeps i and raises u, so a state's cost is final by the time this
    // order reaches it. New kinds of step must keep to that.
    for (int i = 0; i <= n; ++i) {
        for (int u = 0; u <= k; ++u) {
            if (best[size_t(i * width + u)] >= kNone)
                continue;
            Step step;
            if (i < n) {
                step.kind = Step::Extra;
                step.drawn = i;
                relax(i, u, i + 1, u, kExtraCost, step);
            }
            if (u < k) {
                step = Step{};
                step.kind = Step::Missing;
                step.unit = u;
                relax(i, u, i, u + 1, missingCost[size_t(u)], step);
            }
            if (i >= n || u >= k)
                continue;
            const PairScore &m = table.match(i, u);
            if (m.usable()) {
                step = Step{};
                step.kind = Step::Match;
                step.drawn = i;
                step.unit = u;
                step.score = m;
                relax(i, u, i + 1, u + 1, m.cost, step);
            }
            for (int units = 2; units <= KanaModel::kMaxJoin && u + units <= k; ++units) {
                const PairScore &j = table.join(i, u, units);
                if (!j.usable())
                    continue;
                step = Step{};
                step.kind = Step::Join;
                step.drawn = i;
                step.unit = u;
                step.units = units;
                step.score = j;
                relax(i, u, i + 1, u + units, j.cost + joinPenalty(model, u, units), step);
            }
            for (int count = 2; count <= DrawnSet::kMaxSplit && i + count <= n; ++count) {
                const PairScore &s = table.split(i, count, u);
                if (!s.usable())
                    continue;
                step = Step{};
                step.kind = Step::Split;
                step.drawn = i;
                step.drawnRun = count;
                step.unit = u;
                step.score = s;
                relax(i, u, i + count, u + 1, s.cost + kSplitCost, step);
            }
            // Two neighbouring units of one stroke drawn in exchanged order. The scores are kept
            // in drawn order: score belongs to stroke i with unit u + 1, second to stroke i + 1
            // with unit u.
            if (i + 1 < n && u + 1 < k && model.units()[u].stroke == model.units()[u + 1].stroke) {
                const PairScore &a = table.match(i, u + 1);
                const PairScore &b = table.match(i + 1, u);
                if (a.usable() && b.usable()) {
                    step = Step{};
                    step.kind = Step::Swap;
                    step.drawn = i;
                    step.drawnRun = 2;
                    step.unit = u;
                    step.units = 2;
                    step.score = a;
                    step.second = b;
                    relax(i, u, i + 2, u + 2, a.cost + b.cost + kSwapCost, step);
                }
            }
        }
    }
    // States are stored as i * width + u. With 2 strokes and 3 units the width is 4, so the full
    // end is 2 * 4 + 3 = 11, and an open end may be anything from 8 to 11.
    int end = n * width + k;
    if (openEnd) {
        for (int u = 0; u <= k; ++u) {
            if (best[size_t(n * width + u)] < best[size_t(end)])
                end = n * width + u;
        }
    }
    Alignment alignment;
    alignment.cost = best[size_t(end)];
    // Walks back from the end to state 0, so prepending puts the steps in forward order.
    for (int at = end; at > 0 && from[size_t(at)] >= 0; at = from[size_t(at)])
        alignment.steps.prepend(how[size_t(at)]);
    return alignment;
}

// Assigns each stroke to a unit not yet taken, or counts it as extra. Only single matches are
// considered, with no joins, splits or swaps.
Alignment alignAnyOrder(PairTable &table, bool openEnd)
{
    const int n = table.drawnCount();
    const int k = table.unitCount();
    Alignment alignment;
    // The table doubles with each unit: 12 units already make 4096 masks per stroke. Above that a
    // default Alignment without steps is returned, so a caller must be ready for an empty result.
    if (k > 12)
        return alignment;
    const int masks = 1 << k;
    std::vector<double> best(size_t((n + 1) * masks), kNone);
    // Holds the unit taken by the last stroke, -1 for an extra stroke and -2 for a state not
    // reached. Bit u of the mask is set once unit u is taken, so units 0 and 2 give mask 5.
    std::vector<int> choice(size_t((n + 1) * masks), -2);
    best[0] = 0;
    for (int i = 0; i < n; ++i) {
        for (int mask = 0; mask < masks; ++mask) {
            const double here = best[size_t(i * masks + mask)];
            if (here >= kNone)
                continue;
            const size_t extra = size_t((i + 1) * masks + mask);
            if (here + kExtraCost < best[extra]) {
                best[extra] = here + kExtraCost;
                choice[extra] = -1;
            }
            for (int u = 0; u < k; ++u) {
                if (mask & (1 << u))
                    continue;
                const PairScore &m = table.match(i, u);
                if (!m.usable())
                    continue;
                const size_t next = size_t((i + 1) * masks + (mask | (1 << u)));
                if (here + m.cost < best[next]) {
                    best[next] = here + m.cost;
                    choice[next] = u;
                }
            }
        }
    }
    const std::vector<double> missingCost = unitMissingCosts(table.model());
    int bestMask = -1;
    double bestCost = kNone;
    // Untaken units are charged only here, since no order among them matters. With openEnd they
    // are neither charged nor listed, wherever they stand in the kana.
    for (int mask = 0; mask < masks; ++mask) {
        const double here = best[size_t(n * masks + mask)];
        if (here >= kNone)
            continue;
        double total = here;
        for (int u = 0; u < k && !openEnd; ++u)
            total += mask & (1 << u) ? 0.0 : missingCost[size_t(u)];
        if (total < bestCost) {
            bestCost = total;
            bestMask = mask;
        }
    }
    if (bestMask < 0)
        return alignment;
    alignment.cost = bestCost;
    // Taken as a copy, because the walk back clears one bit per match while the missing units
    // below are read from the unchanged bestMask.
    int mask = bestMask;
    for (int i = n; i > 0; --i) {
        const int u = choice[size_t(i * masks + mask)];
        Step step;
        step.drawn = i - 1;
        if (u < 0) {
            step.kind = Step::Extra;
        } else {
            step.kind = Step::Match;
            step.unit = u;
            step.score = table.match(i - 1, u);
            mask &= ~(1 << u);
        }
        alignment.steps.prepend(step);
    }
    // Missing units follow all the drawn strokes, in unit order, unlike alignInOrder, which places
    // them where they were skipped.
    if (!openEnd) {
        for (int u = 0; u < k; ++u) {
            if (!(bestMask & (1 << u))) {
                Step step;
                step.kind = Step::Missing;
                step.unit = u;
                alignment.steps << step;
            }
        }
    }
    return alignment;
}
