#pragma once

#include <QList>
#include <QPoint>
#include <QPointF>

// The points q with dot(q − origin, out) ≤ 0; out need not be a unit vector.
struct HalfPlane
{
    QPointF origin;
    QPointF out;
};

// The share (0 … 1) of the pixel that lies in every one of the half-planes:
// the pixel's square clipped by each, as an anti-aliased edge covers it.
double pixelCoverage(QPoint pixel, const QList<HalfPlane> &planes);
