/*
 * Draws one syllable in two passes: makeFrames() needs the stills from renderStill() and a
 * half-width that can only be measured from their ridges in between.
 */
#include "kana_artwork.h"

#include "distance_field.h"
#include "kana_glyphs.h"
#include "partition.h"
#include "stroke_frames.h"

void KanaArtwork::renderStill()
{
    for (size_t i = 0; i < kScales.size(); ++i) {
        still[i] = KanaGlyphs::renderPath(outline, kScales[i]);
        ridges[i] = DistanceField(still[i]).ridgeValues();
    }
}

void KanaArtwork::makeFrames(const std::array<double, 2> &halfWidth)
{
    if (!strokes)
        return;
    for (size_t i = 0; i < kScales.size(); ++i) {
        const InkPartition partition(still[i], strokes->strokes, kScales[i], halfWidth[i]);
        const StrokeFrames drawn(still[i], strokes->strokes, kScales[i], halfWidth[i], partition);
        frames[i].clear();
        // With lastFrame 4 this asks for 1, 2 and 3 strokes, stored at indices 0 to 2.
        for (int f = 2; f <= lastFrame; ++f)
            frames[i] << drawn.frame(f - 1);
    }
}
