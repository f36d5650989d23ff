#pragma once

#include "strokecheck/kana_model.h"
#include "strokecheck/pair_score.h"

#include <QList>
#include <functional>
#include <vector>

// The learner's strokes, smoothed and resampled in the box of the model
// (before the fit to the model), with every run of two or three of them
// joined end to start, for strokes written in more than one go.
class DrawnSet
{
public:
    DrawnSet(const QList<Polyline> &strokes, const Similarity &toBox);

    int size() const { return int(m_single.size()); }
    const StrokeGeometry::Curve &stroke(int i) const { return m_single[i]; }
    // Strokes first … first + count − 1 as one line (count 2 or 3); null past the end.
    const StrokeGeometry::Curve *run(int first, int count) const;
    bool looksClosed(int i) const { return m_closed[i]; }
    // Stroke i without the hook it ends in; null when it ends in none.
    const StrokeGeometry::Curve *unhooked(int i) const
    {
        return m_hooks[i].isNull() ? nullptr : &m_unhooked[i];
    }
    // From where stroke i's hook turns to its end.
    QPointF hook(int i) const { return m_hooks[i]; }
    static constexpr int kMaxSplit = 3;

private:
    QList<StrokeGeometry::Curve> m_single;
    QList<StrokeGeometry::Curve> m_unhooked;
    QList<QPointF> m_hooks;              // null for none
    QList<StrokeGeometry::Curve> m_runs; // [(count − 2) * size + first]
    QList<bool> m_closed;
};

// The shapes of the pairs of one drawing and one model, kept from one fit
// to the next (a shape does not depend on the fit).
class ShapeMemo
{
public:
    ShapeMemo(const KanaModel &model, const DrawnSet &drawn);
    // Forward and reversed shape of one pair (with the model line's end
    // variant, 0 for none); below 0 when not yet known.
    double *at(int drawn, int drawnRun, int unit, int units, int variant);
    // 0: the model's line; 1 … 4: its end variants.
    static constexpr int kVariants = 5;

private:
    int m_drawn;
    int m_units;
    std::vector<double> m_shapes;
};

// The sizes a drawing may be fitted at: from half the model's (a kana filling
// a pad twice the model's box) to three times (a kana a third of the pad).
inline constexpr double kMinFitScale = 0.5;
inline constexpr double kMaxFitScale = 3.0;

// A drawn line laid on a model line by its own centre and size alone.
Similarity ownFrame(const StrokeGeometry::Curve &drawn, const StrokeGeometry::Curve &model);

// Every comparison between the first `count` drawn strokes and the model's
// units under one fit, worked out when first asked for.
class PairTable
{
public:
    PairTable(const KanaModel &model, const DrawnSet &drawn, int count, const Similarity &fit,
              const Limits &limits, ShapeMemo *shapes = nullptr);
    // Before anything says how large the learner writes or where: each pair
    // is laid in its own frame (ownFrame), so that only its shape and its
    // direction count.
    PairTable(const KanaModel &model, const DrawnSet &drawn, int count, const Limits &limits,
              ShapeMemo *shapes = nullptr);

    int drawnCount() const { return m_drawnCount; }
    int unitCount() const { return m_unitCount; }
    const KanaModel &model() const { return m_model; }
    const Similarity &fit() const { return m_fit; }
    bool ownFrames() const { return m_ownFrames; }

    const PairScore &match(int drawn, int unit);
    const PairScore &join(int drawn, int unit, int units);  // one drawn, several units
    const PairScore &split(int drawn, int count, int unit); // several drawn, one unit

    // The drawn line (or run) in the model's box, as scored against a unit
    // (the unit matters only in own frames).
    StrokeGeometry::Curve drawnCurve(int drawn, int count, int unit = 0, int units = 1) const;
    // The frame a pair is scored in.
    Similarity frameFor(int drawn, int count, int unit, int units) const;
    const StrokeGeometry::Curve &unitCurve(int unit, int units) const;
    // The model line a score was taken against (an end variant, perhaps).
    const StrokeGeometry::Curve &scoredCurve(int unit, int units, const PairScore &score) const;

private:
    struct Cell
    {
        bool done = false;
        PairScore score;
    };
    const PairScore &cell(std::vector<Cell> &cells, size_t index, int drawn, int drawnRun, int unit,
                          int units);
    PairScore score(int drawn, int drawnRun, int unit, int units);
    // A line in the model's box against a unit, and against its end variants.
    PairScore scoreLine(const StrokeGeometry::Curve &line, int unit, int units,
                        const Limits &limits, const std::function<double *(int)> &memo) const;
    // The drawn stroke ends in a hook the way the unit's next stroke starts.
    bool hooksTowardsNext(int drawn, int unit) const;

    const KanaModel &m_model;
    const DrawnSet &m_drawn;
    int m_drawnCount;
    int m_unitCount;
    Similarity m_fit;
    bool m_ownFrames = false;
    Limits m_limits;
    ShapeMemo *m_shapes;
    std::vector<Cell> m_match;
    std::vector<Cell> m_join;
    std::vector<Cell> m_split;
};

struct Step
{
    enum Kind
    {
        Match, // drawn ↔ unit
        Join,  // one drawn ↔ units unit … unit + units − 1
        Split, // drawn … drawn + drawnRun − 1 ↔ one unit
        Swap,  // drawn ↔ unit + 1 and drawn + 1 ↔ unit (the two ticks of a voicing mark)
        Extra,
        Missing
    };
    Kind kind = Match;
    int drawn = -1;
    int drawnRun = 1;
    int unit = -1;
    int units = 1;
    PairScore score;
    PairScore second; // Swap: drawn + 1 ↔ unit
};

struct Alignment
{
    double cost = 1e18;
    QList<Step> steps;
    bool reordered = false; // taken from the any-order pairing

    bool valid() const { return cost < 1e17; }
};

// The cheapest pairing that keeps the writing order; with openEnd the
// model's last units may be left for later at no cost (a drawing under way).
Alignment alignInOrder(PairTable &table, bool openEnd);
// The cheapest one-to-one pairing in any order (no joins or splits).
Alignment alignAnyOrder(PairTable &table, bool openEnd);

inline constexpr double kMarkPlace = 1.5;
// A hook points at the next stroke's start only when that is this far off.
inline constexpr double kHookReach = 2.0;
inline constexpr double kJoinCost = 1.0;
inline constexpr double kSplitCost = 1.0;
inline constexpr double kSwapCost = 0.3;
// The any-order pairing must be cheaper by this much to call strokes out of order.
inline constexpr double kReorderMargin = 1.0;
