#include "pad_run.h"

#include <QRegularExpression>
#include <QSet>

PadRun runOnPad(const StrokeChecker &checker, const QList<Polyline> &strokes, const QRectF &box,
                Syllabary syllabary, const QString &romaji)
{
    PadRun run;
    for (int k = 1; k <= strokes.size(); ++k) {
        const StrokeCheck check =
            checker.checkLastStroke(strokes.mid(0, k), box, syllabary, romaji);
        run.marks << check.mark;
        run.strokes << check.stroke;
        run.faultOnTheWay = run.faultOnTheWay || !isRight(check.mark);
        run.note = check.text;
        run.noteRight = isRight(check.mark);
    }
    run.accepted = run.noteRight && run.note.startsWith(QStringLiteral("Done — ")) &&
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
        return !allRight && int((right - wrong).size()) == counted.captured(1).toInt();
    }
    if (!run.noteRight)
        return !allRight;
    return run.marks.isEmpty() || isRight(run.marks.back());
}
