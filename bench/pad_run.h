#pragma once

#include "strokecheck/pad_check.h"

#include <QRectF>

// A drawing written on a practice pad stroke by stroke, checked as the study
// window checks it (PadCheck): what the pad shows at the end, and what it
// showed on the way.
struct PadRun
{
    QList<Mark> marks;          // each drawn stroke's mark at the end
    QList<int> strokes;         // the kana's stroke each drawn stroke was taken for, −1 for none
    QString note;               // the note at the end
    bool noteRight = false;     // the note is in the colour of a right stroke
    bool accepted = false;      // the note says the kana is written right
    bool faultOnTheWay = false; // some stroke was shown wrong or reversed on the way
};

PadRun runOnPad(const StrokeChecker &checker, const QList<Polyline> &strokes, const QRectF &box,
                Syllabary syllabary, const QString &romaji);

// The marks and the note tell the same: a kana written right has every stroke
// right; "n of N strokes right" counts the strokes shown right; a note in the
// colour of a fault comes with a stroke shown wrong or reversed.
bool marksAgreeWithNote(const PadRun &run);
