#pragma once

#include "strokes/stroke_data.h"

#include <QList>

// A stroke as a learner drew it: its points in the order drawn, in the
// pad's pixels, and the time each was reached, in milliseconds on the
// program's clock.
struct DrawnStroke
{
    Polyline points;
    QList<double> timesMs; // one for each point

    bool operator==(const DrawnStroke &) const = default;
};
