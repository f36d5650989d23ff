#pragma once

#include <QList>
#include <QPointF>

// The edge a stroke would have where other ink hides it: from a, leaving
// along aDirection, to b, arriving along bDirection, as a polyline of
// `segments` straight pieces. Where the two directions turn by more than
// 30° and their lines meet ahead of both ends, a corner there; otherwise a
// smooth curve (a cubic Hermite curve, its tangents as long as the chord and
// bent no more than 15° off it): straight when both directions lie along the
// chord, closely a circle's arc when the edge curves evenly.
QList<QPointF> edgeCurve(QPointF a, QPointF aDirection, QPointF b, QPointF bDirection,
                         int segments = 32);

// Where the ray from `from` along `direction` (a unit vector) first meets
// the polyline, as the distance along the ray; negative when it does not.
double rayToPolyline(QPointF from, QPointF direction, const QList<QPointF> &polyline);
