#pragma once

#include "centerline.h"
#include "pixel_coverage.h"

#include <QList>
#include <QPointF>

// A point of a stroke's own edge in the still: the centerline place it lies
// across from, how far out (along the normal; negative on the other side),
// and where.
struct EdgePoint
{
    double arc;
    double offset;
    QPointF point;
};

// One side of one part of a stroke: its edge where the still shows it, and
// where other ink hides it (a crossing, a stroke meeting it), a smooth curve
// from the edge before to the edge after, leaving and reaching them in the
// direction the edge runs there. Before the first place the edge shows and
// past the last, it keeps its distance from the centerline.
class StrokeSide
{
public:
    // own: the edge points where the still shows the edge, in order along
    // the part, `spacing` pixels of centerline apart where they follow each other;
    // sign: 1 for the side the normal points to, −1 for the other.
    StrokeSide(const Centerline &line, int part, int sign, QList<EdgePoint> own, double spacing);

    bool isEmpty() const { return m_own.isEmpty(); }

    // The edge near pixel centre `centre`, which lies across from centerline
    // place `arc`, as the half-plane holding the stroke.
    HalfPlane at(double arc, QPointF centre) const;

private:
    struct Gap
    {
        double fromArc;
        double toArc;
        QList<QPointF> curve;
    };

    QPointF directionBefore(qsizetype index) const;
    QPointF directionAfter(qsizetype index) const;

    Centerline m_line;
    int m_part;
    int m_sign;
    double m_spacing;
    QList<EdgePoint> m_own;
    QList<Gap> m_gaps;
};
