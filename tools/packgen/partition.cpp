#include "partition.h"

#include "distance_field.h"
#include "plane_geometry.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The half-pixel margin typicalHalfWidth() adds for anti-aliased edges.
constexpr double kRim = 0.5;

// How deep a stroke's own ink is: the distance field sampled every pixel
// along its centerline, read as typicalHalfWidth() reads ridge samples.
double ownHalfWidth(const DistanceField &field, const Stroke &inPixels)
{
    QList<double> samples;
    for (const Polyline &part : inPixels.parts) {
        for (qsizetype i = 1; i < part.size(); ++i) {
            const QPointF a = part[i - 1];
            const QPointF b = part[i];
            const int steps = std::max(1, int(std::ceil(QLineF(a, b).length())));
            for (int k = 0; k < steps; ++k) {
                const QPointF p = a + (b - a) * (double(k) / steps);
                const int x = int(p.x());
                const int y = int(p.y());
                if (x >= 0 && y >= 0 && x < field.width() && y < field.height() &&
                    field.at(x, y) > 0)
                    samples << field.at(x, y);
            }
        }
    }
    return typicalHalfWidth(samples);
}
} // namespace

Stroke scaled(const Stroke &stroke, int scale)
{
    Stroke out;
    for (const Polyline &part : stroke.parts) {
        Polyline p;
        for (const QPointF &point : part)
            p << point * scale;
        out.parts << p;
    }
    return out;
}

double distanceToStroke(const QPointF &point, const Stroke &stroke)
{
    double best = std::numeric_limits<double>::infinity();
    for (const Polyline &part : stroke.parts) {
        if (part.size() == 1)
            best = std::min(best, distanceToSegment(point, part[0], part[0]));
        for (qsizetype i = 1; i < part.size(); ++i)
            best = std::min(best, distanceToSegment(point, part[i - 1], part[i]));
    }
    return best;
}

InkPartition::InkPartition(const QImage &glyph, const QList<Stroke> &strokes, int scale,
                           double halfWidth)
    : m_width(glyph.width()), m_height(glyph.height()), m_strokeCount(int(strokes.size())),
      m_owner(qsizetype(glyph.width()) * glyph.height(), kNoInk)
{
    const QImage image = glyph.convertToFormat(QImage::Format_Grayscale8);
    QList<Stroke> inPixels;
    for (const Stroke &s : strokes)
        inPixels << scaled(s, scale);
    // A stroke claims a crossing only within its own body: the pack's typical
    // half-width or its own where it is thinner (the bars of a print font),
    // without the rim. Rim pixels go to the nearest centerline, so a thin
    // earlier bar never shows a sliver of the stroke that crosses it.
    const DistanceField field(image);
    QList<double> core;
    for (const Stroke &s : inPixels) {
        const double own = ownHalfWidth(field, s);
        core << (own > 0 ? std::min(halfWidth, own) : halfWidth) - kRim;
    }
    QList<double> distance(inPixels.size());
    for (int y = 0; y < m_height; ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < m_width; ++x) {
            if (line[x] == 255 || inPixels.isEmpty())
                continue;
            const QPointF centre(x + 0.5, y + 0.5);
            int nearest = 0;
            int earliestWithin = kNoInk;
            for (int s = 0; s < inPixels.size(); ++s) {
                distance[s] = distanceToStroke(centre, inPixels[s]);
                if (distance[s] < distance[nearest])
                    nearest = s;
                if (earliestWithin == kNoInk && distance[s] <= core[s])
                    earliestWithin = s;
            }
            m_owner[y * m_width + x] = earliestWithin != kNoInk ? earliestWithin : nearest;
        }
    }
}

QImage InkPartition::frame(const QImage &glyph, int strokes) const
{
    const QImage image = glyph.convertToFormat(QImage::Format_Grayscale8);
    QImage out(m_width, m_height, QImage::Format_Grayscale8);
    out.fill(Qt::white);
    for (int y = 0; y < m_height; ++y) {
        const uchar *in = image.constScanLine(y);
        uchar *line = out.scanLine(y);
        for (int x = 0; x < m_width; ++x) {
            const int o = m_owner[y * m_width + x];
            if (o != kNoInk && o < strokes)
                line[x] = in[x];
        }
    }
    return out;
}
