#include "strokecheck/kana_model.h"

#include <cmath>

using namespace StrokeGeometry;

namespace {
constexpr double kEndFractions[] = {0.8, 0.9, 1.1, 1.2};
// The most a left-out end may turn for the line still to count as ended
// early: the loops that end る, ぬ and ね turn further, and without them the
// kana is another (ろ, め, わ).
constexpr double kMaxTailTurn = 200.0; // degrees

// The line walked in half-unit steps, so that it can be cut anywhere.
Polyline dense(const Polyline &line)
{
    Polyline walked{line.front()};
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QPointF a = line[i - 1];
        const QPointF b = line[i];
        const int n = std::max(1, int(std::ceil(std::hypot(b.x() - a.x(), b.y() - a.y()) * 2)));
        for (int k = 1; k <= n; ++k)
            walked << a + (b - a) * (double(k) / n);
    }
    return walked;
}

// How far the line turns along its length, in degrees.
double turning(const Polyline &line)
{
    double total = 0;
    for (qsizetype i = 2; i < line.size(); ++i) {
        const QPointF a = line[i - 1] - line[i - 2];
        const QPointF b = line[i] - line[i - 1];
        const double cross = a.x() * b.y() - a.y() * b.x();
        const double dot = a.x() * b.x() + a.y() * b.y();
        total += std::abs(std::atan2(cross, dot));
    }
    return total * 180 / M_PI;
}

// The line cut at `fraction` of its length, or carried on straight past its end.
Polyline endedAt(const Polyline &line, double fraction, Polyline *leftOut)
{
    const Polyline fine = dense(line);
    const double total = polylineLength(fine);
    if (fraction < 1) {
        Polyline kept{fine.front()};
        double walked = 0;
        qsizetype i = 1;
        for (; i < fine.size(); ++i) {
            walked += std::hypot(fine[i].x() - fine[i - 1].x(), fine[i].y() - fine[i - 1].y());
            if (walked > total * fraction)
                break;
            kept << fine[i];
        }
        *leftOut = fine.mid(i - 1);
        return kept;
    }
    // Straight on, in the direction of the last two units.
    const QPointF end = fine.back();
    QPointF before = fine.front();
    double back = 0;
    for (qsizetype i = fine.size() - 1; i > 0; --i) {
        back += std::hypot(fine[i].x() - fine[i - 1].x(), fine[i].y() - fine[i - 1].y());
        before = fine[i - 1];
        if (back >= 2)
            break;
    }
    const QPointF direction = end - before;
    const double d = std::hypot(direction.x(), direction.y());
    Polyline out = line;
    if (d > 0)
        out << end + direction / d * (total * (fraction - 1));
    return out;
}
} // namespace

KanaModel::KanaModel(Syllabary syllabary, const KanaStrokes &strokes, const QString &font,
                     const QList<int> &joinable)
    : m_syllabary(syllabary), m_romaji(strokes.romaji), m_kana(strokes.kana), m_font(font),
      m_joinable(joinable)
{
    for (const Stroke &stroke : strokes.strokes) {
        ModelStroke model;
        model.parts = stroke.parts;
        if (stroke.parts.size() > 1)
            model.kind = StrokeKind::Dots;
        else if (isClosed(stroke.parts.front()))
            model.kind = StrokeKind::Ring;
        const int index = int(m_strokes.size());
        for (int part = 0; part < stroke.parts.size(); ++part) {
            ModelUnit unit;
            unit.curve = resample(stroke.parts[part], true);
            unit.stroke = index;
            unit.part = part;
            unit.ring = model.kind == StrokeKind::Ring;
            if (!unit.ring) {
                Polyline tail;
                endedAt(stroke.parts[part], kEndFractions[0], &tail);
                const bool curls = turning(tail) > kMaxTailTurn;
                for (double fraction : kEndFractions) {
                    if (fraction < 1 && curls)
                        continue;
                    unit.variants << EndVariant{
                        fraction, resample(endedAt(stroke.parts[part], fraction, &tail), true)};
                }
                // Every kana's models stay in memory: the lists keep no room to grow.
                unit.variants.squeeze();
            }
            m_units << unit;
            for (const QPointF &p : stroke.parts[part])
                m_bounds |= QRectF(p, QSizeF(1e-6, 1e-6));
        }
        m_strokes << model;
    }
    const int count = int(m_units.size());
    for (int join = 2; join <= kMaxJoin; ++join) {
        for (int first = 0; first < count; ++first) {
            QList<Polyline> lines;
            for (int u = first; u < first + join && u < count; ++u) {
                const ModelUnit &unit = m_units[u];
                lines << strokes.strokes[unit.stroke].parts[unit.part];
            }
            m_joined << (first + join <= count ? resample(joined(lines), true) : Curve{});
        }
    }
    m_units.squeeze();
    m_joined.squeeze();
}

const Curve *KanaModel::joinedUnits(int first, int count) const
{
    const int units = int(m_units.size());
    if (count < 2 || count > kMaxJoin || first < 0 || first + count > units)
        return nullptr;
    return &m_joined[(count - 2) * units + first];
}
