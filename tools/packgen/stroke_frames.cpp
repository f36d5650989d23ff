#include "stroke_frames.h"

#include "centerline.h"
#include "ink_sampler.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// How far a stroke's ink reaches from its centerline: nearly all the pixels
// the partition gives it lie this close, and a pixel more for the rest of
// its rim and the centerline's leeway.
constexpr double kReachShare = 0.99;
constexpr double kReachMargin = 1.0;
// Steps, in pixels, along the centerline when looking for the stroke alone.
constexpr double kStep = 0.5;

double reachOf(QList<double> distances)
{
    if (distances.isEmpty())
        return 0;
    const auto at = distances.begin() + qsizetype((distances.size() - 1) * kReachShare);
    std::nth_element(distances.begin(), at, distances.end());
    return *at + kReachMargin;
}

// Everything the body of one stroke needs to know about the kana.
struct Geometry
{
    int width;
    int height;
    QList<Centerline> lines;
    QList<QList<bool>> near; // near[s][pixel]: within stroke s's reach
    const InkSampler &still;
    double capLength; // how far a stroke's body goes on past its centerline's end

    // Whether only stroke s can have ink at q.
    bool alone(int s, QPointF q) const
    {
        const int x = int(std::floor(q.x()));
        const int y = int(std::floor(q.y()));
        if (x < 0 || y < 0 || x >= width || y >= height)
            return true;
        for (int r = 0; r < near.size(); ++r)
            if (r != s && near[r][y * width + x])
                return false;
        return true;
    }

    // The stroke's cross-section at `offset` from its centerline, at the
    // first place from `arc` in the direction `step` where it lies alone.
    std::optional<std::pair<double, double>> alongTo(int s, int part, double arc, double offset,
                                                     double step) const
    {
        const Centerline &line = lines[s];
        for (double t = arc; t >= 0 && t <= line.length(part); t += step) {
            const QPointF q = line.point(part, t) + offset * line.normal(part, t);
            if (alone(s, q))
                return std::pair{t, still.at(q)};
        }
        return std::nullopt;
    }

    // Stroke s's own body at pixel centre c, 0 … 1; nothing when the stroke
    // lies nowhere alone to take its cross-section from.
    std::optional<double> body(int s, QPointF c) const
    {
        const Centerline &line = lines[s];
        const Centerline::Nearest nearest = line.nearest(c);
        if (line.length(nearest.part) <= 0)
            return std::nullopt;
        const QPointF normal = line.normal(nearest.part, nearest.arc);
        const double offset =
            QPointF::dotProduct(c - line.point(nearest.part, nearest.arc), normal);
        const auto before = alongTo(s, nearest.part, nearest.arc, offset, -kStep);
        const auto after = alongTo(s, nearest.part, nearest.arc, offset, kStep);
        double value = 0;
        if (before && after) {
            const double span = after->first - before->first;
            const double f = span > 0 ? (nearest.arc - before->first) / span : 0.5;
            value = before->second + (after->second - before->second) * f;
        } else if (before || after) {
            value = (before ? before : after)->second;
        } else {
            return std::nullopt;
        }
        // Past the centerline's end the body stops, anti-aliased, a half-width on.
        if (nearest.beyond > 0)
            value *= std::clamp(capLength + 0.5 - nearest.beyond, 0.0, 1.0);
        // The body is one piece out from the centerline: where the still is
        // lighter on the way out (a gap between strokes), it ends.
        return std::min(value, lightestOnTheWay(line.point(nearest.part, nearest.arc), c));
    }

    // The lightest pixel the straight way from `from` to `to` passes.
    double lightestOnTheWay(QPointF from, QPointF to) const
    {
        const QPointF way = to - from;
        const int steps = int(std::ceil(std::hypot(way.x(), way.y()) / kStep));
        double lightest = 1;
        for (int k = 0; k <= steps; ++k) {
            const QPointF q = from + way * (steps > 0 ? double(k) / steps : 0.0);
            lightest = std::min(lightest, still.pixelAt(q));
        }
        return lightest;
    }
};

} // namespace

StrokeFrames::StrokeFrames(const QImage &glyph, const QList<Stroke> &strokes, int scale,
                           double halfWidth, const InkPartition &partition)
    : m_width(glyph.width()), m_height(glyph.height()),
      m_glyph(glyph.convertToFormat(QImage::Format_Grayscale8)),
      m_owner(qsizetype(m_width) * m_height, InkPartition::kNoInk),
      m_shared(qsizetype(m_width) * m_height)
{
    const int count = int(strokes.size());
    const InkSampler still(m_glyph);
    Geometry geometry{m_width, m_height, {}, {}, still, std::max(0.0, halfWidth - 0.5)};
    for (const Stroke &s : strokes)
        geometry.lines << Centerline(scaled(s, scale), 1.5 * scale);

    // The distance of every pixel centre to every centerline, and each
    // stroke's reach from the pixels the partition gives it.
    QList<QList<double>> distance(count, QList<double>(qsizetype(m_width) * m_height));
    QList<QList<double>> owned(count);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const int i = y * m_width + x;
            const QPointF c(x + 0.5, y + 0.5);
            for (int s = 0; s < count; ++s)
                distance[s][i] = geometry.lines[s].nearest(c).distance;
            const int o = partition.owner(x, y);
            m_owner[i] = o;
            if (o != InkPartition::kNoInk)
                owned[o] << distance[o][i];
        }
    }
    for (int s = 0; s < count; ++s) {
        const double reach = reachOf(owned[s]);
        QList<bool> near(distance[s].size());
        for (qsizetype i = 0; i < near.size(); ++i)
            near[i] = distance[s][i] <= reach;
        geometry.near << near;
    }

    // Each ink pixel that two or more strokes reach gets each one's body.
    for (int y = 0; y < m_height; ++y) {
        const uchar *line = m_glyph.constScanLine(y);
        for (int x = 0; x < m_width; ++x) {
            const int i = y * m_width + x;
            if (line[x] == 255)
                continue;
            QList<int> reaching;
            for (int s = 0; s < count; ++s)
                if (geometry.near[s][i])
                    reaching << s;
            // Ink only one stroke reaches is that stroke's, whichever
            // centerline lies nearer.
            if (reaching.size() == 1)
                m_owner[i] = reaching.first();
            if (reaching.size() < 2)
                continue;
            for (int s : reaching) {
                const std::optional<double> body = geometry.body(s, QPointF(x + 0.5, y + 0.5));
                // A stroke that lies nowhere alone keeps what the partition gives it.
                const double coverage =
                    body ? *body : (m_owner[i] == s ? (255 - line[x]) / 255.0 : 0.0);
                m_shared[i] << Shared{s, uchar(std::lround(std::clamp(coverage, 0.0, 1.0) * 255))};
            }
        }
    }
}

QImage StrokeFrames::frame(int strokes) const
{
    QImage out(m_width, m_height, QImage::Format_Grayscale8);
    out.fill(Qt::white);
    for (int y = 0; y < m_height; ++y) {
        const uchar *in = m_glyph.constScanLine(y);
        uchar *line = out.scanLine(y);
        for (int x = 0; x < m_width; ++x) {
            const int i = y * m_width + x;
            const QList<Shared> &shared = m_shared[i];
            if (shared.isEmpty()) {
                const int o = m_owner[i];
                if (o != InkPartition::kNoInk && o < strokes)
                    line[x] = in[x];
                continue;
            }
            int drawn = 0;
            int coverage = 0;
            for (const Shared &s : shared) {
                if (s.stroke < strokes) {
                    ++drawn;
                    coverage = std::max(coverage, int(s.coverage));
                }
            }
            if (drawn == shared.size())
                line[x] = in[x];
            else if (drawn > 0)
                line[x] = uchar(std::max(int(in[x]), 255 - coverage));
        }
    }
    return out;
}
