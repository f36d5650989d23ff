#include "stroke_edges.h"

#include "centerline.h"
#include "ink_sampler.h"
#include "partition.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kHalf = 0.5; // an edge is where the ink turns lighter than this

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
    for (int s = 0; s < strokes.size(); ++s) {
        const QList<Station> stations =
            stationsOf(Centerline(scaled(strokes[s], scale), 1.5 * scale), 0.5 * scale, halfWidth);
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
                // A run of stations where the still's ink reaches beyond the
                // frame's, between two where the frame's edge is the still's.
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
                    int end = i;
                    while (end < stations.size() && stations[end].part == stations[i].part &&
                           !plain(end))
                        ++end;
                    const int first = i - 1;
                    i = end;
                    // Both ends show the stroke's own edge: close to its
                    // half-width, and close to each other.
                    if (first < 0 || end >= stations.size() ||
                        stations[first].part != stations[end].part || !plain(first) ||
                        stations[end].arc - stations[first].arc > longestCrossing ||
                        std::max(edge[first], edge[end]) > ownEdge ||
                        std::abs(edge[first] - edge[end]) > 0.25 * halfWidth + 1)
                        continue;
                    for (int k = first + 1; k < end; ++k) {
                        if (std::isnan(edge[k]))
                            continue;
                        const double along = (stations[k].arc - stations[first].arc) /
                                             (stations[end].arc - stations[first].arc);
                        const double expected = edge[first] + (edge[end] - edge[first]) * along;
                        if (expected - edge[k] > worst.depth) {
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
