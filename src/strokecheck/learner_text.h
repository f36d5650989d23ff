#pragma once

#include "strokecheck/judgement.h"
#include "strokecheck/kana_model.h"

// The one-line notes the learner reads.
namespace LearnerText {

// The pad, after each stroke: "Stroke 2 of 3 — right", "Stroke 2: start at
// the top", "That was stroke 3; stroke 2 comes first", "Done — あ written right".
QString forStroke(const StrokeCheck &check, const KanaModel &model);

// A whole drawing: "あ written right", or what is wrong with it first.
QString forDrawing(const DrawingCheck &check, const KanaModel &model);

// Every stroke's note (StrokeJudgement::note) from its mark.
void addNotes(DrawingCheck *check, const KanaModel &model);

// Every stroke drawn: "Done — あ written right", "Done — あ: 2 of 3 strokes
// right", "Done — あ, with a stroke too many".
QString closing(const DrawingCheck &check);

// Where a stroke starts, seen from the rest of it: "top", "left", "top right", …
QString startWord(const ModelStroke &stroke);

} // namespace LearnerText
