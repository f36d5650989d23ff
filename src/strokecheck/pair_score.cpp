/*
 * Compares one drawn curve with one model curve and says how far off it is and what to tell about
 * it. scorePair divides each measured difference by the amount allowed for it, so that 1 is the
 * edge of good for them all, and the largest of these errors sets the score and the hint. Limits
 * widen or narrow the allowances, and PairScore::settle turns the error into a quality and a cost.
 */
#include "strokecheck/pair_score.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace StrokeGeometry;

// scale multiplies the allowances in scorePair, so a larger one forgives more; Normal keeps the
// default.
Limits Limits::forLeniency(Leniency leniency)
{
    Limits limits;
    switch (leniency) {
    case Leniency::Lenient:
        limits.scale = 1.3;
        break;
    case Leniency::Normal:
        break;
    case Leniency::Strict:
        limits.scale = 0.8;
        break;
    }
    return limits;
}

namespace {
// The axis with the larger offset names the fault, a tie going to the vertical. An offset of (5,
// −8) is too high, as y grows downwards.
Hint placeHint(QPointF offset)
{
    if (std::abs(offset.x()) > std::abs(offset.y()))
        return offset.x() > 0 ? Hint::TooFarRight : Hint::TooFarLeft;
    return offset.y() > 0 ? Hint::TooLow : Hint::TooHigh;
}

Curve centredAndScaled(const Curve &curve, double radius)
{
    const double scale = curve.radius > 1e-6 ? radius / curve.radius : 1.0;
    return mapped(curve, {scale, -curve.centroid * scale});
}
} // namespace

void PairScore::settle(const Limits &limits)
{
    quality = error <= 1 ? Quality::Good : error <= limits.noteBand ? Quality::Note : Quality::Poor;
    // The reversal is added after the cap, so it still counts when the error is beyond kPoorCost.
    cost = std::min(error, kPoorCost) + (reversed ? kReversedCost : 0.0);
}

PairScore scorePair(const Curve &drawn, const Curve &model, bool ring, const Limits &limits,
                    double *shapes)
{
    PairScore score;
    const double length = model.length;
    const double place = limits.scale * limits.position;
    score.offset = drawn.centroid - model.centroid;
    // Pairs far apart end here with only the offset filled in. For a length of 100 and place 1 the
    // cut is at 50, while allowPosition would be 12.
    if (distance(drawn.centroid, model.centroid) > (30 + 0.2 * length) * place)
        return score;

    const double allowPosition = (6 + 0.06 * length) * place;
    const double allowStart = (8 + 0.08 * length) * place;
    const double allowEnd = (9 + 0.2 * length) * place;
    const double allowShape = (3.5 + 0.25 * model.radius) * limits.scale;
    // In proportion, short lines vary more: a tick may be half or twice as long.
    const double allowLength = (0.2 + 5 / std::max(length, 1.0)) * limits.scale * limits.length;

    score.lengthRatio = std::max(drawn.length, 0.01) / std::max(length, 0.01);
    // The logarithm makes half and double equally wrong, at about 0.69. With both factors at 1, a
    // model 10 long allows 0.7 and passes either; one 100 long allows 0.25, for an error near 2.8.
    score.lengthError = std::abs(std::log(score.lengthRatio)) / allowLength;

    struct Part
    {
        double error;
        Hint hint;
    };
    struct Parts
    {
        // Nothing checks the bounds when a part is added: a ring adds up to four, any other stroke
        // up to five.
        std::array<Part, 6> items{};
        int count = 0;
        Parts &operator<<(const Part &part)
        {
            items[size_t(count++)] = part;
            return *this;
        }
        const Part *begin() const { return items.data(); }
        const Part *end() const { return items.data() + count; }
    } parts;
    Curve oriented = drawn;
    if (ring) {
        score.position = loopDistance(drawn, model);
        // A ring closes: its ends meet, give or take a quarter of its length.
        const double gap = distance(drawn.points.front(), drawn.points.back());
        parts << Part{score.position / allowPosition, placeHint(score.offset)}
              << Part{gap / (0.25 * std::max(drawn.length, 1.0) * limits.scale), Hint::Shape};
    } else {
        const double forward = meanDistance(drawn, model);
        const double backward = meanDistanceReversed(drawn, model);
        score.reversed = backward < forward;
        if (score.reversed)
            oriented = reversed(drawn);
        score.position = std::min(forward, backward);
        score.start = distance(oriented.points.front(), model.points.front());
        score.end = distance(oriented.points.back(), model.points.back());
        // An end out of place is told as a length fault when the length is off by more than a
        // tenth.
        const Hint endHint = score.lengthRatio < 0.9   ? Hint::TooShort
                             : score.lengthRatio > 1.1 ? Hint::TooLong
                                                       : Hint::EndsElsewhere;
        parts << Part{score.position / allowPosition, placeHint(score.offset)}
              << Part{score.start / allowStart, Hint::StartsElsewhere}
              << Part{score.end / allowEnd, endHint};
    }
    parts << Part{score.lengthError, score.lengthRatio < 1 ? Hint::TooShort : Hint::TooLong};

    // The shape is the dearest measure: skipped when the pair is poor anyway.
    double worstSoFar = 0;
    for (const Part &part : parts)
        worstSoFar = std::max(worstSoFar, part.error);
    if (worstSoFar < 2 * limits.noteBand) {
        // When given, shapes holds two remembered distances, as drawn and reversed; a negative one
        // is not yet measured.
        double *known = shapes ? &shapes[score.reversed ? 1 : 0] : nullptr;
        if (known && *known >= 0) {
            score.shape = *known;
        } else {
            score.shape = ring ? loopDistance(centredAndScaled(drawn, model.radius),
                                              centredAndScaled(model, model.radius))
                               : shapeDistance(oriented, model, 0.5 * allowShape);
            if (known)
                *known = score.shape;
        }
        parts << Part{score.shape / allowShape, Hint::Shape};
    }

    // On a tie the part added first wins, so place is told before start and end.
    const Part worst = *std::max_element(
        parts.begin(), parts.end(), [](const Part &a, const Part &b) { return a.error < b.error; });
    score.error = worst.error;
    score.hint = worst.error > 1 ? worst.hint : Hint::None;
    score.settle(limits);
    return score;
}
