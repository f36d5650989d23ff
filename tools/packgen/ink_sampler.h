#pragma once

#include <QImage>
#include <QPointF>
#include <cmath>

// A grayscale picture's darkness (0 white … 1 black) at any point: pixel
// centres lie at (x + 0.5, y + 0.5), values between them are bilinear, and
// everything outside the picture is white.
class InkSampler
{
public:
    explicit InkSampler(const QImage &image)
        : m_image(image.convertToFormat(QImage::Format_Grayscale8))
    {
    }

    double at(QPointF p) const
    {
        const double x = p.x() - 0.5;
        const double y = p.y() - 0.5;
        const int x0 = int(std::floor(x));
        const int y0 = int(std::floor(y));
        const double fx = x - x0;
        const double fy = y - y0;
        return (pixel(x0, y0) * (1 - fx) + pixel(x0 + 1, y0) * fx) * (1 - fy) +
               (pixel(x0, y0 + 1) * (1 - fx) + pixel(x0 + 1, y0 + 1) * fx) * fy;
    }

    // The darkness of the pixel that holds p.
    double pixelAt(QPointF p) const
    {
        return pixel(int(std::floor(p.x())), int(std::floor(p.y())));
    }

private:
    double pixel(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
            return 0;
        return (255 - m_image.constScanLine(y)[x]) / 255.0;
    }

    QImage m_image;
};
