#pragma once

#include "strokecheck/stroke_checker.h"

// The colour the pad's note is read in.
enum class NoteTone
{
    None,
    Right,    // the stroke, or the kana, written right
    Reversed, // the stroke written from its end
    Wrong,    // the stroke wrong, out of turn or one too many
    Failed    // every stroke drawn, and the kana not written right
};

NoteTone toneOf(Mark mark);

// The stroke check of a practice pad: each stroke judged when it is drawn,
// every drawn stroke's mark kept until the pad is cleared.
//
// Nothing says how large the learner writes, or where, before the strokes
// are drawn: the first stroke is judged by its shape and direction alone,
// and judged again for its place once the frame rests on two strokes. When
// every stroke of the kana is on the pad the drawing is graded as a whole,
// and the marks and the closing note are that one verdict.
class PadCheck
{
public:
    struct DrawnMark
    {
        bool judged = false; // false: drawn before the check began, left unmarked
        Mark mark = Mark::Extra;
        int stroke = -1; // the kana's stroke it was taken for, −1 when none
        QLineF arrow;    // reversed: the stroke's right way, in the pad's coordinates
    };

    // The last of `strokes` (the pad's strokes in order) judged; nothing
    // happens when it has been judged already or the kana is unknown.
    void judgeLast(const StrokeChecker &checker, const QList<Polyline> &strokes, const QRectF &box,
                   Syllabary syllabary, const QString &romaji);
    // Forgets every stroke, mark and note: the next stroke is the first.
    void clear();

    const QList<DrawnMark> &marks() const { return m_marks; }
    // The strokes to follow, faintly, and the way to write each.
    const QList<Polyline> &ghost() const { return m_ghost; }
    const QList<QLineF> &ghostArrows() const { return m_ghostArrows; }
    const QString &note() const { return m_note; }
    NoteTone tone() const { return m_tone; }
    // Every stroke of the kana has been drawn.
    bool done() const { return m_done; }
    // The kana written right, every stroke shown so.
    bool accepted() const { return m_done && m_tone == NoteTone::Right; }

private:
    void showGhost(const StrokeJudgement &stroke);
    void markDrawn(int drawn, const DrawnJudgement &judgement, const DrawingCheck &check);
    void placeFirstStroke(const StrokeCheck &check);
    // `lastText`: the note the last stroke was given on its own.
    void settle(const DrawingCheck &whole, const QString &lastText);

    QList<DrawnMark> m_marks;
    QList<Polyline> m_ghost;
    QList<QLineF> m_ghostArrows;
    QString m_note;
    NoteTone m_tone = NoteTone::None;
    bool m_done = false;
    bool m_firstPlaced = false; // the first stroke has been judged for its place
};
