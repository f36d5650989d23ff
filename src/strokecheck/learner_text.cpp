/*
 * Turns the judgements of a stroke check into the one line of text the learner reads. The helpers
 * at the top hold the wording, gentle for a stroke that is right with a note and plain for one
 * that is wrong. faultText picks between them by the mark and serves addNotes, forStroke and
 * forDrawing alike, so a fault reads the same on the pad and in a whole drawing. Strokes are
 * counted from 0 in the data and from 1 in the text. Nothing is kept between calls.
 */
#include "strokecheck/learner_text.h"

#include <cmath>

namespace LearnerText {

namespace {
// Stroke 0 reads as "1", so pass the index as it stands and never add 1 beforehand.
QString number(int stroke)
{
    return QString::number(stroke + 1);
}

// Gives a phrase without a stroke number, since callers put it after their own opening, as in
// "Stroke 2: a little high". Hints without a phrase of their own leave the switch and get the
// general one.
QString noteText(Hint hint)
{
    switch (hint) {
    case Hint::TooHigh:
        return QStringLiteral("a little high");
    case Hint::TooLow:
        return QStringLiteral("a little low");
    case Hint::TooFarLeft:
        return QStringLiteral("a little to the left");
    case Hint::TooFarRight:
        return QStringLiteral("a little to the right");
    case Hint::TooShort:
        return QStringLiteral("a little short");
    case Hint::TooLong:
        return QStringLiteral("a little long");
    case Hint::StartsElsewhere:
        return QStringLiteral("starts a little off");
    case Hint::EndsElsewhere:
        return QStringLiteral("ends a little off");
    case Hint::DotsSwapped:
        return QStringLiteral("the left tick comes first");
    case Hint::Shape:
    case Hint::NeedsRing:
    case Hint::NeedsDots:
    case Hint::None:
        break;
    }
    return QStringLiteral("the shape a little off");
}

// DotsSwapped has no wording as an outright fault and shares the general text with Shape and None.
QString wrongText(int stroke, Hint hint)
{
    const QString n = number(stroke);
    switch (hint) {
    case Hint::TooHigh:
        return QStringLiteral("Stroke %1: too high").arg(n);
    case Hint::TooLow:
        return QStringLiteral("Stroke %1: too low").arg(n);
    case Hint::TooFarLeft:
        return QStringLiteral("Stroke %1: too far left").arg(n);
    case Hint::TooFarRight:
        return QStringLiteral("Stroke %1: too far right").arg(n);
    case Hint::TooShort:
        return QStringLiteral("Stroke %1: too short").arg(n);
    case Hint::TooLong:
        return QStringLiteral("Stroke %1: too long").arg(n);
    case Hint::StartsElsewhere:
        return QStringLiteral("Stroke %1: starts in the wrong place").arg(n);
    case Hint::EndsElsewhere:
        return QStringLiteral("Stroke %1: ends in the wrong place").arg(n);
    case Hint::NeedsRing:
        return QStringLiteral("Stroke %1 is a small ring").arg(n);
    case Hint::NeedsDots:
        return QStringLiteral("Stroke %1 is two short ticks").arg(n);
    case Hint::DotsSwapped:
    case Hint::Shape:
    case Hint::None:
        break;
    }
    return QStringLiteral("Stroke %1: not the right shape — follow the grey stroke").arg(n);
}

// The text for one stroke's mark; empty for a right stroke.
QString faultText(const StrokeJudgement &j, int stroke, const KanaModel &model)
{
    switch (j.mark) {
    case Mark::Right:
        return {};
    case Mark::RightWithNote:
        return QStringLiteral("Stroke %1: %2").arg(number(stroke), noteText(j.hint));
    case Mark::Reversed:
        return QStringLiteral("Stroke %1: start at the %2")
            .arg(number(stroke), startWord(model.strokes()[stroke]));
    case Mark::WrongShape:
        return wrongText(stroke, j.hint);
    case Mark::OutOfOrder:
        return QStringLiteral("That was stroke %1; stroke %2 comes first")
            .arg(number(stroke), number(j.other));
    case Mark::Missing:
        return QStringLiteral("Stroke %1 is missing").arg(number(stroke));
    // There is no stroke number to name here, so forStroke and forDrawing turn to tooManyText
    // instead.
    case Mark::Extra:
        break;
    // The lower number comes first whichever of the two strokes carries the mark: index 2 with
    // other 1 reads "Strokes 2 and 3".
    case Mark::Joined:
        return QStringLiteral("Strokes %1 and %2 are separate — lift the pen between them")
            .arg(number(std::min(stroke, j.other)), number(std::max(stroke, j.other)));
    case Mark::Split:
        return QStringLiteral("Stroke %1 is one line — don't lift the pen").arg(number(stroke));
    }
    return {};
}

QString tooManyText(const KanaModel &model)
{
    return QStringLiteral("One stroke too many — %1 has %2")
        .arg(model.kana())
        .arg(model.strokes().size());
}
} // namespace

QString startWord(const ModelStroke &stroke)
{
    // Only the first part counts, so a stroke of two ticks is placed by its first tick. It must
    // hold at least one point, as the mean divides by the count.
    const Polyline &line = stroke.parts.front();
    QPointF centre;
    for (const QPointF &p : line)
        centre += p;
    centre /= double(line.size());
    const QPointF from = line.front() - centre;
    const double dx = std::abs(from.x());
    const double dy = std::abs(from.y());
    const QString vertical = from.y() < 0 ? QStringLiteral("top") : QStringLiteral("bottom");
    const QString horizontal = from.x() < 0 ? QStringLiteral("left") : QStringLiteral("right");
    // One word is enough when the start is at least twice as far off along one axis as along the
    // other. A line from (0, 0) to (30, 40) starts at (−15, −20) from its mean; neither distance
    // is twice the other, so the answer is "top left".
    if (dy >= 2 * dx)
        return vertical;
    if (dx >= 2 * dy)
        return horizontal;
    return vertical + ' ' + horizontal;
}

void addNotes(DrawingCheck *check, const KanaModel &model)
{
    for (int s = 0; s < check->strokes.size(); ++s)
        check->strokes[s].note = faultText(check->strokes[s], s, model);
}

QString closing(const DrawingCheck &check)
{
    if (check.verdict != Verdict::Fail)
        return QStringLiteral("Done — %1 written right").arg(check.kana);
    int right = 0;
    for (const StrokeJudgement &j : check.strokes)
        right += isRight(j.mark) ? 1 : 0;
    // Every stroke right in the end, with a stroke too many on the pad.
    if (right == check.strokes.size())
        return QStringLiteral("Done — %1, with a stroke too many").arg(check.kana);
    return QStringLiteral("Done — %1: %2 of %3 strokes right")
        .arg(check.kana)
        .arg(right)
        .arg(check.strokes.size());
}

QString forStroke(const StrokeCheck &check, const KanaModel &model)
{
    const int total = int(model.strokes().size());
    const int stroke = check.stroke;
    const QString of = QStringLiteral("Stroke %1 of %2").arg(number(stroke)).arg(total);
    switch (check.mark) {
    case Mark::Right:
    case Mark::RightWithNote:
        // The order of these tests matters: a finished kana gets its closing line rather than the
        // stroke's, and a first tick asks for the second before any small fault is mentioned.
        if (check.done)
            return closing(check.sofar);
        if (check.firstTick)
            return of + QStringLiteral(" — now the second tick");
        if (check.mark == Mark::RightWithNote)
            return of + QStringLiteral(" — right, ") + noteText(check.hint);
        return of + QStringLiteral(" — right");
    case Mark::Extra:
        return tooManyText(model);
    default:
        break;
    }
    StrokeJudgement j;
    j.mark = check.mark;
    j.hint = check.hint;
    // The meaning of other depends on the mark: the stroke that was due, or the second of a joined
    // pair. Index 2 drawn while 1 was due gives "That was stroke 3; stroke 2 comes first".
    j.other = check.mark == Mark::OutOfOrder ? check.due
              : check.mark == Mark::Joined   ? stroke + 1
                                             : -1;
    return faultText(j, stroke, model);
}

QString forDrawing(const DrawingCheck &check, const KanaModel &model)
{
    if (check.drawn.isEmpty())
        return QStringLiteral("Nothing written");
    // Strokes drawn out of turn read best in the order they were drawn.
    int firstOutOfOrder = -1;
    for (const DrawnJudgement &d : check.drawn) {
        if (d.mark == Mark::OutOfOrder) {
            firstOutOfOrder = d.stroke;
            break;
        }
    }
    for (int s = 0; s < check.strokes.size(); ++s) {
        const StrokeJudgement &j = check.strokes[s];
        if (isRight(j.mark))
            continue;
        // The first fault in the kana's order decides the kind of text, but for one out of order
        // the stroke drawn out of turn first is named. If 1 and 2 are both out of order and 2 was
        // drawn earlier, s stops at 1 and the text is about 2.
        const int stroke = j.mark == Mark::OutOfOrder && firstOutOfOrder >= 0 ? firstOutOfOrder : s;
        return faultText(check.strokes[stroke], stroke, model);
    }
    // Reached only when each stroke of the kana is right, so a fault in the kana itself is told
    // before a surplus stroke.
    for (const DrawnJudgement &d : check.drawn) {
        if (d.stroke < 0)
            return tooManyText(model);
    }
    for (int s = 0; s < check.strokes.size(); ++s) {
        const StrokeJudgement &j = check.strokes[s];
        if (j.mark == Mark::RightWithNote)
            return QStringLiteral("%1 written right — stroke %2 %3")
                .arg(model.kana(), number(s), noteText(j.hint));
    }
    return QStringLiteral("%1 written right").arg(model.kana());
}

} // namespace LearnerText
