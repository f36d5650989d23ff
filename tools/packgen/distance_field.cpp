/*
 * Measures how deep each ink pixel lies inside the ink, and from that how thick the strokes are.
 * The constructor marks ink as far and the rest as zero, runs transform1d() down the columns and
 * then along the rows, and stores the square roots. ridgeValues() picks the local peaks of that
 * field, and typicalHalfWidth() reduces such peaks, from one picture or many, to a single number.
 */
#include "distance_field.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {
// Stands in for infinity but stays finite, because meet() subtracts two samples and infinity minus
// infinity would be no number.
constexpr double kFar = 1e20;

// One pass of the exact squared distance transform (Felzenszwalb and
// Huttenlocher): the lower envelope of the parabolas rooted at every sample.
void transform1d(const double *f, int n, double *d, int *v, double *z)
{
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<double>::infinity();
    z[1] = std::numeric_limits<double>::infinity();
    auto meet = [f](int p, int q) {
        return ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / (2.0 * (q - p));
    };
    for (int q = 1; q < n; ++q) {
        double s = meet(v[k], q);
        // Drops parabolas that the new one hides completely. The minus infinity in z[0] stops the
        // loop, so k never falls below 0.
        while (s <= z[k]) {
            --k;
            s = meet(v[k], q);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q)
            ++k;
        const double dq = q - v[k];
        d[q] = dq * dq + f[v[k]];
    }
}
} // namespace

DistanceField::DistanceField(const QImage &grayscale)
{
    const QImage image = grayscale.convertToFormat(QImage::Format_Grayscale8);
    // A one-pixel frame of non-ink around the picture: the picture's edge is outside the ink.
    const int w = image.width() + 2;
    const int h = image.height() + 2;
    QList<double> squared(qsizetype(w) * h, 0.0);
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            squared[(y + 1) * w + x + 1] = line[x] < kSolidInk ? kFar : 0.0;
    }
    const int n = std::max(w, h);
    std::vector<double> f(n), d(n), z(n + 1);
    std::vector<int> v(n);
    // The column pass leaves squared vertical distances, and the row pass adds the horizontal
    // part: a nearest gap 4 down and 3 across gives 16, then 16 + 9 = 25, so 5 in the end.
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y)
            f[y] = squared[y * w + x];
        transform1d(f.data(), h, d.data(), v.data(), z.data());
        for (int y = 0; y < h; ++y)
            squared[y * w + x] = d[y];
    }
    for (int y = 0; y < h; ++y) {
        // The transform still reads its input while it writes, so the result goes to d first and
        // is copied back afterwards.
        transform1d(&squared[y * w], w, d.data(), v.data(), z.data());
        std::copy(d.begin(), d.begin() + w, squared.begin() + y * w);
    }
    m_width = image.width();
    m_height = image.height();
    m_distance.resize(qsizetype(m_width) * m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            m_distance[y * m_width + x] = std::sqrt(squared[(y + 1) * w + x + 1]);
}

QList<double> DistanceField::ridgeValues() const
{
    QList<double> ridge;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const double here = at(x, y);
            // A single pixel is no stroke: the anti-aliased rim and specks stay out.
            if (here < 1.5)
                continue;
            bool isRidge = true;
            // Only a higher neighbour rules a pixel out. Equal ones do not, so a flat ridge gives
            // a sample for each of its pixels.
            for (int dy = -1; dy <= 1 && isRidge; ++dy)
                for (int dx = -1; dx <= 1 && isRidge; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < m_width && ny < m_height && at(nx, ny) > here)
                        isRidge = false;
                }
            if (isRidge)
                ridge << here;
        }
    }
    return ridge;
}

double typicalHalfWidth(QList<double> ridgeValues)
{
    if (ridgeValues.isEmpty())
        return 0;
    // For an even count this is the upper of the two middle values: 3, 4, 5, 6 gives 5, and 5.5 is
    // returned. The list is the function's own copy, so reordering it does not touch the caller's.
    const auto middle = ridgeValues.begin() + ridgeValues.size() / 2;
    std::nth_element(ridgeValues.begin(), middle, ridgeValues.end());
    return *middle + 0.5;
}
