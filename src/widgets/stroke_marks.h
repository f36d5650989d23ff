#pragma once

#include "strokecheck/judgement.h"
#include "strokecheck/pad_check.h"
#include "widgets/pad_marks.h"

// How a judgement is shown on a pad: right strokes green, reversed ones
// amber with an arrow the right way, wrong or misplaced ones red with the
// stroke that was due drawn faintly in grey, with its arrow.
namespace StrokeMarks {

QColor strokeColour(Mark mark);
// The note's colour on the study window's navy: a stroke's matches its mark;
// a kana not written right has a colour of its own.
QColor noteColour(NoteTone tone);
extern const QColor kGhostArrow;
extern const QColor kReversedArrow;

// The study window's pad as its stroke check stands: every judged stroke in
// the colour of its mark (strokes drawn before the check began stay black),
// the arrow beside each reversed stroke, the strokes to follow in grey.
PadMarks forPad(const PadCheck &pad);

// A whole drawing (the drawing test): every stroke recoloured, the strokes
// drawn wrong or left out shown faintly, and a tick or a cross.
PadMarks forDrawing(const DrawingCheck &check);

} // namespace StrokeMarks
