#pragma once

#include "strokes/stroke_data.h"

#include <QColor>
#include <QLineF>
#include <QList>

// What the stroke check lays over a practice pad: the learner's strokes in
// the colours of their marks, a stroke to follow drawn faintly, arrows that
// show which way a stroke is written, and a tick or a cross in the corner.
struct PadMarks
{
    struct Arrow
    {
        QLineF line; // from the stroke's start, the way it is written
        QColor colour;
        bool operator==(const Arrow &) const = default;
    };
    enum class Corner
    {
        None,
        Tick,
        Cross
    };

    QList<QColor> strokeColours; // for the pad's strokes in order; those past the list stay black
    QList<Polyline> ghost;       // in the pad's coordinates, as wide as the learner's pen
    QColor ghostColour = QColor(190, 190, 190);
    QList<Arrow> arrows;
    Corner corner = Corner::None;

    bool isEmpty() const
    {
        return strokeColours.isEmpty() && ghost.isEmpty() && arrows.isEmpty() &&
               corner == Corner::None;
    }
    bool operator==(const PadMarks &) const = default;
};
