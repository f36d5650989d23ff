#pragma once

#include "strokecheck/curve.h"
#include "strokecheck/judgement.h"

// How one drawn line compares with one line of the model, both already in
// the model's box.

enum class Quality
{
    Good, // right
    Note, // right, with a remark
    Poor  // wrong
};

// The allowances, as multiples of the normal ones.
struct Limits
{
    double scale = 1.0;    // every allowance (the leniency)
    double position = 1.0; // place: wider while the learner's frame is not yet known
    double length = 1.0;   // size: likewise
    double noteBand = 1.4; // up to this multiple of an allowance: right with a note

    static Limits forLeniency(Leniency leniency);
};

struct PairScore
{
    Quality quality = Quality::Poor;
    bool reversed = false;
    Hint hint = Hint::None;
    double error = 1e9; // the largest fault as a multiple of its allowance
    double cost = 1e9;  // what the alignment pays for taking this pair
    // The measures behind it, in the box's units.
    double position = 0; // mean distance of corresponding points
    double start = 0;
    double end = 0;
    double shape = 0;
    double lengthRatio = 1;
    double lengthError = 0; // the length's fault as a multiple of its allowance
    QPointF offset;         // centre of the drawn line less centre of the model's
    int variant = 0;        // 0: the model's line as it is; v: its end variant v − 1
    bool unhooked = false;  // taken without the hook the drawn line ends in

    bool usable() const { return cost < 1e8; }
    // Quality and cost from the error.
    void settle(const Limits &limits);
};

// `drawn` is in the model's box; `ring`: the model line is a closed loop.
// The shape does not depend on the fit: `shapes` (forward, reversed; below 0
// when not yet known) keeps it between fits of the same pair.
PairScore scorePair(const StrokeGeometry::Curve &drawn, const StrokeGeometry::Curve &model,
                    bool ring, const Limits &limits, double *shapes = nullptr);

// The cost of leaving a drawn line unused, or a model line undrawn.
// (A voicing mark's two ticks share the cost of one stroke.)
inline constexpr double kExtraCost = 2.0;
inline constexpr double kMissingCost = 1.5;
// The most a poor pair costs: less than leaving both out, so that a stroke in
// the right place but of the wrong shape is called so.
inline constexpr double kPoorCost = 3.0;
inline constexpr double kReversedCost = 0.75;
