/*
 * Paints each stroke in its own colour: for every part the line, an arrowhead at its end and a dot
 * at its start, then one number label for the whole stroke. Painter state is saved first and
 * restored last, so the caller's pen, brush and font survive.
 */
#include "stroke_overlay.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>

QColor strokeColour(int index)
{
    static const QColor colours[] = {QColor(230, 25, 75),  QColor(60, 140, 60),
                                     QColor(0, 100, 230),  QColor(245, 130, 48),
                                     QColor(145, 30, 180), QColor(0, 150, 150)};
    // The colours repeat after six strokes, so index 6 looks like index 0.
    return colours[index % 6];
}

void drawStrokeOverlay(QPainter &painter, const KanaStrokes &kana, double penWidth)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    // Counted in the painter's units, so the digits scale with the drawing and fit the 6 × 6
    // label.
    font.setPixelSize(6);
    font.setBold(true);
    painter.setFont(font);
    for (int s = 0; s < kana.strokes.size(); ++s) {
        const QColor colour = strokeColour(s);
        painter.setPen(QPen(colour, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const Polyline &part : kana.strokes[s].parts) {
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(QPolygonF(part));
            // A single point has no direction to aim an arrowhead along.
            if (part.size() >= 2) {
                const QLineF last(part[part.size() - 2], part.last());
                QLineF wing = last.unitVector();
                wing.setLength(3.0);
                // Runs 3 units back from the end along the last segment; turning it 25° each way
                // gives the two wings.
                QLineF a = QLineF(part.last(), part.last() - (wing.p2() - wing.p1()));
                QLineF b = a;
                a.setAngle(a.angle() + 25);
                b.setAngle(b.angle() - 25);
                painter.drawLine(a);
                painter.drawLine(b);
            }
            painter.setBrush(colour);
            painter.drawEllipse(part.first(), 1.2, 1.2);
        }
        const QPointF start = kana.strokes[s].parts.first().first();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 200));
        // Up and to the left of the start: for (20, 30) it covers 12.5 … 18.5 across and 22.5 …
        // 28.5 down, clear of the dot.
        const QRectF label(start + QPointF(-7.5, -7.5), QSizeF(6, 6));
        painter.drawRect(label);
        painter.setPen(colour);
        painter.drawText(label, Qt::AlignCenter, QString::number(s + 1));
    }
    painter.restore();
}
