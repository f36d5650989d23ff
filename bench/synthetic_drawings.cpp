/*
 * Turns stroke models into noisy pen drawings and supplies the models to draw. DrawingMaker::draw
 * resamples a model part densely, bends and moves it, applies one transform shared by the whole
 * kana, then resamples it as a pen would record it, shakes the points and rounds them to pad
 * pixels. The StrokeEdits functions work earlier, on model strokes in the 100-unit box, so a fault
 * is put in first and the noise laid over it. The randomness comes from the maker's single
 * generator, so a drawing depends on the seed and on every draw made before it.
 */
#include "synthetic_drawings.h"

#include "strokecheck/stroke_templates.h"

#include <cmath>

namespace {
double length(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

// Points every `step` units along the line (the ends kept).
Polyline walk(const Polyline &line, double step)
{
    Polyline out{line.front()};
    double carried = 0;
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QPointF a = line[i - 1];
        const QPointF b = line[i];
        const double span = length(b - a);
        double at = step - carried;
        while (at < span) {
            out << a + (b - a) * (at / span);
            at += step;
        }
        carried = span - (at - step);
    }
    if (length(out.back() - line.back()) > 1e-9)
        out << line.back();
    return out;
}

double totalLength(const Polyline &line)
{
    double total = 0;
    for (qsizetype i = 1; i < line.size(); ++i)
        total += length(line[i] - line[i - 1]);
    return total;
}

// The first `fraction` of the line, or the line carried on past its end.
Polyline endedAt(const Polyline &dense, double fraction)
{
    if (dense.size() < 2)
        return dense;
    const double total = totalLength(dense);
    if (fraction <= 1) {
        Polyline out{dense.front()};
        double walked = 0;
        for (qsizetype i = 1; i < dense.size(); ++i) {
            walked += length(dense[i] - dense[i - 1]);
            if (walked > total * fraction)
                break;
            out << dense[i];
        }
        return out.size() > 1 ? out : dense.mid(0, 2);
    }
    // Carried on in the direction of the last few units.
    const qsizetype back = std::max<qsizetype>(0, dense.size() - 5);
    QPointF direction = dense.back() - dense[back];
    const double d = length(direction);
    if (d < 1e-9)
        return dense;
    direction /= d;
    Polyline out = dense;
    const double extra = total * (fraction - 1);
    for (double at = 1; at <= extra; at += 1)
        out << dense.back() + direction * at;
    return out;
}
} // namespace

// The distribution is made anew for each call, so the generator is the only state carried from one
// call to the next.
double DrawingMaker::uniform(double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(m_random);
}

// Both ends can come up, so uniformInt(0, 1) is a coin toss.
int DrawingMaker::uniformInt(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

QList<Polyline> DrawingMaker::draw(const QList<ModelStroke> &strokes, const Perturbation &p,
                                   QRectF *box)
{
    const double scale = uniform(p.scaleMin, p.scaleMax);
    const double turn = uniform(-p.rotation, p.rotation);
    const double shear = uniform(-p.shear, p.shear);
    // The model's strokes keep about 10 units from the edges of its box.
    const double reach = p.anywhere ? std::max(0.0, 46 - 40 * scale) : p.shift;
    const QPointF shift(uniform(-reach, reach), uniform(-reach, reach));
    // About the centre: scale, then shear along x, then turn, then shift.
    const double c = std::cos(turn * M_PI / 180);
    const double s = std::sin(turn * M_PI / 180);
    auto whole = [&](QPointF point) {
        const double x = (point.x() - 50) * scale;
        const double y = (point.y() - 50) * scale;
        const double sheared = x + shear * y;
        return QPointF(c * sheared - s * y, s * sheared + c * y) + QPointF(50, 50) + shift;
    };
    const int pad = uniformInt(p.padMin, p.padMax);
    *box = QRectF(0, 0, pad, pad);
    // Kept at a deviation of 1 and multiplied by sigma later, because normal_distribution needs a
    // deviation above zero and the jitter may be 0.
    std::normal_distribution<double> unit(0, 1);

    QList<Polyline> out;
    for (const ModelStroke &stroke : strokes) {
        const bool ring = stroke.kind == StrokeKind::Ring;
        // Each part becomes a drawn stroke with noise of its own, so the result is longer than
        // `strokes` when a stroke has several parts.
        for (const Polyline &part : stroke.parts) {
            // Model points may lie far apart; without the dense walk the wave below would move
            // only those few points and leave straight lines between them.
            Polyline dense = walk(part, 0.5);
            // The toss is made only when it is needed, so turning endChange on also changes the
            // random numbers that later steps get.
            if (p.endChange > 0 && !ring)
                dense = endedAt(dense, uniformInt(0, 1) ? 1 + p.endChange : 1 - p.endChange);
            const double amplitude = uniform(p.wobbleMin, p.wobbleMax);
            // The wave's length in units. With amplitude 2, wave 60 and phase 0, a point 15 units
            // along is pushed a full 2 units sideways.
            const double wave = uniform(40, 80);
            const double phase = uniform(0, 2 * M_PI);
            const QPointF own(uniform(-p.strokeShift, p.strokeShift),
                              uniform(-p.strokeShift, p.strokeShift));
            Polyline bent;
            double along = 0;
            for (qsizetype i = 0; i < dense.size(); ++i) {
                if (i > 0)
                    along += length(dense[i] - dense[i - 1]);
                // Taken from the neighbours on both sides, or from one side at the ends. Where
                // they coincide there is no direction, and the point gets no sideways push.
                const QPointF tangent =
                    dense[std::min(i + 1, dense.size() - 1)] - dense[std::max<qsizetype>(i - 1, 0)];
                const double t = length(tangent);
                const QPointF normal = t > 0 ? QPointF(-tangent.y(), tangent.x()) / t : QPointF();
                const QPointF moved =
                    dense[i] + normal * (amplitude * std::sin(2 * M_PI * along / wave + phase)) +
                    own;
                // Wobble and the stroke's own shift go in before the transform and so scale with
                // the kana; the jitter comes after it and does not.
                bent << whole(moved);
            }
            // Recorded as the pen moves: evenly or at a changing speed.
            Polyline recorded;
            if (p.unevenSpacing) {
                const Polyline fine = walk(bent, 0.25);
                // Starting at 0 records the second fine point at once. After that a gap runs to
                // the first fine point at or past `next`: on a straight line, 1.1 gives 1.25.
                double next = 0;
                double walked = 0;
                recorded << fine.front();
                for (qsizetype i = 1; i < fine.size(); ++i) {
                    walked += length(fine[i] - fine[i - 1]);
                    if (walked >= next) {
                        recorded << fine[i];
                        walked = 0;
                        next = uniform(0.5, 6);
                    }
                }
                if (recorded.back() != fine.back())
                    recorded << fine.back();
            } else {
                recorded = walk(bent, 2.0);
            }
            const double sigma = uniform(p.jitterMin, p.jitterMax);
            Polyline pixels;
            for (const QPointF &point : recorded) {
                const QPointF shaken = point + QPointF(unit(m_random), unit(m_random)) * sigma;
                // The 100-unit box maps onto the pad: on a pad of 400, x = 25 becomes pixel 100.
                // Points are not clamped, so noise can carry one outside the box.
                const QPointF pixel(std::round(shaken.x() * pad / 100.0),
                                    std::round(shaken.y() * pad / 100.0));
                // Neighbouring points that round to the same pixel are recorded once, so a very
                // short stroke may come down to a single point.
                if (pixels.isEmpty() || pixels.back() != pixel)
                    pixels << pixel;
            }
            out << pixels;
        }
    }
    return out;
}

namespace StrokeEdits {

// Turns each part round but leaves the parts in their order.
QList<ModelStroke> reversed(QList<ModelStroke> strokes, int stroke)
{
    for (Polyline &part : strokes[stroke].parts)
        std::reverse(part.begin(), part.end());
    return strokes;
}

QList<ModelStroke> swapped(QList<ModelStroke> strokes, int first)
{
    strokes.swapItemsAt(first, first + 1);
    return strokes;
}

QList<ModelStroke> dropped(QList<ModelStroke> strokes, int stroke)
{
    strokes.removeAt(stroke);
    return strokes;
}

// Two straight segments through a displaced middle, not a curve. From (0, 0) to (10, 0) a bow of 3
// puts the middle at (5, 3); a negative bow goes to the other side.
ModelStroke line(QPointF start, QPointF end, double bow)
{
    const QPointF middle = (start + end) / 2;
    const QPointF along = end - start;
    const double d = length(along);
    const QPointF normal = d > 0 ? QPointF(-along.y(), along.x()) / d : QPointF();
    ModelStroke stroke;
    stroke.parts << Polyline{start, middle + normal * bow, end};
    return stroke;
}

// The points are simply run together, so the pen's jump between the strokes becomes a drawn
// segment. The new stroke has the default kind, not that of either original.
QList<ModelStroke> joined(QList<ModelStroke> strokes, int first)
{
    ModelStroke one;
    Polyline line;
    for (const Polyline &part : strokes[first].parts)
        line << part;
    for (const Polyline &part : strokes[first + 1].parts)
        line << part;
    one.parts << line;
    strokes[first] = one;
    strokes.removeAt(first + 1);
    return strokes;
}

// Both halves keep the point at the cut, so they touch: 40 units give 81 points, and at 0.5 both
// get 41. Only the first part is read, and it must be more than 1 unit long to give the four
// points the clamp needs.
QList<ModelStroke> split(QList<ModelStroke> strokes, int stroke, double at)
{
    const Polyline dense = walk(strokes[stroke].parts.front(), 0.5);
    const qsizetype cut = std::clamp<qsizetype>(qsizetype(dense.size() * at), 2, dense.size() - 2);
    ModelStroke head;
    ModelStroke tail;
    head.parts << dense.mid(0, cut + 1);
    tail.parts << dense.mid(cut);
    strokes[stroke] = head;
    strokes.insert(stroke + 1, tail);
    return strokes;
}

} // namespace StrokeEdits

namespace StrokeEdits {

namespace {
// A hand hooks a long stroke no further than this.
constexpr double kLongestHook = 12;
} // namespace

QList<ModelStroke> hooked(QList<ModelStroke> strokes, int stroke, double fraction, double turn)
{
    // Tested before any indexing: the hook aims at the next stroke's start, so there must be one.
    if (stroke + 1 >= strokes.size() || strokes[stroke].kind != StrokeKind::Line)
        return {};
    Polyline &line = strokes[stroke].parts.front();
    const Polyline dense = walk(line, 0.5);
    if (dense.size() < 3)
        return {};
    const QPointF end = dense.back();
    const QPointF heading = end - dense[std::max<qsizetype>(0, dense.size() - 5)];
    const QPointF toNext = strokes[stroke + 1].parts.front().front() - end;
    if (length(heading) < 1e-9 || length(toNext) < 1e-9)
        return {};
    const double cross = heading.x() * toNext.y() - heading.y() * toNext.x();
    const double dot = heading.x() * toNext.x() + heading.y() * toNext.y();
    // The angle between the stroke's final heading and the way to the next start, whichever side
    // it turns to: 0 is straight on, 180 straight back.
    const double bend = std::abs(std::atan2(cross, dot)) * 180 / M_PI;
    if (bend < 45 || bend > 150)
        return {};
    const double angle = std::atan2(toNext.y(), toNext.x()) + turn * M_PI / 180;
    // A stroke of 60 at fraction 0.3 would get 18 and is held to 12; at 0.1 it gets 6. The
    // distance to the next start plays no part.
    const double reach = std::min(totalLength(dense) * fraction, kLongestHook);
    line << end + QPointF(std::cos(angle), std::sin(angle)) * reach;
    return strokes;
}

QList<ModelStroke> moved(QList<ModelStroke> strokes, int stroke, QPointF by)
{
    for (Polyline &part : strokes[stroke].parts) {
        for (QPointF &p : part)
            p += by;
    }
    return strokes;
}

} // namespace StrokeEdits

// Models of one kana stay next to each other, which the reversed-stroke test relies on when it
// steps in twos. The samples point at the built-in models and do not copy them.
QList<Sample> everyModel()
{
    QList<Sample> samples;
    const StrokeTemplates &all = StrokeTemplates::builtIn();
    for (Syllabary syllabary : {Syllabary::Hiragana, Syllabary::Katakana}) {
        for (const QString &romaji : all.romajiInOrder(syllabary)) {
            for (const KanaModel *model : all.models(syllabary, romaji))
                samples << Sample{syllabary, model};
        }
    }
    return samples;
}

// Pairs go both ways, so a group of three gives six, and each pair gets a fresh drawing with
// different noise. The strokes and box last only for the call to `visit`, which must copy what it
// wants to keep.
void forEachLookAlike(const LookAlikeGroups &groups, DrawingMaker &maker,
                      const Perturbation &perturbation, const DrawnLookAlike &visit)
{
    const StrokeTemplates &all = StrokeTemplates::builtIn();
    for (const auto &[syllabary, group] : groups) {
        for (const QString &drawnAs : group) {
            for (const QString &gradedAs : group) {
                if (drawnAs == gradedAs)
                    continue;
                for (const KanaModel *model : all.models(syllabary, drawnAs)) {
                    QRectF box;
                    const QList<Polyline> strokes =
                        maker.draw(model->strokes(), perturbation, &box);
                    visit(syllabary, model, gradedAs, strokes, box);
                }
            }
        }
    }
}
