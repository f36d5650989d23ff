#pragma once

#include "strokecheck/similarity.h"
#include "strokes/stroke_data.h"

#include <array>

namespace StrokeGeometry {

// Every stroke is compared as this many points evenly spaced along its length.
inline constexpr int kPoints = 32;

// A stroke smoothed and resampled: the form every comparison works on.
struct Curve
{
    std::array<QPointF, kPoints> points{};
    double length = 0; // along the resampled points
    QPointF centroid;
    double radius = 0; // root mean square distance of the points from the centroid
};

// Resamples a polyline to kPoints even steps. With smoothing (drawn strokes),
// the line is first walked at unit steps and smoothed, which takes out the
// jitter of a hand or a mouse without moving the ends.
Curve resample(const Polyline &line, bool smooth);

// Lines drawn one after the other as one stroke, the pen going straight from
// each end to the next start.
Polyline joined(const QList<Polyline> &lines);

Curve mapped(const Curve &curve, const Similarity &by);
Curve reversed(const Curve &curve);

// The distance between two points.
double distance(QPointF a, QPointF b);
// Mean distance between corresponding points.
double meanDistance(const Curve &a, const Curve &b);
// The same, b taken from its end back to its start.
double meanDistanceReversed(const Curve &a, const Curve &b);
// A closed line has no start: the smallest mean distance over every starting
// point and both directions.
double loopDistance(const Curve &a, const Curve &b);

// Shape alone: both centred, a scaled to b's size, the discrete Fréchet
// distance at a few small turns of a; in b's units. Turns are tried only
// while the distance is above `enough`.
double shapeDistance(const Curve &a, const Curve &b, double enough = 0);

// Least squares scale and shift taking the points of `from` onto `to`.
struct PointPairs
{
    double sumW = 0;
    QPointF sumFrom, sumTo;
    double sumFromFrom = 0; // Σ w |from|²
    double sumFromTo = 0;   // Σ w from·to
    void add(const Curve &from, const Curve &to, double weight);
    bool isEmpty() const { return sumW <= 0; }
    // The best fit with its scale kept within [minScale, maxScale].
    Similarity fit(double minScale, double maxScale) const;
    // The best shift alone at a given scale.
    Similarity shiftAt(double scale) const;
};

bool isClosed(const Polyline &line);
double polylineLength(const Polyline &line);

} // namespace StrokeGeometry
