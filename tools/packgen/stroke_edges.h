#pragma once

#include "strokes/stroke_data.h"

#include <QImage>
#include <QList>
#include <QPointF>

// Whether the frames show each stroke they draw whole where a later stroke
// will cross it. Along every shown stroke, both edges are followed: from the
// centerline, along the normal, to where the ink turns lighter than half. In
// the still a later stroke's ink carries an edge far out; the frame must
// show the stroke's own edge there, where the edge before and after the
// crossing says it lies. An edge the frame cuts closer to the centerline is
// a bite.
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
