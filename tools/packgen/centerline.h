#pragma once

#include "strokes/stroke_data.h"

#include <QList>
#include <QPointF>

// A stroke's centerline in pixels, walked by arc length: points along each
// part, the direction across it (the tangent smoothed over a few pixels, so
// it turns gently at the polyline's corners), and the nearest place to a
// point.
class Centerline
{
public:
    // inPixels: the stroke scaled to the picture; smoothing: half the span,
    // in pixels, over which the tangent is taken.
    Centerline(const Stroke &inPixels, double smoothing);

    int partCount() const { return int(m_parts.size()); }
    // 0 for a part that is a single point (a dot).
    double length(int part) const { return m_arcs[part].last(); }
    QPointF point(int part, double arc) const;
    // Unit normal (the tangent turned a quarter counter-clockwise), or (0, 0) on a dot.
    QPointF normal(int part, double arc) const;

    struct Nearest
    {
        int part = 0;
        double arc = 0;      // of the nearest point
        double distance = 0; // to it
        double beyond =
            0; // how far the point lies past the part's end it is nearest, along the part
    };
    Nearest nearest(QPointF p) const;
    // Every place along the centerline that lies nearer to p than the places
    // beside it, within `within`: one for a point beside a plain stroke, two
    // where a stroke crosses itself or turns back.
    QList<Nearest> nearestPlaces(QPointF p, double within) const;

private:
    QList<Polyline> m_parts;
    QList<QList<double>> m_arcs; // the arc length at each vertex
    double m_smoothing;
};
