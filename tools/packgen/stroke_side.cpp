#include "stroke_side.h"

#include "edge_curve.h"
#include "plane_geometry.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace {
// How far along the edge its direction is taken, in pixels of centerline.
constexpr double kDirectionSpan = 3.0;
// A direction taken over less than this is the centerline's.
constexpr double kShortestSpan = 1.0;
// How much of each end of a stretch where the edge shows, next to where it
// is hidden, is left out; and the shortest stretch kept, in pixels.
constexpr double kTrim = 0.5;
constexpr double kShortestStretch = 2.0;

} // namespace

StrokeSide::StrokeSide(const Centerline &line, int part, int sign, QList<EdgePoint> own,
                       double spacing)
    : m_line(line), m_part(part), m_sign(sign), m_spacing(spacing)
{
    // Each stretch where the edge shows, less its ends where hidden ink
    // begins (the other ink's rim and the join's fillet lean on them); a
    // stretch too short to say which way the edge runs counts as hidden.
    const double length = line.length(part);
    for (qsizetype first = 0; first < own.size();) {
        qsizetype last = first;
        while (last + 1 < own.size() && own[last + 1].arc - own[last].arc <= 2 * spacing)
            ++last;
        const double from = own[first].arc > 2 * spacing ? own[first].arc + kTrim : 0.0;
        const double to = own[last].arc < length - 2 * spacing ? own[last].arc - kTrim : length;
        if (to - from >= kShortestStretch)
            for (qsizetype i = first; i <= last; ++i)
                if (own[i].arc >= from && own[i].arc <= to)
                    m_own << own[i];
        first = last + 1;
    }
    for (qsizetype i = 1; i < m_own.size(); ++i) {
        if (m_own[i].arc - m_own[i - 1].arc <= 2 * m_spacing)
            continue;
        m_gaps << Gap{m_own[i - 1].arc, m_own[i].arc,
                      edgeCurve(m_own[i - 1].point, directionBefore(i - 1), m_own[i].point,
                                directionAfter(i))};
    }
}

// The way the edge runs up to own point `index`, from the points just before it.
QPointF StrokeSide::directionBefore(qsizetype index) const
{
    qsizetype first = index;
    while (first > 0 && m_own[first].arc - m_own[first - 1].arc <= 2 * m_spacing &&
           m_own[index].arc - m_own[first - 1].arc <= kDirectionSpan)
        --first;
    if (m_own[index].arc - m_own[first].arc < kShortestSpan)
        return tangentOf(m_line.normal(m_part, m_own[index].arc));
    return m_own[index].point - m_own[first].point;
}

// The way the edge runs on from own point `index`, from the points just after it.
QPointF StrokeSide::directionAfter(qsizetype index) const
{
    qsizetype last = index;
    while (last + 1 < m_own.size() && m_own[last + 1].arc - m_own[last].arc <= 2 * m_spacing &&
           m_own[last + 1].arc - m_own[index].arc <= kDirectionSpan)
        ++last;
    if (m_own[last].arc - m_own[index].arc < kShortestSpan)
        return tangentOf(m_line.normal(m_part, m_own[index].arc));
    return m_own[last].point - m_own[index].point;
}

HalfPlane StrokeSide::at(double arc, QPointF centre) const
{
    const QPointF normal = m_line.normal(m_part, arc);
    const auto next =
        std::lower_bound(m_own.cbegin(), m_own.cend(), arc,
                         [](const EdgePoint &edge, double at) { return edge.arc < at; });
    QPointF origin;
    QPointF direction = tangentOf(normal);
    // Outward is the way the normal points at the centerline place the
    // edge lies across from.
    QPointF outward = normal * m_sign;
    if (next == m_own.cbegin() || next == m_own.cend()) {
        const EdgePoint &nearest = next == m_own.cend() ? m_own.last() : m_own.first();
        origin = m_line.point(m_part, arc) + normal * nearest.offset;
    } else if (next->arc - (next - 1)->arc > 2 * m_spacing) {
        const auto gap = std::find_if(m_gaps.cbegin(), m_gaps.cend(),
                                      [&](const Gap &g) { return g.toArc == next->arc; });
        const QList<QPointF> &curve = gap->curve;
        qsizetype best = 1;
        for (qsizetype i = 2; i < curve.size(); ++i)
            if (distanceToSegment(centre, curve[i - 1], curve[i]) <
                distanceToSegment(centre, curve[best - 1], curve[best]))
                best = i;
        origin = curve[best - 1];
        direction = curve[best] - curve[best - 1];
        const double along = (best - 0.5) / (curve.size() - 1);
        outward =
            m_line.normal(m_part, gap->fromArc + (gap->toArc - gap->fromArc) * along) * m_sign;
    } else {
        origin = (next - 1)->point;
        const QPointF chord = next->point - origin;
        if (std::hypot(chord.x(), chord.y()) > m_spacing / 4)
            direction = chord;
    }
    QPointF out(direction.y(), -direction.x());
    if (QPointF::dotProduct(out, outward) < 0)
        out = -out;
    return HalfPlane{origin, out};
}
