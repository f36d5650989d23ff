#pragma once

// Small pieces of plane geometry the artwork's steps share.

#include <QPointF>
#include <algorithm>
#include <cmath>

// The distance from p to the segment a–b.
inline double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t =
        length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// The direction along a line whose normal is given, turned a quarter clockwise.
inline QPointF tangentOf(QPointF normal)
{
    return {normal.y(), -normal.x()};
}
