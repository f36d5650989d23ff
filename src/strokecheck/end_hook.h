#pragma once

#include "strokes/stroke_data.h"

#include <QPointF>

// A hand often ends a stroke with a short turn towards where the next stroke
// starts: a hook (はね), as handwriting and textbook models draw them.
struct EndHook
{
    bool found = false;
    Polyline kept; // the line up to the turn
    QPointF turn;  // from the turn to the line's end
};

// The sharpest turn of at least 45° within the last quarter of the line's
// length (and no shorter than 3 % of it) between two near straight pieces,
// with what comes before it.
EndHook findEndHook(const Polyline &line);
