#include "stroke_frames.h"

#include "centerline.h"
#include "ink_sampler.h"
#include "plane_geometry.h"
#include "stroke_side.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// How far a stroke's ink reaches from its centerline: nearly all the pixels
// the partition gives it lie this close, and a pixel more for the rest of
// its rim and the centerline's leeway.
constexpr double kReachShare = 0.99;
constexpr double kReachMargin = 1.0;
// How far past another stroke's reach, in pixels, its rim may still lie.
constexpr double kRimBeyondReach = 1.0;
// Steps, in pixels, along the centerline and out across it.
constexpr double kStep = 0.5;
constexpr double kFine = 0.25;
// Darker than this is the solid body of a stroke, within its rim.
constexpr double kSolid = 0.98;
// A stroke's edge in the still is its own where no other stroke's reach
// (or, past its centerline's end, its cap) comes within kAloneMargin pixels
// of it, where the other's rim and the join's fillet would move it; and
// where the still is white (lighter than kClear) from kClearFrom pixels
// further out (past its own rim) to kClearTo box units, straight out and up
// to kClearAside pixels to either side.
constexpr double kAloneMargin = 1.0;
constexpr double kClearFrom = 1.25;
constexpr double kClearTo = 1.5;
constexpr double kClearAside = 1.0;
constexpr double kClear = 0.1;
// To the side, the stroke's own edge may lean up to 30° off its centerline:
// the still must be white from that much further out (tan 30°).
constexpr double kSlant = 0.58;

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
    const InkSampler &still;
    int scale;
    double capLength; // how far a stroke's body goes on past its centerline's end
    QList<Centerline> lines;
    QList<double> reach;
    // [stroke][part][side: 0 along the normal, 1 against it]
    QList<QList<std::array<StrokeSide, 2>>> sides;

    // Where the still's ink turns lighter than half going out from the
    // centerline at `point` in the unit direction `out`, if the stroke's own
    // edge lies there: within its reach, with nothing else near beyond it.
    std::optional<double> ownEdge(int s, QPointF point, QPointF out) const
    {
        const auto dark = [&](double d) { return still.at(point + out * d); };
        double d = 0;
        // A centerline a little off its ink: out to where the ink begins.
        while (d <= reach[s] && dark(d) < 0.5)
            d += kFine;
        while (d + kFine <= reach[s] && dark(d + kFine) >= 0.5)
            d += kFine;
        if (d + kFine > reach[s])
            return std::nullopt;
        const double inside = dark(d);
        const double outside = dark(d + kFine);
        double edge = d + kFine * (inside - 0.5) / (inside - outside);
        // Where the half-dark point lies depends on how the rim's greys fall
        // on the pixels; the ink out from the solid body to past the rim says
        // where the edge lies to a hundredth of a pixel.
        double solid = d;
        while (solid > 0 && dark(solid) < kSolid)
            solid -= kFine;
        if (dark(solid) >= kSolid) {
            double ink = 0;
            for (double r = solid; r < edge + kClearFrom; r += kFine)
                ink += kFine * (dark(r) + dark(r + kFine)) / 2;
            edge = solid + ink;
        }
        const QPointF at = point + out * edge;
        const QPointF along = tangentOf(out);
        // No other ink lies just beyond it, and no other stroke's ink
        // reaches near it.
        for (double aside = -kClearAside; aside <= kClearAside; aside += 2 * kFine)
            for (double beyond = kClearFrom + kSlant * std::abs(aside);
                 beyond <= kClearTo * scale + kSlant * std::abs(aside); beyond += 2 * kFine)
                if (still.at(at + out * beyond + along * aside) > kClear)
                    return std::nullopt;
        for (int t = 0; t < lines.size(); ++t) {
            const Centerline::Nearest near = lines[t].nearest(at);
            if (t != s && near.distance <= reach[t] + kAloneMargin &&
                near.beyond <= capLength + kAloneMargin)
                return std::nullopt;
        }
        return edge;
    }

    void findSides(int s)
    {
        const Centerline &line = lines[s];
        QList<std::array<StrokeSide, 2>> parts;
        for (int part = 0; part < line.partCount(); ++part) {
            std::array<QList<EdgePoint>, 2> own;
            for (double arc = 0; arc <= line.length(part); arc += kStep) {
                const QPointF point = line.point(part, arc);
                const QPointF normal = line.normal(part, arc);
                if (normal.isNull())
                    continue;
                for (int side = 0; side < 2; ++side) {
                    const double sign = side == 0 ? 1 : -1;
                    if (const auto edge = ownEdge(s, point, normal * sign))
                        own[side] << EdgePoint{arc, sign * *edge, point + normal * (sign * *edge)};
                }
            }
            parts << std::array<StrokeSide, 2>{StrokeSide(line, part, 1, own[0], kStep),
                                               StrokeSide(line, part, -1, own[1], kStep)};
        }
        sides << parts;
    }

    // Stroke s's own body at the pixel, 0 … 1: the share of the pixel that
    // its band covers (between its two edges, and no further than capLength
    // past its centerline's ends), near each place of the centerline the
    // pixel lies across from; nothing when the stroke's edges show nowhere.
    std::optional<double> body(int s, QPoint pixel) const
    {
        const Centerline &line = lines[s];
        const QPointF centre(pixel.x() + 0.5, pixel.y() + 0.5);
        std::optional<double> best;
        for (const Centerline::Nearest &place : line.nearestPlaces(centre, reach[s])) {
            const std::array<StrokeSide, 2> &edges = sides[s][place.part];
            if (line.normal(place.part, place.arc).isNull() ||
                (edges[0].isEmpty() && edges[1].isEmpty()))
                continue;
            const QPointF at = line.point(place.part, place.arc);
            std::array<HalfPlane, 2> planes;
            for (int side = 0; side < 2; ++side)
                if (!edges[side].isEmpty())
                    planes[side] = edges[side].at(place.arc, centre);
            // A side whose edge shows nowhere mirrors the other.
            for (int side = 0; side < 2; ++side) {
                if (!edges[side].isEmpty())
                    continue;
                const HalfPlane &other = planes[1 - side];
                const QPointF unit = other.out / std::hypot(other.out.x(), other.out.y());
                planes[side] =
                    HalfPlane{at - unit * QPointF::dotProduct(other.origin - at, unit), -unit};
            }
            QList<HalfPlane> body{planes[0], planes[1]};
            const double length = line.length(place.part);
            if (place.beyond > 0 && place.arc <= 0) {
                const QPointF back = -tangentOf(line.normal(place.part, 0));
                body << HalfPlane{line.point(place.part, 0) + back * capLength, back};
            }
            if (place.beyond > 0 && place.arc >= length) {
                const QPointF on = tangentOf(line.normal(place.part, length));
                body << HalfPlane{line.point(place.part, length) + on * capLength, on};
            }
            const double share = std::min(pixelCoverage(pixel, body), lightestOnTheWay(at, centre));
            best = std::max(best.value_or(0.0), share);
        }
        return best;
    }

    // The lightest pixel the straight way from `from` to `to` passes, once
    // it is on the ink (a centerline a little off its ink starts where the
    // ink does): where the still is lighter on the way out from the
    // centerline (a gap between strokes), the stroke's body ends.
    double lightestOnTheWay(QPointF from, QPointF to) const
    {
        const QPointF way = to - from;
        const int steps = int(std::ceil(std::hypot(way.x(), way.y()) / kStep));
        double lightest = 1;
        bool onInk = false;
        for (int k = 0; k <= steps; ++k) {
            const double dark = still.pixelAt(from + way * (steps > 0 ? double(k) / steps : 0.0));
            onInk = onInk || dark >= 0.5 || k == steps;
            if (onInk)
                lightest = std::min(lightest, dark);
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
    Geometry geometry{still, scale, std::max(0.0, halfWidth - 0.5), {}, {}, {}};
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
    for (int s = 0; s < count; ++s)
        geometry.reach << reachOf(owned[s]);
    for (int s = 0; s < count; ++s)
        geometry.findSides(s);

    // Each ink pixel that two or more strokes reach gets each one's body.
    for (int y = 0; y < m_height; ++y) {
        const uchar *line = m_glyph.constScanLine(y);
        for (int x = 0; x < m_width; ++x) {
            const int i = y * m_width + x;
            if (line[x] == 255)
                continue;
            QList<int> reaching;
            for (int s = 0; s < count; ++s)
                if (distance[s][i] <= geometry.reach[s])
                    reaching << s;
            // Ink only one stroke reaches is that stroke's, whichever
            // centerline lies nearer; but where another's reach ends just
            // short of it (its rim may lie a little further out), each gets
            // its body.
            if (reaching.size() == 1) {
                m_owner[i] = reaching.first();
                for (int s = 0; s < count; ++s)
                    if (s != m_owner[i] && distance[s][i] <= geometry.reach[s] + kRimBeyondReach)
                        reaching << s;
                std::sort(reaching.begin(), reaching.end());
            }
            if (reaching.size() < 2)
                continue;
            for (int s : reaching) {
                const std::optional<double> body = geometry.body(s, QPoint(x, y));
                // A stroke whose edges show nowhere keeps what the partition gives it.
                const double coverage =
                    body ? *body : (m_owner[i] == s ? (255 - line[x]) / 255.0 : 0.0);
                m_shared[i] << Shared{s, uchar(std::lround(std::clamp(coverage, 0.0, 1.0) * 255))};
            }
        }
    }
    closeCracks();
    closeCracks(); // a crack two pixels wide closes from both sides
}

// Where a stroke turns sharply, the bodies of its two legs can leave a
// crack of a pixel between them; a pixel of a stroke's body lighter than
// its neighbours on both sides (across, along or aslant), where the still is
// as dark, takes on the lighter of the two.
void StrokeFrames::closeCracks()
{
    const auto bodyAt = [&](int stroke, int x, int y) -> int {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return 0;
        const int i = y * m_width + x;
        if (m_shared[i].isEmpty())
            return m_owner[i] == stroke ? 255 - m_glyph.constScanLine(y)[x] : 0;
        for (const Shared &s : m_shared[i])
            if (s.stroke == stroke)
                return s.coverage;
        return 0;
    };
    constexpr int kCrack = 26; // a tenth of full ink
    QList<std::pair<int, Shared>> closed;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const int i = y * m_width + x;
            const int ink = 255 - m_glyph.constScanLine(y)[x];
            for (qsizetype k = 0; k < m_shared[i].size(); ++k) {
                const Shared &s = m_shared[i][k];
                int fill = s.coverage;
                for (const QPoint d : {QPoint(1, 0), QPoint(0, 1), QPoint(1, 1), QPoint(1, -1)})
                    fill = std::max(fill, std::min(bodyAt(s.stroke, x - d.x(), y - d.y()),
                                                   bodyAt(s.stroke, x + d.x(), y + d.y())));
                fill = std::min(fill, ink);
                if (fill > s.coverage + kCrack)
                    closed << std::pair{i, Shared{s.stroke, uchar(fill)}};
            }
        }
    }
    for (const auto &[i, s] : closed)
        for (Shared &shared : m_shared[i])
            if (shared.stroke == s.stroke)
                shared.coverage = s.coverage;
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
