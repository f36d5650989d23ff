#include "strokecheck/end_hook.h"

#include <cmath>
#include <vector>

namespace {
constexpr int kSteps = 200;          // the line walked in this many even steps
constexpr int kLongest = kSteps / 4; // a hook is at most a quarter of the line
constexpr int kShortest = 6;         // and at least 3 % of it
constexpr int kBefore = 30;          // the way in is read over 15 % of the line
constexpr double kMinTurn = 45.0;    // degrees
constexpr double kMinLength = 4.0;   // below this a line has no room for a hook
// The way in and the hook are each near straight (chord against arc): a
// window across the corner itself is not a way in.
constexpr double kStraight = 0.75;

double length(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

// kSteps + 1 points evenly along the line.
std::vector<QPointF> evenly(const Polyline &line, double total)
{
    std::vector<QPointF> out;
    out.reserve(kSteps + 1);
    qsizetype segment = 1;
    double walked = 0; // to the start of `segment`
    for (int k = 0; k <= kSteps; ++k) {
        const double at = total * k / kSteps;
        while (segment + 1 < line.size() &&
               walked + length(line[segment] - line[segment - 1]) < at) {
            walked += length(line[segment] - line[segment - 1]);
            ++segment;
        }
        const double span = length(line[segment] - line[segment - 1]);
        const double t = span > 0 ? std::clamp((at - walked) / span, 0.0, 1.0) : 0.0;
        out.push_back(line[segment - 1] + (line[segment] - line[segment - 1]) * t);
    }
    return out;
}

double angleBetween(QPointF a, QPointF b)
{
    const double cross = a.x() * b.y() - a.y() * b.x();
    const double dot = a.x() * b.x() + a.y() * b.y();
    return std::abs(std::atan2(cross, dot)) * 180 / M_PI;
}
} // namespace

EndHook findEndHook(const Polyline &line)
{
    EndHook hook;
    double total = 0;
    for (qsizetype i = 1; i < line.size(); ++i)
        total += length(line[i] - line[i - 1]);
    if (line.size() < 3 || total < kMinLength)
        return hook;
    const std::vector<QPointF> even = evenly(line, total);
    int corner = -1;
    double sharpest = kMinTurn;
    const double step = total / kSteps;
    for (int k = kSteps - kLongest; k <= kSteps - kShortest; ++k) {
        const QPointF in = even[size_t(k)] - even[size_t(k - kBefore)];
        const QPointF out = even[kSteps] - even[size_t(k)];
        if (length(in) < kStraight * kBefore * step ||
            length(out) < kStraight * (kSteps - k) * step)
            continue;
        const double turn = angleBetween(in, out);
        if (turn > sharpest) {
            sharpest = turn;
            corner = k;
        }
    }
    if (corner < 0)
        return hook;
    hook.found = true;
    hook.kept.reserve(corner + 1);
    for (int k = 0; k <= corner; ++k)
        hook.kept << even[size_t(k)];
    hook.turn = even[kSteps] - even[size_t(corner)];
    return hook;
}
