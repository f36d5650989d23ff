#pragma once

#include "strokes/stroke_data.h"

#include <QImage>
#include <QList>
#include <QPointF>

// Whether the frames show each stroke they draw whole where a later stroke
// will cross it. Along every shown stroke, both edges are followed: from the
// centerline, along the normal, to where the ink turns lighter than half. In
// the still a later stroke's ink carries an edge far out; the frame must
// show the stroke's own edge there, on the smooth curve that leaves the
// frame's edge before the crossing and reaches the edge after it the way
// they run (see edgeCurve). An edge the frame cuts closer to the centerline
// is a bite. Judged only where that edge runs on nearly straight (within
// 10°) beside a stroke meeting it at more than 45°, and not within a
// half-width of a stroke's end: at a corner, in the narrow wedge where
// another stroke leaves it, or at its end nothing says where the hidden
// edge would run.
struct EdgeBite
{
    int frame = 0;    // 2 … N − 1
    int stroke = 0;   // 0-based
    QPointF at;       // the centerline point, in pixels
    double depth = 0; // how far inside its expected place the edge lies, in pixels
};

// frames are pictures 2 … N at the still's size; strokes in box units; the
// picture is 100 × scale pixels square; halfWidth is the pack's in pixels.
// Returns the deepest bite of each shown stroke in each frame deeper than
// tolerance pixels.
QList<EdgeBite> edgeBites(const QImage &still, const QList<QImage> &frames,
                          const QList<Stroke> &strokes, int scale, double halfWidth,
                          double tolerance);

// Whether each stroke a frame shows keeps its rim as sharp beside a later
// stroke's crossing as it is where its edge shows: on the way out from the
// centerline, from the last pixel at least 90 % dark to the first less than
// 10 % dark. A bite that cuts the rim to a smear of grey, or a sliver of a
// later stroke's faint ink beyond it, widens the rim. Judged where a stroke
// crosses or meets the edge at more than 45° and the edge runs on nearly
// straight on both sides (as the stations of edgeBites, but with the
// stroke's edge in the still before and after the crossing as its own).
struct RimFault
{
    int frame = 0;    // 2 … N − 1
    int stroke = 0;   // 0-based
    QPointF at;       // the centerline point, in pixels
    double width = 0; // the frame's rim there, in pixels
    double own = 0;   // the stroke's rim where its edge shows
};

// Arguments as for edgeBites. Returns the widest rim beside each shown
// stroke in each frame wider than its own by more than tolerance pixels.
QList<RimFault> rimFaults(const QImage &still, const QList<QImage> &frames,
                          const QList<Stroke> &strokes, int scale, double halfWidth,
                          double tolerance);
