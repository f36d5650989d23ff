#pragma once

#include <QImage>
#include <QList>

// The Euclidean distance, in pixels, from every pixel of a grayscale picture
// to the nearest pixel that is not solid ink (lighter than kSolidInk, or
// outside the picture). Zero on non-ink pixels; along the middle of a stroke
// W pixels wide it peaks at about (W + 1) / 2.
class DistanceField
{
public:
    static constexpr int kSolidInk = 128;

    explicit DistanceField(const QImage &grayscale);

    int width() const { return m_width; }
    int height() const { return m_height; }
    double at(int x, int y) const { return m_distance[y * m_width + x]; }

    // The field's values at its ridge (pixels no lower than any of their eight
    // neighbours): the half-widths of the strokes, sampled along their middles.
    QList<double> ridgeValues() const;

private:
    int m_width;
    int m_height;
    QList<double> m_distance;
};

// The typical stroke half-width of a set of ridge samples, or 0 when there are
// none: how far from a stroke's middle a pixel centre may lie and still be
// inside the stroke or its rim. A ridge pixel lies up to half a pixel off the
// true middle, so the samples scatter around the true half-width; their
// median plus half a pixel takes in the half-covered pixels of the rim.
double typicalHalfWidth(QList<double> ridgeValues);
