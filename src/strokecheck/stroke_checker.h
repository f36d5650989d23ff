#pragma once

#include "catalogue/kana_catalogue.h"
#include "strokecheck/judgement.h"
#include "strokecheck/stroke_templates.h"

#include <QRectF>

// Grades a learner's handwriting stroke by stroke against the models of a
// kana: count, order, direction, shape and place. Strokes are point lists in
// any coordinates; `box` is the square (or the pad) the kana was written in,
// so a drawing is judged the same whatever the pad's size. Within the box
// the learner's kana may sit a little off-centre and a little larger or
// smaller: the check fits shift and size to the strokes it recognises.
//
// Widget-free and cheap (well under a millisecond per kana): the practice
// pad may call it on every stroke.
class StrokeChecker
{
public:
    explicit StrokeChecker(const StrokeTemplates &templates = StrokeTemplates::builtIn());

    void setLeniency(Leniency leniency) { m_leniency = leniency; }
    Leniency leniency() const { return m_leniency; }

    bool knows(Syllabary syllabary, const QString &romaji) const;
    // The kana's number of strokes (a voicing mark counts as one); 0 when unknown.
    int strokeCount(Syllabary syllabary, const QString &romaji) const;

    // The whole drawing at once: the drawing test and the command line.
    DrawingCheck checkDrawing(const QList<Polyline> &strokes, const QRectF &box,
                              Syllabary syllabary, const QString &romaji) const;

    // The pad: the last of `strokes` judged after the ones before it. The
    // first stroke is judged by its shape and direction alone (nothing says
    // yet how large the learner writes, or where); later ones in the frame
    // fitted to the strokes before them (StrokeCheck::fitted). PadCheck keeps
    // the pad's marks from one stroke to the next.
    StrokeCheck checkLastStroke(const QList<Polyline> &strokes, const QRectF &box,
                                Syllabary syllabary, const QString &romaji) const;

private:
    const StrokeTemplates &m_templates;
    Leniency m_leniency = Leniency::Normal;
};
