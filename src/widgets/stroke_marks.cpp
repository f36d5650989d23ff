/*
 * Turns the results of a stroke check into the colours, arrows, ghost strokes and corner sign that
 * a practice pad draws. forPad serves a check still under way and forDrawing a finished drawing;
 * both colour judged strokes through strokeColour, and both add one colour per drawn stroke, in
 * order.
 */
#include "widgets/stroke_marks.h"

namespace StrokeMarks {

// The extern declarations in the header give these two constants external linkage; a const at
// namespace scope would otherwise be local to its source.
const QColor kGhostArrow(120, 120, 120);
const QColor kReversedArrow(150, 75, 0);

namespace {
const QColor kRight(0, 150, 0);
const QColor kReversed(235, 150, 0);
const QColor kWrong(215, 0, 0);

void addGhost(PadMarks &marks, const StrokeJudgement &stroke)
{
    marks.ghost += stroke.model;
    // A null arrow, one whose ends coincide, adds no arrow, but the model stroke is still shown.
    if (!stroke.arrow.isNull())
        marks.arrows << PadMarks::Arrow{stroke.arrow, kGhostArrow};
}
} // namespace

QColor strokeColour(Mark mark)
{
    if (isRight(mark))
        return kRight;
    // Any mark that isRight rejects, other than Reversed, gets the same red.
    return mark == Mark::Reversed ? kReversed : kWrong;
}

QColor noteColour(NoteTone tone)
{
    // Lighter shades: the note is read on navy.
    switch (tone) {
    case NoteTone::Right:
        return QColor(140, 235, 140);
    case NoteTone::Reversed:
        return QColor(255, 200, 90);
    case NoteTone::Wrong:
        return QColor(255, 140, 140);
    case NoteTone::Failed:
        return QColor(200, 175, 255);
    case NoteTone::None:
        break;
    }
    return QColor(Qt::white);
}

PadMarks forPad(const PadCheck &pad)
{
    PadMarks marks;
    for (const PadCheck::DrawnMark &drawn : pad.marks()) {
        // An unjudged stroke still takes a place in the list: two unjudged strokes and a right one
        // give black, black, green.
        marks.strokeColours << (drawn.judged ? strokeColour(drawn.mark) : QColor(Qt::black));
        if (drawn.judged && drawn.mark == Mark::Reversed && !drawn.arrow.isNull())
            marks.arrows << PadMarks::Arrow{drawn.arrow, kReversedArrow};
    }
    marks.ghost = pad.ghost();
    for (const QLineF &arrow : pad.ghostArrows())
        marks.arrows << PadMarks::Arrow{arrow, kGhostArrow};
    return marks;
}

PadMarks forDrawing(const DrawingCheck &check)
{
    PadMarks marks;
    marks.corner =
        check.verdict == Verdict::Fail ? PadMarks::Corner::Cross : PadMarks::Corner::Tick;
    for (const DrawnJudgement &drawn : check.drawn) {
        marks.strokeColours << strokeColour(drawn.mark);
        // The index is checked at both ends, as a drawn stroke may match no entry in
        // check.strokes.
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
