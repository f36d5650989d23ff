#pragma once

#include "strokes/stroke_data.h"

#include <QLineF>
#include <QList>
#include <QString>

// What the stroke check says about a learner's writing.

// One stroke's mark.
enum class Mark
{
    Right,
    RightWithNote, // right, with a small remark (a little short, dots swapped, …)
    Reversed,      // the right line, drawn from its end
    WrongShape,    // in its place but not its shape (or too short, too far off, …)
    OutOfOrder,    // right, but drawn before or after its turn
    Missing,       // not drawn
    Extra,         // a drawn stroke the kana does not have
    Joined,        // written together with a neighbouring stroke
    Split          // written in more than one go
};

// The detail behind a mark, for the learner's note.
enum class Hint
{
    None,
    TooHigh,
    TooLow,
    TooFarLeft,
    TooFarRight,
    TooShort,
    TooLong,
    StartsElsewhere,
    EndsElsewhere,
    Shape,
    DotsSwapped, // the voicing mark's two ticks in the other order
    NeedsRing,   // two ticks where the small ring belongs
    NeedsDots    // a ring (or one tick) where the two ticks belong
};

enum class Verdict
{
    Pass,
    PassWithNotes,
    Fail
};

// How much the strokes may differ from the model.
enum class Leniency
{
    Lenient,
    Normal,
    Strict
};

// One stroke of the kana (the model), in writing order.
struct StrokeJudgement
{
    Mark mark = Mark::Missing;
    Hint hint = Hint::None;
    QList<int> drawn; // the learner's strokes taken for it, in drawing order
    int other = -1;   // Joined: the stroke it was joined with; OutOfOrder: the stroke due instead
    QList<Polyline> model; // this stroke of the model in the pad's coordinates (a ghost)
    QLineF arrow;          // its writing direction at its start, pad coordinates
    QString note;          // the learner's note on this stroke's mark; empty when right
};

// One stroke the learner drew.
struct DrawnJudgement
{
    Mark mark = Mark::Extra;
    int stroke = -1; // the kana's stroke it was taken for; −1 when extra
};

// The whole drawing (the drawing test, the command line).
struct DrawingCheck
{
    bool known = false; // false: no model for this kana, nothing judged
    QString kana;       // the character
    QString font;       // the model that fitted best
    Verdict verdict = Verdict::Fail;
    QList<StrokeJudgement> strokes;
    QList<DrawnJudgement> drawn;
    QString text; // one line for the learner
    double cost = 0;

    int strokeCount() const { return int(strokes.size()); }
};

// The last stroke drawn on the pad, judged after the ones before it.
struct StrokeCheck
{
    Mark mark = Mark::Extra; // of the last stroke
    Hint hint = Hint::None;
    int stroke = -1;        // the kana's stroke it was taken for (0-based), −1 when none
    int due = -1;           // the stroke that was due (0-based), −1 when every stroke was drawn
    bool done = false;      // every stroke of the kana has now been drawn
    bool firstTick = false; // the voicing mark's first tick: its second is still to come
    // Earlier strokes the frame rests on; 0: nothing says yet how large the
    // learner writes or where, and the stroke was judged by its shape and
    // direction alone.
    int fitted = 0;
    QString text;       // "Stroke 2 of 3 — right", "Done — あ written right", …
    DrawingCheck sofar; // the drawing so far; its model strokes give the ghost and arrows

    // The stroke that was due, in the pad's coordinates: the grey ghost.
    QList<Polyline> ghost() const
    {
        return due >= 0 && due < sofar.strokes.size() ? sofar.strokes[due].model
                                                      : QList<Polyline>{};
    }
    QLineF ghostArrow() const
    {
        return due >= 0 && due < sofar.strokes.size() ? sofar.strokes[due].arrow : QLineF{};
    }
};

QString markName(Mark mark);          // "right", "right-with-note", … (the command line's words)
QString verdictName(Verdict verdict); // "pass", "pass-with-notes", "fail"
QString hintName(Hint hint);          // "too-high", … ; empty for None
bool leniencyFromName(const QString &name, Leniency *leniency);
bool isRight(Mark mark); // Right or RightWithNote
