#include "edge_curve.h"

#include <algorithm>
#include <cmath>

namespace {
// An edge leaves and reaches its ends no more than this far off the
// straight line between them, in radians (15°): a stroke bends that little
// across another, and the edge beside a stroke's head or a join leans
// further than the stroke does.
constexpr double kMostBend = 0.26;
// Ends whose edges turn more than this (radians, 30°) meet at a corner.
constexpr double kCorner = 0.52;

QPointF unit(QPointF v)
{
    const double length = std::hypot(v.x(), v.y());
    return length > 0 ? v / length : v;
}
// Turned towards `towards` (both unit vectors) until no more than `most`
// radians off it.
QPointF bentNoMoreThan(QPointF direction, QPointF towards, double most)
{
    const double off = std::atan2(towards.x() * direction.y() - towards.y() * direction.x(),
                                  QPointF::dotProduct(towards, direction));
    const double turn = std::clamp(off, -most, most);
    return {towards.x() * std::cos(turn) - towards.y() * std::sin(turn),
            towards.x() * std::sin(turn) + towards.y() * std::cos(turn)};
}
} // namespace

QList<QPointF> edgeCurve(QPointF a, QPointF aDirection, QPointF b, QPointF bDirection, int segments)
{
    const QPointF chord = b - a;
    const double length = std::hypot(chord.x(), chord.y());
    // A corner: the edge runs on straight from each end to where the two
    // meet, when they meet ahead of both and not far off.
    const QPointF da = unit(aDirection);
    const QPointF db = unit(bDirection);
    const double turn = std::atan2(da.x() * db.y() - da.y() * db.x(), QPointF::dotProduct(da, db));
    if (std::abs(turn) > kCorner) {
        // a + u·da = b − v·db, so u·da + v·db = b − a
        const double det = da.x() * db.y() - db.x() * da.y();
        const double u = (chord.x() * db.y() - db.x() * chord.y()) / det;
        const double v = (da.x() * chord.y() - chord.x() * da.y()) / det;
        if (u > 0 && v > 0 && u < length && v < length) {
            const QPointF corner = a + da * u;
            QList<QPointF> curve;
            for (int i = 0; i <= segments / 2; ++i)
                curve << a + (corner - a) * (2.0 * i / segments);
            for (int i = 1; i <= segments / 2; ++i)
                curve << corner + (b - corner) * (2.0 * i / segments);
            return curve;
        }
    }
    const QPointF ta = bentNoMoreThan(unit(aDirection), unit(chord), kMostBend) * length;
    const QPointF tb = bentNoMoreThan(unit(bDirection), unit(chord), kMostBend) * length;
    QList<QPointF> curve;
    for (int i = 0; i <= segments; ++i) {
        const double u = double(i) / segments;
        const double u2 = u * u;
        const double u3 = u2 * u;
        curve << a * (2 * u3 - 3 * u2 + 1) + ta * (u3 - 2 * u2 + u) + b * (3 * u2 - 2 * u3) +
                     tb * (u3 - u2);
    }
    return curve;
}

double rayToPolyline(QPointF from, QPointF direction, const QList<QPointF> &polyline)
{
    double nearest = -1;
    for (qsizetype i = 1; i < polyline.size(); ++i) {
        const QPointF p = polyline[i - 1];
        const QPointF q = polyline[i] - p;
        // from + t·direction = p + s·q
        const double det = q.x() * direction.y() - q.y() * direction.x();
        if (std::abs(det) < 1e-12)
            continue;
        const QPointF w = p - from;
        const double t = (q.x() * w.y() - q.y() * w.x()) / det;
        const double s = (direction.x() * w.y() - direction.y() * w.x()) / det;
        if (s >= 0 && s <= 1 && t >= 0 && (nearest < 0 || t < nearest))
            nearest = t;
    }
    return nearest;
}
