/*
 * Turns the parts of a stroke into lines that can be walked by length. The constructor adds up the
 * arc length at each vertex, and the queries rest on that table: point() interpolates in it,
 * normal() takes the difference of two such points, and the two searches turn a projection onto a
 * segment back into an arc length. A part needs at least one point; a part of exactly one is a dot
 * and is handled apart, having no segment.
 */
#include "centerline.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <limits>

Centerline::Centerline(const Stroke &inPixels, double smoothing)
    : m_parts(inPixels.parts), m_smoothing(smoothing)
{
    for (const Polyline &line : m_parts) {
        // Kept parallel to the vertices of the part: (0,0), (3,4), (3,10) gives 0, 5, 11.
        QList<double> arcs{0};
        for (qsizetype i = 1; i < line.size(); ++i)
            arcs << arcs.last() + QLineF(line[i - 1], line[i]).length();
        m_arcs << arcs;
    }
}

QPointF Centerline::point(int part, double arc) const
{
    const Polyline &line = m_parts[part];
    const QList<double> &arcs = m_arcs[part];
    if (line.size() == 1)
        return line[0];
    arc = std::clamp(arc, 0.0, arcs.last());
    // Finds the first vertex beyond arc. With vertices at 0, 5 and 11, arc 8 gives i = 2 and f = 3
    // / 6, halfway along that segment. At the very end nothing lies beyond, and the clamp picks
    // the last segment.
    const auto it = std::upper_bound(arcs.cbegin(), arcs.cend(), arc);
    const qsizetype i = std::clamp<qsizetype>(it - arcs.cbegin(), 1, line.size() - 1);
    const double span = arcs[i] - arcs[i - 1];
    const double f = span > 0 ? (arc - arcs[i - 1]) / span : 0;
    return line[i - 1] + (line[i] - line[i - 1]) * f;
}

QPointF Centerline::normal(int part, double arc) const
{
    // point() clamps its argument, so near an end the span shortens on one side instead of leaving
    // the part. On a dot both points coincide and the result is (0, 0).
    const QPointF tangent = point(part, arc + m_smoothing) - point(part, arc - m_smoothing);
    const double length = std::hypot(tangent.x(), tangent.y());
    return length > 0 ? QPointF(-tangent.y(), tangent.x()) / length : QPointF();
}

Centerline::Nearest Centerline::nearest(QPointF p) const
{
    Nearest best;
    best.distance = std::numeric_limits<double>::infinity();
    for (int part = 0; part < m_parts.size(); ++part) {
        const Polyline &line = m_parts[part];
        const QList<double> &arcs = m_arcs[part];
        if (line.size() == 1) {
            const double d = QLineF(p, line[0]).length();
            if (d < best.distance)
                best = {part, 0, d, 0};
            continue;
        }
        for (qsizetype i = 1; i < line.size(); ++i) {
            const QPointF a = line[i - 1];
            const QPointF ab = line[i] - a;
            const double length2 = QPointF::dotProduct(ab, ab);
            const double raw = length2 > 0 ? QPointF::dotProduct(p - a, ab) / length2 : 0.0;
            const double t = std::clamp(raw, 0.0, 1.0);
            const double d = QLineF(p, a + t * ab).length();
            if (d >= best.distance)
                continue;
            // Stays 0 unless p projects past an outer end of the part. For the single segment
            // (0,0) to (10,0) and p = (13,4), raw is 1.3, the distance 5 and beyond 3.
            double beyond = 0;
            const double segment = std::sqrt(length2);
            if (i == 1 && raw < 0)
                beyond = -raw * segment;
            if (i == line.size() - 1 && raw > 1)
                beyond = (raw - 1) * segment;
            best = {part, arcs[i - 1] + t * (arcs[i] - arcs[i - 1]), d, beyond};
        }
    }
    return best;
}

QList<Centerline::Nearest> Centerline::nearestPlaces(QPointF p, double within) const
{
    QList<Nearest> places;
    for (int part = 0; part < m_parts.size(); ++part) {
        const Polyline &line = m_parts[part];
        const QList<double> &arcs = m_arcs[part];
        if (line.size() == 1) {
            if (const double d = QLineF(p, line[0]).length(); d <= within)
                places << Nearest{part, 0, d, 0};
            continue;
        }
        // Where along each segment p projects: before its start (< 0), on
        // it, or past its end (> 1).
        QList<double> raw;
        for (qsizetype i = 1; i < line.size(); ++i) {
            const QPointF ab = line[i] - line[i - 1];
            const double length2 = QPointF::dotProduct(ab, ab);
            // A segment without length has no direction to project on; 0.5 makes it count as a hit
            // inside, so it reports its own point.
            raw << (length2 > 0 ? QPointF::dotProduct(p - line[i - 1], ab) / length2 : 0.5);
        }
        const auto add = [&](qsizetype segment, double t, double beyond) {
            const QPointF at = line[segment] + (line[segment + 1] - line[segment]) * t;
            const double d = QLineF(p, at).length();
            if (d <= within)
                places << Nearest{part, arcs[segment] + t * (arcs[segment + 1] - arcs[segment]), d,
                                  beyond};
        };
        const qsizetype last = raw.size() - 1;
        for (qsizetype i = 0; i <= last; ++i) {
            const double length = arcs[i + 1] - arcs[i];
            // The distance is least inside the segment, at a vertex both
            // segments turn away from, or at an end of the part.
            if (raw[i] > 0 && raw[i] < 1)
                add(i, raw[i], 0);
            if (i == 0 && raw[i] <= 0)
                add(i, 0, -raw[i] * length);
            // An inner vertex is reported by the segment that ends there and not by the one that
            // starts there, so it appears once. Only the last vertex gets a value for beyond.
            if (raw[i] >= 1 && (i == last || raw[i + 1] <= 0))
                add(i, 1, i == last ? (raw[i] - 1) * length : 0);
        }
    }
    return places;
}
