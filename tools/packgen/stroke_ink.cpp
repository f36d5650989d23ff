/*
 * Compares a syllable's frames in order with the finished picture and gives each pixel an owning
 * stroke, then measures strokes from that map. The constructor does all the frame work: it fills
 * the owner map and keeps the first fault it meets as text. The measures are const and read just
 * the still and the map, so the frames are not needed again. Pixels are stored row by row, at y *
 * width + x.
 */
#include "stroke_ink.h"

#include "partition.h"

#include <QStack>
#include <cmath>
#include <limits>

// Everything is converted to 8-bit grayscale first, so that one byte is one pixel and 255 means no
// ink.
StrokeInk::StrokeInk(const QImage &still, const QList<QImage> &frames)
    : m_still(still.convertToFormat(QImage::Format_Grayscale8)), m_width(still.width()),
      m_height(still.height()), m_strokeCount(int(frames.size())),
      m_owner(qsizetype(m_width) * m_height, kNoInk)
{
    QImage previous(m_still.size(), QImage::Format_Grayscale8);
    previous.fill(Qt::white);
    for (int s = 0; s < m_strokeCount; ++s) {
        const QImage frame = frames[s].convertToFormat(QImage::Format_Grayscale8);
        if (frame.size() != m_still.size()) {
            m_problem = QStringLiteral("frame %1 is %2 × %3")
                            .arg(s + 2)
                            .arg(frame.width())
                            .arg(frame.height());
            // Pixels not yet owned stay kNoInk, so after this problem the measures cover only the
            // frames before the odd-sized one.
            return;
        }
        for (int y = 0; y < m_height; ++y) {
            const uchar *before = previous.constScanLine(y);
            const uchar *now = frame.constScanLine(y);
            for (int x = 0; x < m_width; ++x) {
                // Where a later stroke crosses, its ink darkens the crossing.
                if (now[x] > before[x] && m_problem.isEmpty())
                    m_problem = QStringLiteral("frame %1 loses ink of frame %2 at %3,%4")
                                    .arg(s + 2)
                                    .arg(s + 1)
                                    .arg(x)
                                    .arg(y);
                // The pixel belongs to the first stroke that gives it half its ink.
                const int ink = 255 - m_still.constScanLine(y)[x];
                // Halves are compared without division: with 55 in the still the ink is 200, so a
                // frame showing 155 claims the pixel (2 × 100) and one showing 156 does not (2 ×
                // 99). White pixels must be ruled out by ink > 0, since 0 >= 0 would hand them to
                // the first stroke.
                if (m_owner[y * m_width + x] == kNoInk && ink > 0 && 2 * (255 - now[x]) >= ink)
                    m_owner[y * m_width + x] = s;
            }
        }
        previous = frame;
    }
    if (m_problem.isEmpty() && m_strokeCount > 0 && previous != m_still)
        m_problem = QStringLiteral("frame %1 differs from the still").arg(m_strokeCount + 1);
}

int StrokeInk::darkPixels(int stroke) const
{
    int n = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            n += owner(x, y) == stroke && m_still.constScanLine(y)[x] < kDarkInk;
    return n;
}

// Counts dark pixels whoever owns them, including those no frame brought to half their ink.
int StrokeInk::totalDarkPixels() const
{
    int n = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            n += m_still.constScanLine(y)[x] < kDarkInk;
    return n;
}

int StrokeInk::pieces(int stroke, const Stroke &centerline, int scale, double halfWidth) const
{
    const Stroke inPixels = scaled(centerline, scale);
    QList<bool> body(qsizetype(m_width) * m_height, false);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            // Its own ink, fainter rim included, joins its dark pixels (a thin
            // tail that touches another stroke); of earlier strokes, the
            // dark ink it crosses.
            const int o = owner(x, y);
            // kNoInk is below every stroke index, so it needs its own test; otherwise unowned dark
            // pixels near the centerline would pass as an earlier stroke's.
            if (o == kNoInk || o > stroke)
                continue;
            body[y * m_width + x] =
                o == stroke || (m_still.constScanLine(y)[x] < kDarkInk &&
                                distanceToStroke(QPointF(x + 0.5, y + 0.5), inPixels) <= halfWidth);
        }
    }
    // Count the components that hold some of the stroke's own dark ink: a
    // patch of an earlier stroke, or of faint rim, alone is no piece of this
    // one, nor are the few dark pixels where it touches another stroke.
    int count = 0;
    QList<bool> seen(body.size(), false);
    for (int start = 0; start < body.size(); ++start) {
        if (!body[start] || seen[start])
            continue;
        int own = 0;
        QStack<int> todo;
        todo.push(start);
        // Marked when pushed, not when popped, so that no pixel enters the stack twice and its ink
        // is counted once.
        seen[start] = true;
        while (!todo.isEmpty()) {
            const int i = todo.pop();
            own +=
                m_owner[i] == stroke && m_still.constScanLine(i / m_width)[i % m_width] < kDarkInk;
            const int x = i % m_width;
            const int y = i / m_width;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    // Without this, a step left from column 0 would land on the last pixel of the
                    // row above.
                    if (nx < 0 || ny < 0 || nx >= m_width || ny >= m_height)
                        continue;
                    const int j = ny * m_width + nx;
                    if (body[j] && !seen[j]) {
                        seen[j] = true;
                        todo.push(j);
                    }
                }
        }
        count += own >= kSmallestPiece;
    }
    return count;
}

// Any pixel short of pure white counts as ink, however faint; a still with none gives infinity.
double StrokeInk::distanceToInk(const QPointF &point) const
{
    double best = std::numeric_limits<double>::infinity();
    for (int y = 0; y < m_height; ++y) {
        const uchar *line = m_still.constScanLine(y);
        for (int x = 0; x < m_width; ++x) {
            if (line[x] == 255)
                continue;
            // The gap to the pixel's span from x to x + 1, zero inside it: for x = 10 a point at
            // 12.5 is 1.5 away.
            const double dx = std::max({x - point.x(), point.x() - (x + 1), 0.0});
            const double dy = std::max({y - point.y(), point.y() - (y + 1), 0.0});
            best = std::min(best, std::hypot(dx, dy));
        }
    }
    return best;
}
