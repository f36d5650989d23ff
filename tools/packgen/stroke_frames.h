#pragma once

#include "partition.h"
#include "strokes/stroke_data.h"

#include <QImage>
#include <QList>

// The frames of a kana's stroke animation, each stroke drawn whole.
//
// Where strokes cross, one pixel holds the ink of several of them, and a
// partition that hands it to one stroke cuts the others: a frame showing an
// earlier stroke but not yet a later one would lose the earlier stroke's rim
// (a bite) or show a sliver of the later one. So inside a crossing, a frame
// gives each stroke it shows the anti-aliased coverage of the stroke's own
// body: the share of each pixel between the stroke's two edges (see
// StrokeSide), where the still shows them and, across the crossing, on a
// smooth curve between the edges before and after it; no further than half
// a stroke width past the centerline's ends, nor past a gap in the still on
// the way out from the centerline. The frame shows the darkest body among
// the strokes it draws, never darker than the still, and the still once
// every stroke there is drawn. A pixel within the reach of one stroke only
// (how far from its centerline the ink the partition gives it lies), and
// not just past another's, is that stroke's; one beyond every reach goes as
// the partition says.
class StrokeFrames
{
public:
    // strokes in box units; the picture is (100 × scale) pixels square;
    // halfWidth is the pack's stroke half-width in pixels (how far a stroke's
    // body goes on past the end of its centerline).
    StrokeFrames(const QImage &glyph, const QList<Stroke> &strokes, int scale, double halfWidth,
                 const InkPartition &partition);

    // The picture showing the first `strokes` strokes.
    QImage frame(int strokes) const;

private:
    void closeCracks();

    struct Shared
    {
        int stroke;
        uchar coverage; // the stroke's own body there, 0 … 255 (255 = solid)
    };

    int m_width;
    int m_height;
    QImage m_glyph;                // grayscale
    QList<int> m_owner;            // the partition's owner of each pixel
    QList<QList<Shared>> m_shared; // per pixel: the strokes that reach it, when two or more
};
