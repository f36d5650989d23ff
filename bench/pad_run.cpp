/*
 * Replays a drawing through one PadCheck, a stroke longer at each step, and collects what the pad
 * shows into a PadRun. The final marks and note come from the pad after the last step, while a
 * fault shown at any step is kept. The second function judges that record alone, without the
 * checker.
 */
#include "pad_run.h"

#include <QRegularExpression>
#include <QSet>

PadRun runOnPad(const StrokeChecker &checker, const QList<Polyline> &strokes, const QRectF &box,
                Syllabary syllabary, const QString &romaji)
{
    PadRun run;
    PadCheck pad;
    for (int k = 1; k <= strokes.size(); ++k) {
        pad.judgeLast(checker, strokes.mid(0, k), box, syllabary, romaji);
        // Looked at after each stroke, so a fault that later strokes clear still counts.
        for (const PadCheck::DrawnMark &mark : pad.marks())
            run.faultOnTheWay = run.faultOnTheWay || !isRight(mark.mark);
    }
    for (const PadCheck::DrawnMark &mark : pad.marks()) {
        run.marks << mark.mark;
        run.strokes << mark.stroke;
    }
    run.note = pad.note();
    run.noteRight = pad.tone() == NoteTone::Right;
    run.accepted = pad.accepted() && run.note.startsWith(QStringLiteral("Done — ")) &&
                   run.note.endsWith(QStringLiteral(" written right"));
    return run;
}

bool marksAgreeWithNote(const PadRun &run)
{
    bool allRight = !run.marks.isEmpty();
    for (Mark mark : run.marks)
        allRight = allRight && isRight(mark);
    if (run.accepted)
        return allRight;
    static const QRegularExpression count(
        QStringLiteral("^Done — .*: (\\d+) of \\d+ strokes right$"));
    const QRegularExpressionMatch counted = count.match(run.note);
    if (counted.hasMatch()) {
        // A kana stroke counts as right when every drawn stroke taken for it is shown right.
        QSet<int> right;
        QSet<int> wrong;
        for (int d = 0; d < run.marks.size(); ++d) {
            if (run.strokes[d] < 0)
                continue;
            (isRight(run.marks[d]) ? right : wrong).insert(run.strokes[d]);
        }
        // Drawn strokes right, right, wrong taken for 0, 1, 1 leave only stroke 0, so the note
        // must say 1.
        return !allRight && int((right - wrong).size()) == counted.captured(1).toInt();
    }
    if (!run.noteRight)
        return !allRight;
    // Midway, a right note speaks for the last stroke only.
    return run.marks.isEmpty() || isRight(run.marks.back());
}
