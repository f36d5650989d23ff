/*
 * Clips the pixel's unit square by one half-plane after another and measures the area of what
 * remains. With no planes the whole square is left, which gives 1.
 */
#include "pixel_coverage.h"

#include <cmath>

double pixelCoverage(QPoint pixel, const QList<HalfPlane> &planes)
{
    const QPointF corner(pixel);
    QList<QPointF> polygon{corner, corner + QPointF(1, 0), corner + QPointF(1, 1),
                           corner + QPointF(0, 1)};
    for (const HalfPlane &plane : planes) {
        QList<QPointF> clipped;
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            const QPointF a = polygon[i];
            const QPointF b = polygon[(i + 1) % polygon.size()];
            const double da = QPointF::dotProduct(a - plane.origin, plane.out);
            const double db = QPointF::dotProduct(b - plane.origin, plane.out);
            // Corners exactly on the edge are kept here, so the strict test below does not add
            // them twice.
            if (da <= 0)
                clipped << a;
            // With da = −0.25 and db = 0.75 the cut lies at −0.25 / −1 = 0.25 of the way from a to
            // b. The length of out cancels in the ratio.
            if ((da < 0 && db > 0) || (da > 0 && db < 0))
                clipped << a + (b - a) * (da / (da - db));
        }
        polygon = clipped;
        if (polygon.size() < 3)
            return 0;
    }
    double twiceArea = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i];
        const QPointF b = polygon[(i + 1) % polygon.size()];
        twiceArea += a.x() * b.y() - b.x() * a.y();
    }
    // The shoelace sum's sign depends on the direction round the polygon.
    return std::abs(twiceArea) / 2;
}
