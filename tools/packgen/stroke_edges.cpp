#include "stroke_edges.h"

#include "centerline.h"
#include "edge_curve.h"
#include "ink_sampler.h"
#include "partition.h"

#include <QRect>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kHalf = 0.5; // an edge is where the ink turns lighter than this
// How far along the stroke, in pixels, beyond a crossing its own rim is taken.
constexpr double kRimSpan = 4.0;
// How far along the stroke, in pixels, the way its edge runs is taken.
constexpr double kDirectionSpan = 5.0;

// A place on a stroke's centerline and the direction across it there.
struct Station
{
    int part = 0;
    double arc = 0; // along its part, in pixels
    QPointF point;
    QPointF normal; // unit; the tangent smoothed over a few pixels
};

// Stations every `step` pixels, keeping `margin` pixels clear of the ends.
QList<Station> stationsOf(const Centerline &line, double step, double margin)
{
    QList<Station> stations;
    for (int p = 0; p < line.partCount(); ++p)
        for (double arc = margin; arc <= line.length(p) - margin; arc += step)
            stations << Station{p, arc, line.point(p, arc), line.normal(p, arc)};
    return stations;
}

// The distance from `from` along `direction` to the edge of the ink that
// covers `from`: NaN when `from` is not on ink, infinity when the ink goes
// on beyond `limit`.
double edgeDistance(const InkSampler &image, QPointF from, QPointF direction, double limit)
{
    double before = image.at(from);
    if (before < kHalf)
        return std::nan("");
    constexpr double kStep = 0.25;
    for (double d = kStep; d <= limit; d += kStep) {
        const double now = image.at(from + direction * d);
        if (now < kHalf)
            return d - kStep + kStep * (before - kHalf) / (before - now);
        before = now;
    }
    return kInf;
}

// As edgeDistance, but where the edge lies as the ink out from the solid
// body says: the rim's greys add up to the share of the rim's pixels that
// the ink covers, wherever the half-dark point falls between pixel centres.
double inkEdge(const InkSampler &image, QPointF from, QPointF direction, double limit)
{
    const double half = edgeDistance(image, from, direction, limit);
    if (!std::isfinite(half))
        return half;
    constexpr double kStep = 0.25;
    constexpr double kSolid = 0.98;
    double solid = half;
    while (solid > 0 && image.at(from + direction * solid) < kSolid)
        solid -= kStep;
    if (image.at(from + direction * solid) < kSolid)
        return half;
    double ink = 0;
    for (double d = solid; d < half + 1.5; d += kStep)
        ink +=
            kStep * (image.at(from + direction * d) + image.at(from + direction * (d + kStep))) / 2;
    return solid + ink;
}

// Whether an edge that runs from a along aDirection and reaches b along
// bDirection runs on nearly straight: both within 10° of the chord. At a
// corner of the stroke, or where another stroke leaves it at a narrow angle,
// nothing says where its hidden edge would run.
bool runsStraight(QPointF a, QPointF aDirection, QPointF b, QPointF bDirection)
{
    constexpr double kStraight = 0.17; // radians
    const QPointF chord = b - a;
    const auto angle = [&](QPointF d) {
        return std::abs(
            std::atan2(chord.x() * d.y() - chord.y() * d.x(), QPointF::dotProduct(chord, d)));
    };
    return angle(aDirection) <= kStraight && angle(bDirection) <= kStraight;
}

// Whether another stroke whose ink may reach `across` (beside stroke s's
// edge, its unit normal there `normal`) runs within 45° of it there: in the
// narrow wedge between them nothing says where stroke s's edge would run.
bool meetsNarrowly(const QList<Centerline> &lines, int s, QPointF across, QPointF normal,
                   double reach)
{
    constexpr double kNarrow = 0.71; // cos 45°
    for (int t = 0; t < lines.size(); ++t) {
        if (t == s)
            continue;
        const Centerline::Nearest near = lines[t].nearest(across);
        if (near.distance <= reach &&
            std::abs(QPointF::dotProduct(lines[t].normal(near.part, near.arc), normal)) > kNarrow)
            return true;
    }
    return false;
}

// How far from its centerline another stroke's ink may lie: its half-width
// (some strokes are a quarter wider than the typical one), the centerline's
// leeway and a pixel of rim.
double reachOf(int scale, double halfWidth)
{
    return 1.25 * halfWidth + 1.5 * scale + 1;
}

} // namespace

QList<EdgeBite> edgeBites(const QImage &still, const QList<QImage> &frames,
                          const QList<Stroke> &strokes, int scale, double halfWidth,
                          double tolerance)
{
    QList<EdgeBite> bites;
    const InkSampler stillInk(still);
    // A crossing's own edge lies within the stroke's half-width and the
    // centerline's leeway (2 box units); the still's ink going on past a
    // few half-widths is another stroke.
    const double farOut = 3 * halfWidth + 2 * scale;
    const double longestCrossing = 10 * halfWidth;
    const double ownEdge = 1.5 * halfWidth + 2 * scale;
    QList<Centerline> lines;
    for (const Stroke &stroke : strokes)
        lines << Centerline(scaled(stroke, scale), 1.5 * scale);
    for (int s = 0; s < strokes.size(); ++s) {
        const QList<Station> stations = stationsOf(lines[s], 0.5 * scale, halfWidth);
        for (const int side : {1, -1}) {
            QList<double> stillEdge;
            for (const Station &station : stations)
                stillEdge << edgeDistance(stillInk, station.point, station.normal * side, farOut);
            // Frames 2 … N − 1 leave some stroke out; the one showing stroke s first is s + 2.
            for (int f = s; f + 1 < frames.size(); ++f) {
                const InkSampler frameInk(frames[f]);
                QList<double> edge;
                for (int i = 0; i < stations.size(); ++i)
                    edge << edgeDistance(frameInk, stations[i].point, stations[i].normal * side,
                                         std::min(stillEdge[i] + 1, farOut));
                // A run of stations where the frame's edge is not the still's,
                // holding some where the still's ink reaches beyond the frame's
                // (a later stroke), between two where the edges agree.
                EdgeBite worst{f + 2, s, {}, tolerance};
                const auto plain = [&](int i) {
                    return std::isfinite(edge[i]) && std::isfinite(stillEdge[i]) &&
                           std::abs(edge[i] - stillEdge[i]) <= 0.25;
                };
                for (int i = 0; i < stations.size();) {
                    const bool inCrossing = !std::isnan(edge[i]) && !std::isnan(stillEdge[i]) &&
                                            stillEdge[i] > edge[i] + 0.5;
                    if (!inCrossing) {
                        ++i;
                        continue;
                    }
                    // The run reaches out to plain edges on both sides: a cut
                    // may go on past the later stroke's ink.
                    int first = i - 1;
                    while (first >= 0 && stations[first].part == stations[i].part && !plain(first))
                        --first;
                    int end = i;
                    while (end < stations.size() && stations[end].part == stations[i].part &&
                           !plain(end))
                        ++end;
                    i = end;
                    // Both ends show the stroke's own edge: close to its
                    // half-width, and close to each other.
                    if (first < 0 || end >= stations.size() ||
                        stations[first].part != stations[end].part || !plain(first) ||
                        stations[end].arc - stations[first].arc > longestCrossing ||
                        std::max(edge[first], edge[end]) > ownEdge ||
                        std::abs(edge[first] - edge[end]) > 0.25 * halfWidth + 1)
                        continue;
                    // The edge runs on across the crossing as it runs into it
                    // and out of it: a smooth curve between the two.
                    const auto edgePoint = [&](int k) {
                        return stations[k].point + stations[k].normal * (side * edge[k]);
                    };
                    const auto direction = [&](int from, int step) {
                        int to = from;
                        while (to + step >= 0 && to + step < stations.size() &&
                               stations[to + step].part == stations[from].part &&
                               plain(to + step) &&
                               std::abs(stations[to + step].arc - stations[from].arc) <=
                                   kDirectionSpan)
                            to += step;
                        if (std::abs(stations[to].arc - stations[from].arc) < 1)
                            return QPointF(stations[from].normal.y(), -stations[from].normal.x());
                        return step < 0 ? edgePoint(from) - edgePoint(to)
                                        : edgePoint(to) - edgePoint(from);
                    };
                    // Only an edge that runs on nearly straight, beside a
                    // stroke that meets it at a wide angle, is judged.
                    const int middle = (first + end) / 2;
                    if (!runsStraight(edgePoint(first), direction(first, -1), edgePoint(end),
                                      direction(end, 1)) ||
                        meetsNarrowly(lines, s,
                                      stations[middle].point +
                                          stations[middle].normal * (side * halfWidth),
                                      stations[middle].normal, reachOf(scale, halfWidth)))
                        continue;
                    const QList<QPointF> curve = edgeCurve(edgePoint(first), direction(first, -1),
                                                           edgePoint(end), direction(end, 1));
                    for (int k = first + 1; k < end; ++k) {
                        if (std::isnan(edge[k]))
                            continue;
                        const double expected =
                            rayToPolyline(stations[k].point, stations[k].normal * side, curve);
                        if (expected >= 0 && expected - edge[k] > worst.depth) {
                            worst.depth = expected - edge[k];
                            worst.at = stations[k].point;
                        }
                    }
                }
                if (worst.depth > tolerance)
                    bites << worst;
            }
        }
    }
    return bites;
}

namespace {

// A stretch of one side of a stroke where other ink carries the still's
// edge off (another stroke crosses or meets it), with the stroke's own edge
// in the still just before and after.
struct Crossing
{
    int part = 0;
    int side = 1; // 1: along the normal, −1: against it
    double fromArc = 0;
    double toArc = 0;
    QList<QPointF> edge; // its edge across it, from the edge point before to the one after
    QList<int> others;   // the strokes near that edge
};

QList<Crossing> crossingsOf(int s, const QList<Centerline> &lines, const InkSampler &still,
                            int scale, double halfWidth)
{
    const Centerline &line = lines[s];
    const double farOut = 3 * halfWidth + 2 * scale;
    const double ownEdge = 1.5 * halfWidth + 2 * scale;
    const double longestCrossing = 10 * halfWidth;
    constexpr double kBulge = 0.4;
    const double kAround = 4 * halfWidth;
    // Where the other ink joins the edge, its rim and the join's fillet move
    // the still's edge a little: the stroke's own edge lies a little on.
    constexpr double kJoin = 3.0;
    const double reach = reachOf(scale, halfWidth);
    const QList<Station> stations = stationsOf(line, 0.5 * scale, halfWidth);
    const qsizetype n = stations.size();
    QList<Crossing> crossings;
    for (const int side : {1, -1}) {
        QList<double> edge;
        for (const Station &station : stations)
            edge << inkEdge(still, station.point, station.normal * side, farOut);
        const auto samePart = [&](qsizetype i, qsizetype j) {
            return i >= 0 && j >= 0 && i < n && j < n && stations[i].part == stations[j].part;
        };
        // Where other ink carries the edge off, it lies further out than
        // the stroke's edge around it (the median within a few half-widths).
        QList<bool> off(n);
        for (qsizetype i = 0; i < n; ++i) {
            QList<double> around;
            for (qsizetype k = 0; k < n; ++k)
                if (samePart(i, k) && std::abs(stations[k].arc - stations[i].arc) <= kAround &&
                    edge[k] <= ownEdge)
                    around << edge[k];
            if (around.isEmpty() || !(edge[i] <= ownEdge)) {
                off[i] = true;
                continue;
            }
            const auto middle = around.begin() + around.size() / 2;
            std::nth_element(around.begin(), middle, around.end());
            off[i] = edge[i] > *middle + kBulge;
        }
        const auto carried = [&](qsizetype i) { return off[i]; };
        for (qsizetype i = 0; i < n;) {
            if (!carried(i)) {
                ++i;
                continue;
            }
            qsizetype last = i; // the last station of the carried stretch
            while (samePart(last + 1, i) &&
                   (carried(last + 1) || (samePart(last + 2, i) && carried(last + 2))))
                ++last;
            qsizetype first = i - 1;
            while (samePart(first, i) &&
                   (carried(first) || stations[i].arc - stations[first].arc < kJoin))
                --first;
            qsizetype end = last + 1;
            while (samePart(end, i) &&
                   (carried(end) || stations[end].arc - stations[last].arc < kJoin))
                ++end;
            const qsizetype core = i;
            i = end;
            if (!samePart(first, core) || !samePart(end, core) ||
                stations[end].arc - stations[first].arc > longestCrossing ||
                std::abs(edge[first] - edge[end]) > 0.25 * halfWidth + 1)
                continue;
            // Another stroke's ink carries the edge there: where the still's
            // edge lies (or as far as the ink goes on), that stroke's
            // centerline is nearer than this one's. A corner of the stroke
            // itself moves its edge too.
            QList<int> carriers;
            for (qsizetype k = first + 1; k < end; ++k) {
                if (std::isnan(edge[k]))
                    continue;
                const QPointF far =
                    stations[k].point + stations[k].normal * (side * std::min(edge[k], farOut));
                const double own = line.nearest(far).distance;
                for (int t = 0; t < lines.size(); ++t)
                    if (t != s && !carriers.contains(t) && lines[t].nearest(far).distance < own)
                        carriers << t;
            }
            if (carriers.isEmpty())
                continue;
            if (meetsNarrowly(lines, s,
                              stations[core].point + stations[core].normal * (side * halfWidth),
                              stations[core].normal, reach))
                continue;
            Crossing c;
            c.part = stations[core].part;
            c.side = side;
            c.fromArc = stations[first].arc;
            c.toArc = stations[end].arc;
            const auto edgePoint = [&](qsizetype k) {
                return stations[k].point + stations[k].normal * (side * edge[k]);
            };
            // The way the edge runs into the crossing and out of it.
            const auto direction = [&](qsizetype from, int step) {
                qsizetype to = from;
                while (samePart(to + step, from) && !carried(to + step) &&
                       std::abs(stations[to + step].arc - stations[from].arc) <= kDirectionSpan)
                    to += step;
                if (std::abs(stations[to].arc - stations[from].arc) < 1)
                    return QPointF(stations[from].normal.y(), -stations[from].normal.x());
                return step < 0 ? edgePoint(from) - edgePoint(to) : edgePoint(to) - edgePoint(from);
            };
            // Only an edge that runs on nearly straight is judged.
            if (!runsStraight(edgePoint(first), direction(first, -1), edgePoint(end),
                              direction(end, 1)))
                continue;
            c.edge = edgeCurve(edgePoint(first), direction(first, -1), edgePoint(end),
                               direction(end, 1));
            c.others = carriers;
            for (const QPointF &probe : c.edge)
                for (int t = 0; t < lines.size(); ++t)
                    if (t != s && !c.others.contains(t) &&
                        lines[t].nearest(probe).distance <= reach)
                        c.others << t;
            crossings << c;
        }
    }
    return crossings;
}

// How wide a stroke's rim is on the way out from `from` along `direction`:
// from the last pixel at least 90 % dark to the first pixel after it less
// than 10 % dark, in pixels; NaN where the way holds no solid ink.
double rimWidth(const InkSampler &image, QPointF from, QPointF direction, double limit)
{
    constexpr double kStep = 0.125;
    double solidEnd = std::nan("");
    for (double d = 0; d <= limit; d += kStep) {
        const double dark = image.pixelAt(from + direction * d);
        if (dark >= 0.9)
            solidEnd = d;
        else if (!std::isnan(solidEnd) && dark < 0.1)
            return d - solidEnd;
    }
    return std::nan("");
}

} // namespace

QList<RimFault> rimFaults(const QImage &still, const QList<QImage> &frames,
                          const QList<Stroke> &strokes, int scale, double halfWidth,
                          double tolerance)
{
    const InkSampler stillInk(still);
    QList<InkSampler> frameInk;
    for (const QImage &f : frames)
        frameInk << InkSampler(f);
    QList<Centerline> lines;
    for (const Stroke &s : strokes)
        lines << Centerline(scaled(s, scale), 1.5 * scale);
    const double farOut = 3 * halfWidth + 2 * scale;

    QList<RimFault> faults;
    for (int s = 0; s < strokes.size(); ++s) {
        const Centerline &line = lines[s];
        // Frames 2 … N − 1 leave some stroke out; frames[f] shows strokes 0 … f.
        QList<RimFault> worst;
        for (int f = 0; f + 1 < frames.size(); ++f)
            worst << RimFault{f + 2, s, {}, 0, 0};
        for (const Crossing &c : crossingsOf(s, lines, stillInk, scale, halfWidth)) {
            const auto at = [&](double arc) { return line.point(c.part, arc); };
            const auto out = [&](double arc) { return line.normal(c.part, arc) * c.side; };
            // The stroke's own rim, where its edge shows just before and
            // after: the widest of a few pixels' way along, as the edge's
            // slant across the pixels varies it.
            double own = std::nan("");
            for (double d = 0; d <= kRimSpan; d += 0.5)
                for (const double arc : {c.fromArc - d, c.toArc + d})
                    if (arc >= 0 && arc <= line.length(c.part))
                        own = std::fmax(own, rimWidth(stillInk, at(arc), out(arc), farOut));
            if (std::isnan(own))
                continue;
            for (int f = s; f + 1 < frames.size(); ++f) {
                // Once a stroke that meets the edge is drawn, the still shows there.
                if (std::any_of(c.others.cbegin(), c.others.cend(), [f](int t) { return t <= f; }))
                    break;
                for (double arc = c.fromArc; arc <= c.toArc; arc += 0.5) {
                    const double width = rimWidth(frameInk[f], at(arc), out(arc), farOut);
                    if (width - own > worst[f].width - worst[f].own)
                        worst[f] = RimFault{f + 2, s, at(arc), width, own};
                }
            }
        }
        for (const RimFault &fault : worst)
            if (fault.width - fault.own > tolerance)
                faults << fault;
    }
    return faults;
}
