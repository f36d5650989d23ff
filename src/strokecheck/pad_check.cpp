/*
 * Keeps the running judgement of a practice pad: a mark for each drawn stroke, the strokes to show
 * as a guide, and a note with its tone. A new stroke enters through judgeLast, which first fills
 * these from the check of that stroke alone. placeFirstStroke and settle may then overwrite them,
 * in that order, so the verdict on the whole drawing has the last word.
 */
#include "strokecheck/pad_check.h"

#include "strokecheck/learner_text.h"

NoteTone toneOf(Mark mark)
{
    if (isRight(mark))
        return NoteTone::Right;
    return mark == Mark::Reversed ? NoteTone::Reversed : NoteTone::Wrong;
}

void PadCheck::clear()
{
    *this = PadCheck{};
}

// Adds to what is there, so callers clear both lists first. A null arrow is left out, so the two
// lists need not match by index.
void PadCheck::showGhost(const StrokeJudgement &stroke)
{
    m_ghost += stroke.model;
    if (!stroke.arrow.isNull())
        m_ghostArrows << stroke.arrow;
}

void PadCheck::markDrawn(int drawn, const DrawnJudgement &judgement, const DrawingCheck &check)
{
    DrawnMark &mark = m_marks[drawn];
    mark.judged = true;
    mark.mark = judgement.mark;
    mark.stroke = judgement.stroke;
    const bool known = judgement.stroke >= 0 && judgement.stroke < check.strokes.size();
    // Marking a stroke again replaces its arrow too, so one no longer judged reversed loses it.
    mark.arrow = judgement.mark == Mark::Reversed && known ? check.strokes[judgement.stroke].arrow
                                                           : QLineF();
}

void PadCheck::judgeLast(const StrokeChecker &checker, const QList<Polyline> &strokes,
                         const QRectF &box, Syllabary syllabary, const QString &romaji)
{
    if (strokes.size() <= m_marks.size() || !checker.knows(syllabary, romaji))
        return;
    const StrokeCheck check = checker.checkLastStroke(strokes, box, syllabary, romaji);
    const int last = int(strokes.size()) - 1;
    // Strokes that were never judged keep the default mark, with judged false: if the first call
    // comes with three strokes on the pad, only the third is judged.
    m_marks.resize(strokes.size());
    markDrawn(last, DrawnJudgement{check.mark, check.stroke}, check.sofar);
    m_ghost.clear();
    m_ghostArrows.clear();
    m_note = check.text;
    m_tone = toneOf(check.mark);
    // A reversed stroke shows its own way; any other fault the stroke that was due.
    if (!isRight(check.mark) && check.mark != Mark::Reversed && check.due >= 0 &&
        check.due < check.sofar.strokes.size())
        showGhost(check.sofar.strokes[check.due]);
    if (!m_firstPlaced && check.fitted >= 2)
        placeFirstStroke(check);
    if (check.done)
        settle(checker.checkDrawing(strokes, box, syllabary, romaji), check.text);
}

void PadCheck::placeFirstStroke(const StrokeCheck &check)
{
    // Set before the early returns below, so this is tried only once until clear().
    m_firstPlaced = true;
    if (check.sofar.drawn.isEmpty() || !m_marks.front().judged)
        return;
    const DrawnJudgement &first = check.sofar.drawn.front();
    markDrawn(0, first, check.sofar);
    // Its fault is news; a fault of the stroke just drawn is newer.
    if (isRight(first.mark) || !isRight(check.mark) || first.stroke < 0)
        return;
    const StrokeJudgement &stroke = check.sofar.strokes[first.stroke];
    m_note = stroke.note;
    m_tone = toneOf(first.mark);
    m_ghost.clear();
    m_ghostArrows.clear();
    if (first.mark != Mark::Reversed)
        showGhost(stroke);
}

void PadCheck::settle(const DrawingCheck &whole, const QString &lastText)
{
    m_done = true;
    m_firstPlaced = true;
    for (int d = 0; d < whole.drawn.size() && d < m_marks.size(); ++d)
        markDrawn(d, whole.drawn[d], whole);
    // The strokes to learn: those not written, or not in their shape.
    m_ghost.clear();
    m_ghostArrows.clear();
    for (const StrokeJudgement &stroke : whole.strokes) {
        if (!isRight(stroke.mark) && stroke.mark != Mark::Reversed &&
            stroke.mark != Mark::OutOfOrder)
            showGhost(stroke);
    }
    const DrawnJudgement &last = whole.drawn.back();
    // A last stroke that is wrong in itself is told about; one merely out of order gets the
    // closing count, in the tone Failed.
    const bool ownFault = last.mark != Mark::OutOfOrder && !isRight(last.mark);
    if (whole.verdict == Verdict::Fail && ownFault) {
        // What is wrong with the stroke just drawn.
        m_note = last.stroke >= 0 ? whole.strokes[last.stroke].note : lastText;
        m_tone = toneOf(last.mark);
    } else {
        m_note = LearnerText::closing(whole);
        m_tone = whole.verdict == Verdict::Fail ? NoteTone::Failed : NoteTone::Right;
    }
}
