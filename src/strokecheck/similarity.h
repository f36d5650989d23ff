#pragma once

#include <QPointF>

// A uniform scale followed by a shift: how the learner's strokes are laid on
// the model's 100 × 100 box (and back, for drawing the model in the pad).
struct Similarity
{
    double scale = 1.0;
    QPointF offset;

    QPointF map(QPointF p) const { return p * scale + offset; }
    Similarity inverted() const { return {1.0 / scale, -offset / scale}; }
    // First this, then next.
    Similarity then(const Similarity &next) const
    {
        return {scale * next.scale, offset * next.scale + next.offset};
    }
};
