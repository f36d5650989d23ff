#pragma once

#include "strokecheck/judgement.h"
#include "widgets/pad_marks.h"

// How a judgement is shown on a pad: right strokes green, reversed ones
// amber with an arrow the right way, wrong or misplaced ones red with the
// stroke that was due drawn faintly in grey, with its arrow.
namespace StrokeMarks {

QColor strokeColour(Mark mark);
// The note's colour on the study window's navy, matching the stroke's.
QColor noteColour(Mark mark);
extern const QColor kGhostArrow;
extern const QColor kReversedArrow;

// The pad after the last of its strokes was judged: `earlier` holds the
// colours the strokes before it were given when they were judged.
PadMarks forLastStroke(const StrokeCheck &check, const QList<QColor> &earlier);

// A whole drawing (the drawing test): every stroke recoloured, the strokes
// drawn wrong or left out shown faintly, and a tick or a cross.
PadMarks forDrawing(const DrawingCheck &check);

} // namespace StrokeMarks
