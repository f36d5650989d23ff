#pragma once

#include "strokes/stroke_data.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>

// A syllable's ink divided among its strokes as a pack's frames show it:
// stroke s (0-based) owns the pixels that take on at least half their ink
// (their darkness in the still) between frame s + 1 (frame 1 being blank)
// and frame s + 2. In a crossing an earlier stroke may show its faint rim
// over a later stroke's body; the pixel is the later stroke's. The measures here are
// what the artwork checks judge.
class StrokeInk
{
public:
    static constexpr int kNoInk = -1;
    static constexpr int kDarkInk = 160; // darker than this is a stroke's body, the rest its rim
    // A piece of a stroke holds at least this many of its dark pixels; fewer
    // are the join where it touches another stroke (a dot of a voicing mark
    // on a bar), not a sliver of it.
    static constexpr int kSmallestPiece = 4;

    // frames are pictures 2 … N, all the still's size.
    StrokeInk(const QImage &still, const QList<QImage> &frames);

    // What is wrong with the frames as a sequence (a frame that loses ink
    // shown before: a pixel turning lighter; a last frame that is not the
    // still), or empty. A pixel may darken: a later stroke's ink joins an
    // earlier one's in a crossing.
    QString sequenceProblem() const { return m_problem; }

    int strokeCount() const { return m_strokeCount; }
    int owner(int x, int y) const { return m_owner[y * m_width + x]; }

    int darkPixels(int stroke) const;
    int totalDarkPixels() const;

    // Pieces of the stroke's dark ink (8-connected, kSmallestPiece dark
    // pixels or more), joined through its own fainter ink. Dark pixels of earlier strokes within
    // halfWidth of its centerline (its crossings) count as its own, so a crossing does not cut it.
    // centerline in box units, halfWidth in pixels.
    int pieces(int stroke, const Stroke &centerline, int scale, double halfWidth) const;

    // Distance in pixels from a point (pixel coordinates) to the nearest ink
    // pixel's square; 0 on ink.
    double distanceToInk(const QPointF &point) const;

private:
    QImage m_still;
    int m_width;
    int m_height;
    int m_strokeCount;
    QList<int> m_owner;
    QString m_problem;
};
