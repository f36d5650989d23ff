#pragma once

#include "strokecheck/alignment.h"
#include "strokecheck/judgement.h"

// One model's judgement of a drawing: the fit, the pairing and the marks.
struct ModelGrade
{
    const KanaModel *model = nullptr;
    Alignment alignment;
    Similarity fit;     // the box's coordinates → the model's
    int fitted = 0;     // pairs the fit rests on
    DrawingCheck check; // marks and verdict; no text, no pad coordinates yet
};

// The whole drawing: fitted from the pad's frame and from the drawing's
// bounds, each refined on the strokes it recognises; the cheaper wins.
ModelGrade gradeWhole(const KanaModel &model, const DrawnSet &drawn, const Limits &limits);

// The first `count` strokes of a drawing under way: the frame is fitted to
// the strokes before the last, the last is judged in it, and strokes the
// learner has not reached yet are not missing. A first stroke alone is
// judged in its own frame: by its shape and direction.
ModelGrade gradeUnderWay(const KanaModel &model, const DrawnSet &drawn, int count,
                         const Limits &limits);

// Marks per model stroke and per drawn stroke, and the verdict.
DrawingCheck judge(const KanaModel &model, const Alignment &alignment, const DrawnSet &drawn,
                   int drawnCount);

// Which of two candidates is the better reading of the drawing.
bool betterGrade(const ModelGrade &a, const ModelGrade &b);
