/*
 * Turns polylines into curves of kPoints evenly spaced points and measures how far two such curves
 * lie apart. resample does the reduction, and finish stores the length, centroid and radius that
 * later steps read instead of working them out again. Because the spacing is even, the mean
 * distances and PointPairs can pair points by index, while shapeDistance searches for the best
 * pairing that keeps the order. PointPairs gathers sums through add, and fit and shiftAt then read
 * a scale or shift from them.
 */
#include "strokecheck/curve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace StrokeGeometry {

double distance(QPointF a, QPointF b)
{
    const double dx = a.x() - b.x();
    const double dy = a.y() - b.y();
    return std::sqrt(dx * dx + dy * dy);
}

namespace {
// Points at equal steps along the line: `count` points from start to end.
std::vector<QPointF> evenSteps(const std::vector<QPointF> &line, int count)
{
    // along[i] is the distance walked from the start to point i. The line must hold at least one
    // point, and count must be at least 2 because the step divides by count - 1.
    std::vector<double> along(line.size(), 0.0);
    for (size_t i = 1; i < line.size(); ++i)
        along[i] = along[i - 1] + distance(line[i - 1], line[i]);
    const double total = along.back();
    std::vector<QPointF> out(size_t(count), line.front());
    // Without length there may be no second point to walk to, so every output point stays on the
    // first one.
    if (total <= 0)
        return out;
    size_t segment = 1;
    for (int k = 0; k < count; ++k) {
        const double at = total * k / (count - 1);
        // The target distance only grows with k, so segment moves forward and the whole walk is
        // one pass. With points at 0, 3 and 4 along the line and count 5, the target 3 is still
        // the end of segment 1, and the target 4 moves on to segment 2.
        while (segment + 1 < line.size() && along[segment] < at)
            ++segment;
        const double span = along[segment] - along[segment - 1];
        const double t = span > 0 ? std::clamp((at - along[segment - 1]) / span, 0.0, 1.0) : 0.0;
        out[size_t(k)] = line[segment - 1] + (line[segment] - line[segment - 1]) * t;
    }
    return out;
}

void smoothInPlace(std::vector<QPointF> &points)
{
    if (points.size() < 3)
        return;
    // The averages read from a copy so that a point already smoothed does not leak into its
    // neighbour. Heights 0, 4, 0 give (0 + 8 + 0) / 4 = 2 in the middle; the two ends are left out
    // of the loop and stay put.
    std::vector<QPointF> copy = points;
    for (size_t i = 1; i + 1 < points.size(); ++i)
        points[i] = (copy[i - 1] + copy[i] * 2 + copy[i + 1]) / 4;
}

// Derives length, centroid and radius from the points, so it has to run after the last change to
// them.
void finish(Curve &curve)
{
    QPointF sum;
    double length = 0;
    for (int i = 0; i < kPoints; ++i) {
        sum += curve.points[size_t(i)];
        if (i > 0)
            length += distance(curve.points[size_t(i - 1)], curve.points[size_t(i)]);
    }
    curve.length = length;
    curve.centroid = sum / kPoints;
    double spread = 0;
    for (const QPointF &p : curve.points) {
        const QPointF d = p - curve.centroid;
        spread += d.x() * d.x() + d.y() * d.y();
    }
    curve.radius = std::sqrt(spread / kPoints);
}

double squared(QPointF a, QPointF b)
{
    const double dx = a.x() - b.x();
    const double dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

// On squared distances: the same pairing, no square roots in the loop. Gives
// up (returning `bound`) once every path is known to exceed `bound`.
double frechetSquared(const std::array<QPointF, kPoints> &a, const std::array<QPointF, kPoints> &b,
                      double bound)
{
    std::array<double, kPoints> previous{};
    std::array<double, kPoints> current{};
    for (int i = 0; i < kPoints; ++i) {
        for (int j = 0; j < kPoints; ++j) {
            // reach is the smallest possible worst distance over all paths that arrive at pair (i,
            // j), each step advancing one line or both. Only the row before is needed, so two rows
            // stand in for the full table.
            const double d = squared(a[size_t(i)], b[size_t(j)]);
            double reach;
            if (i == 0 && j == 0)
                reach = d;
            else if (i == 0)
                reach = std::max(current[size_t(j - 1)], d);
            else if (j == 0)
                reach = std::max(previous[0], d);
            else
                reach = std::max(std::min({previous[size_t(j)], previous[size_t(j - 1)],
                                           current[size_t(j - 1)]}),
                                 d);
            current[size_t(j)] = reach;
        }
        // Every path must cross this row, and its worst distance cannot shrink later, so nothing
        // below bound can follow.
        if (*std::min_element(current.begin(), current.end()) >= bound)
            return bound;
        std::swap(previous, current);
    }
    return previous[kPoints - 1];
}
} // namespace

Curve resample(const Polyline &line, bool smooth)
{
    std::vector<QPointF> points;
    points.reserve(size_t(line.size()));
    for (const QPointF &p : line) {
        // Repeated points, as from a pen held still, add no length and would leave segments of
        // zero span.
        if (points.empty() || distance(points.back(), p) > 1e-9)
            points.push_back(p);
    }
    Curve curve;
    // An empty line gives the default curve, with all points at the origin and zero length and
    // radius.
    if (points.empty())
        return curve;
    if (points.size() == 1) {
        curve.points.fill(points.front());
        finish(curve);
        return curve;
    }
    if (smooth) {
        double total = 0;
        for (size_t i = 1; i < points.size(); ++i)
            total += distance(points[i - 1], points[i]);
        // A length of 10.2 gives 11 steps and so 12 points. At least 2 steps leave an inner point
        // to smooth, and the upper limit bounds the work on very long lines.
        const int steps = std::clamp(int(std::ceil(total)), 2, 4000);
        points = evenSteps(points, steps + 1);
        smoothInPlace(points);
        smoothInPlace(points);
    }
    const std::vector<QPointF> even = evenSteps(points, kPoints);
    std::copy(even.begin(), even.end(), curve.points.begin());
    finish(curve);
    return curve;
}

Polyline joined(const QList<Polyline> &lines)
{
    Polyline out;
    for (const Polyline &line : lines)
        out << line;
    return out;
}

Curve mapped(const Curve &curve, const Similarity &by)
{
    Curve out;
    for (int i = 0; i < kPoints; ++i)
        out.points[size_t(i)] = by.map(curve.points[size_t(i)]);
    // Scaling and shifting carry the mean along and stretch distances by the scale, so the stored
    // values can be converted without another pass; this relies on a positive scale.
    out.length = curve.length * by.scale;
    out.centroid = by.map(curve.centroid);
    out.radius = curve.radius * by.scale;
    return out;
}

Curve reversed(const Curve &curve)
{
    // Length, centroid and radius do not depend on direction, so the copied values stay valid.
    Curve out = curve;
    std::reverse(out.points.begin(), out.points.end());
    return out;
}

double meanDistance(const Curve &a, const Curve &b)
{
    double sum = 0;
    for (int i = 0; i < kPoints; ++i)
        sum += distance(a.points[size_t(i)], b.points[size_t(i)]);
    return sum / kPoints;
}

double meanDistanceReversed(const Curve &a, const Curve &b)
{
    double sum = 0;
    for (int i = 0; i < kPoints; ++i)
        sum += distance(a.points[size_t(i)], b.points[size_t(kPoints - 1 - i)]);
    return sum / kPoints;
}

double loopDistance(const Curve &a, const Curve &b)
{
    // The resampled loop repeats its first point last: kPoints − 1 distinct points.
    constexpr int period = kPoints - 1;
    double best = std::numeric_limits<double>::max();
    for (int shift = 0; shift < period; ++shift) {
        double forward = 0;
        double backward = 0;
        for (int i = 0; i < kPoints; ++i) {
            // Indices wrap at period, not kPoints, to step over the repeated point: with shift 2,
            // i = 30 reads point 1. Backward with the same shift reads 2, 1, 0, 30 and so on.
            forward += distance(a.points[size_t(i)], b.points[size_t((i + shift) % period)]);
            backward +=
                distance(a.points[size_t(i)], b.points[size_t((period - i + shift) % period)]);
        }
        best = std::min({best, forward, backward});
    }
    return best / kPoints;
}

double shapeDistance(const Curve &a, const Curve &b, double enough)
{
    // A line that is almost a dot has no usable size to divide by, so it keeps its own scale.
    const double scale = a.radius > 1e-6 ? b.radius / a.radius : 1.0;
    std::array<QPointF, kPoints> model{};
    for (int i = 0; i < kPoints; ++i)
        model[size_t(i)] = b.points[size_t(i)] - b.centroid;
    double best = std::numeric_limits<double>::max();
    for (double degrees : {0.0, -10.0, 10.0}) {
        // best holds a squared distance, hence the squared limit. The unturned line comes first,
        // so a good match costs a single comparison.
        if (best <= enough * enough)
            break;
        const double c = std::cos(degrees * M_PI / 180) * scale;
        const double s = std::sin(degrees * M_PI / 180) * scale;
        std::array<QPointF, kPoints> turned{};
        for (int i = 0; i < kPoints; ++i) {
            const QPointF p = a.points[size_t(i)] - a.centroid;
            turned[size_t(i)] = QPointF(c * p.x() - s * p.y(), s * p.x() + c * p.y());
        }
        // The best value so far serves as the bound, so a worse turn is dropped early and returns
        // that same value.
        best = std::min(best, frechetSquared(turned, model, best));
    }
    return std::sqrt(best);
}

void PointPairs::add(const Curve &from, const Curve &to, double weight)
{
    for (int i = 0; i < kPoints; ++i) {
        const QPointF f = from.points[size_t(i)];
        const QPointF t = to.points[size_t(i)];
        sumW += weight;
        sumFrom += f * weight;
        sumTo += t * weight;
        sumFromFrom += weight * (f.x() * f.x() + f.y() * f.y());
        sumFromTo += weight * (f.x() * t.x() + f.y() * t.y());
    }
}

Similarity PointPairs::fit(double minScale, double maxScale) const
{
    // Divides by the total weight, so isEmpty must be false before this or shiftAt is called.
    const QPointF meanFrom = sumFrom / sumW;
    const QPointF meanTo = sumTo / sumW;
    const double spread =
        sumFromFrom - sumW * (meanFrom.x() * meanFrom.x() + meanFrom.y() * meanFrom.y());
    const double cross = sumFromTo - sumW * (meanFrom.x() * meanTo.x() + meanFrom.y() * meanTo.y());
    // Points 0 and 2 going to 1 and 5 give spread 2 and cross 4, so scale 2 and shift 3 - 1 * 2 =
    // 1. The shift is taken after the clamp, so the two centres still meet when the scale is
    // limited. Coinciding source points say nothing about size and keep scale 1.
    const double scale = spread > 1e-9 ? std::clamp(cross / spread, minScale, maxScale) : 1.0;
    return {scale, meanTo - meanFrom * scale};
}

Similarity PointPairs::shiftAt(double scale) const
{
    return {scale, (sumTo - sumFrom * scale) / sumW};
}

bool isClosed(const Polyline &line)
{
    const double length = polylineLength(line);
    // The gap is judged against the line's own length: a path 37 long whose ends lie 3 apart
    // counts as closed, since 3 is below 3.7.
    return line.size() > 3 && length > 0 && distance(line.front(), line.back()) < 0.1 * length;
}

double polylineLength(const Polyline &line)
{
    double total = 0;
    for (qsizetype i = 1; i < line.size(); ++i)
        total += distance(line[i - 1], line[i]);
    return total;
}

} // namespace StrokeGeometry
