#pragma once

#include "catalogue/resource_names.h"
#include "partition.h"
#include "strokes/stroke_data.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QString>
#include <array>
#include <optional>

// Everything a font pack holds for one syllable, at both picture scales: the
// still picture and, when its stroke data is complete, the frames 2 … N.
struct KanaArtwork
{
    static constexpr std::array<int, 2> kScales{1, 2}; // 100 × 100 and 200 × 200

    int cell = 0;
    QString romaji;
    QString kana;
    int lastFrame = 0;                  // N: the frames are 2 … N
    QPainterPath outline;               // in box units, placed as KanaGlyphs places it
    std::optional<KanaStrokes> strokes; // set only when they match the catalogue

    std::array<QImage, 2> still;
    std::array<QList<double>, 2> ridges; // stroke half-width samples of the still
    std::array<QList<QImage>, 2> frames; // frames[i][k] is frame k + 2 at kScales[i]

    // The still pictures and their half-width samples.
    void renderStill();
    // Divides the ink among the strokes (half-widths in pixels, per scale)
    // and draws the frames, each stroke whole (see StrokeFrames). Does
    // nothing without stroke data.
    void makeFrames(const std::array<double, 2> &halfWidth);

    // The names of the pictures in the pack.
    QString stillName() const { return ResourceNames::stillPicture(KanaCatalogue::romaji(cell)); }
    QString frameName(int frame) const
    {
        return ResourceNames::framePicture(KanaCatalogue::romaji(cell), frame);
    }
};
