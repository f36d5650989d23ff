#include "widgets/stroke_marks.h"

namespace StrokeMarks {

const QColor kGhostArrow(120, 120, 120);
const QColor kReversedArrow(150, 75, 0);

namespace {
const QColor kRight(0, 150, 0);
const QColor kReversed(235, 150, 0);
const QColor kWrong(215, 0, 0);

void addGhost(PadMarks &marks, const StrokeJudgement &stroke)
{
    marks.ghost += stroke.model;
    if (!stroke.arrow.isNull())
        marks.arrows << PadMarks::Arrow{stroke.arrow, kGhostArrow};
}
} // namespace

QColor strokeColour(Mark mark)
{
    if (isRight(mark))
        return kRight;
    return mark == Mark::Reversed ? kReversed : kWrong;
}

QColor noteColour(Mark mark)
{
    // Lighter shades: the note is read on navy.
    if (isRight(mark))
        return QColor(140, 235, 140);
    return mark == Mark::Reversed ? QColor(255, 200, 90) : QColor(255, 140, 140);
}

PadMarks forLastStroke(const StrokeCheck &check, const QList<QColor> &earlier)
{
    PadMarks marks;
    marks.strokeColours = earlier;
    marks.strokeColours << strokeColour(check.mark);
    const bool known = check.stroke >= 0 && check.stroke < check.sofar.strokes.size();
    if (check.mark == Mark::Reversed && known) {
        marks.arrows << PadMarks::Arrow{check.sofar.strokes[check.stroke].arrow, kReversedArrow};
    } else if (!isRight(check.mark) && check.due >= 0 && check.due < check.sofar.strokes.size()) {
        addGhost(marks, check.sofar.strokes[check.due]);
    }
    return marks;
}

PadMarks forDrawing(const DrawingCheck &check)
{
    PadMarks marks;
    marks.corner =
        check.verdict == Verdict::Fail ? PadMarks::Corner::Cross : PadMarks::Corner::Tick;
    for (const DrawnJudgement &drawn : check.drawn) {
        marks.strokeColours << strokeColour(drawn.mark);
        if (drawn.mark == Mark::Reversed && drawn.stroke >= 0 &&
            drawn.stroke < check.strokes.size())
            marks.arrows << PadMarks::Arrow{check.strokes[drawn.stroke].arrow, kReversedArrow};
    }
    // The strokes to learn: those not written, or not in their shape. A
    // stroke that is only out of turn or reversed is on the pad already.
    for (const StrokeJudgement &stroke : check.strokes) {
        if (!isRight(stroke.mark) && stroke.mark != Mark::Reversed &&
            stroke.mark != Mark::OutOfOrder)
            addGhost(marks, stroke);
    }
    return marks;
}

} // namespace StrokeMarks
