#pragma once

#include "strokes/stroke_data.h"

#include <QImage>
#include <QList>
#include <QPointF>

// Distance from a point to a stroke's centerline: the nearest of its parts,
// each a polyline (a single point is a dot). Same units as the points.
double distanceToStroke(const QPointF &point, const Stroke &stroke);

// The stroke with every point multiplied by scale (box units to pixels).
Stroke scaled(const Stroke &stroke, int scale);

// Which stroke every ink pixel of a kana's picture belongs to. Every pixel
// that is not pure white is ink. A pixel within the half-width of some
// centerlines goes to the earliest of them, so a crossing belongs to the
// stroke written first; any other pixel (the rim, tips, joins) goes to the
// nearest centerline.
class InkPartition
{
public:
    static constexpr int kNoInk = -1;

    InkPartition() = default;
    // strokes in box units (0 … 100); the picture is (100 × scale) pixels
    // square; halfWidth in pixels.
    InkPartition(const QImage &glyph, const QList<Stroke> &strokes, int scale, double halfWidth);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int strokeCount() const { return m_strokeCount; }
    // The stroke index (0-based) owning pixel (x, y), or kNoInk.
    int owner(int x, int y) const { return m_owner[y * m_width + x]; }

    // The picture showing the first `strokes` strokes: the glyph's own grey
    // values on their pixels, white elsewhere.
    QImage frame(const QImage &glyph, int strokes) const;

private:
    int m_width = 0;
    int m_height = 0;
    int m_strokeCount = 0;
    QList<int> m_owner;
};
