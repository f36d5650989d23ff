/*
 * Paints the small tool and button pictures with QPainter and loads the window icon from PNG
 * resources. The painted ones go through draw, which prepares a transparent, anti-aliased square
 * and hands its painter to a lambda, so shapes are given in pixel coordinates of that square.
 * Pictures for buttons are painted twice, enabled and disabled, and joined in one QIcon. QPixmap
 * needs a running QGuiApplication, so none of these may be called from a static initialiser.
 */
#include "widgets/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace ToolIcons {
namespace {
QPixmap draw(int size, const std::function<void(QPainter &)> &paint)
{
    QPixmap pixmap(size, size);
    // A new QPixmap holds undefined pixels, so it must be filled before anything is painted on it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return pixmap;
}

QPixmap arrow(bool down)
{
    return draw(17, [down](QPainter &p) {
        QPainterPath path;
        // A shaft and a head, pointing down; mirrored for up.
        const QPolygonF shape{{6, 1}, {11, 1}, {11, 8}, {15.5, 8}, {8.5, 16}, {1.5, 8}, {6, 8}};
        path.addPolygon(shape);
        // addPolygon leaves the outline open; without closing it the left side of the shaft, from
        // (6, 8) back to (6, 1), would have no line.
        path.closeSubpath();
        // The matrix maps y to 17 - y: the tip at y = 16 moves to 1 and the shaft's end at y = 1
        // moves to 16, so the arrow stays within the 17 pixels.
        if (!down)
            path = QTransform(1, 0, 0, -1, 0, 17).map(path);
        p.setPen(QPen(QColor(110, 0, 0), 1));
        p.setBrush(QColor(225, 20, 20));
        p.drawPath(path);
    });
}
} // namespace

QPixmap filmStrip()
{
    return draw(16, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(QRectF(1, 1, 14, 14));
        p.setBrush(Qt::white);
        // The holes start at y = 2, 5, 8, 11 and 14, in a column down each edge; the two frames
        // fit between the columns, from x = 4.5 to 11.5.
        for (int y = 2; y < 15; y += 3) {
            p.drawRect(QRectF(2, y, 1.5, 1.5));
            p.drawRect(QRectF(12.5, y, 1.5, 1.5));
        }
        p.setBrush(QColor(120, 190, 255));
        p.drawRect(QRectF(4.5, 2, 7, 5));
        p.setBrush(QColor(255, 210, 90));
        p.drawRect(QRectF(4.5, 9, 7, 5));
    });
}

QPixmap brush()
{
    return draw(16, [](QPainter &p) {
        p.setPen(QPen(QColor(120, 70, 20), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 2), QPointF(8, 8));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(190, 190, 200));
        // The metal band's lower left edge, (5.5, 8.5) to (7.5, 10.5), is also the first edge of
        // the tuft, so the two meet without a gap.
        p.drawPolygon(QPolygonF{{6.5, 7.5}, {8.5, 9.5}, {7.5, 10.5}, {5.5, 8.5}});
        p.setBrush(QColor(250, 235, 170));
        QPainterPath tuft;
        tuft.moveTo(5.5, 8.5);
        tuft.lineTo(7.5, 10.5);
        tuft.quadTo(5, 13, 1, 15);
        // The last curve ends at the starting point, which closes the tuft without closeSubpath.
        tuft.quadTo(2.5, 11, 5.5, 8.5);
        p.setPen(QPen(QColor(150, 120, 40), 0.8));
        p.drawPath(tuft);
    });
}

QPixmap loudspeaker()
{
    return draw(16, [](QPainter &p) {
        p.setPen(QPen(Qt::black, 0.8));
        p.setBrush(QColor(230, 230, 230));
        p.drawPolygon(
            QPolygonF{{1.5, 5.5}, {4.5, 5.5}, {8.5, 2}, {8.5, 14}, {4.5, 10.5}, {1.5, 10.5}});
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 160), 1.2, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at -50 and sweeping 100 puts the arc evenly about the horizontal, open towards
        // the speaker.
        p.drawArc(QRectF(6, 5, 6, 6), -50 * 16, 100 * 16);
        p.drawArc(QRectF(5, 2.5, 10, 11), -50 * 16, 100 * 16);
    });
}

QIcon speakerButton()
{
    const auto speaker = [](bool enabled) {
        return draw(16, [enabled](QPainter &p) {
            const QColor outline = enabled ? QColor(64, 64, 64) : QColor(160, 160, 160);
            p.setPen(QPen(outline, 0.9));
            // While disabled the body has a transparent fill, so the button's background shows
            // through and just the outline is left.
            p.setBrush(enabled ? QColor(150, 150, 150) : Qt::transparent);
            p.drawPolygon(
                QPolygonF{{1.5, 5.5}, {4.5, 5.5}, {8.5, 2}, {8.5, 14}, {4.5, 10.5}, {1.5, 10.5}});
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(enabled ? QColor(220, 0, 0) : QColor(200, 200, 200), 1.2, Qt::SolidLine,
                          Qt::RoundCap));
            p.drawArc(QRectF(6, 5, 6, 6), -50 * 16, 100 * 16);
            p.drawArc(QRectF(5, 2.5, 10, 11), -50 * 16, 100 * 16);
        });
    };
    QIcon icon;
    icon.addPixmap(speaker(true), QIcon::Normal);
    // With a pixmap of its own for the disabled state, the icon does not fall back on the grey
    // version Qt would derive from the normal one.
    icon.addPixmap(speaker(false), QIcon::Disabled);
    return icon;
}

QPixmap book()
{
    return draw(16, [](QPainter &p) {
        p.setPen(QPen(QColor(40, 20, 0), 0.8));
        p.setBrush(QColor(245, 240, 225));
        // The pages go first: the cover painted over them, up and to the left, leaves 1.5 pixels
        // of them showing on the right and 1 below.
        p.drawRect(QRectF(3.5, 2.5, 11, 12.5));
        p.setBrush(QColor(170, 30, 30));
        p.drawRect(QRectF(2, 1.5, 11, 12.5));
        p.setPen(QPen(QColor(255, 220, 120), 1));
        p.drawLine(QPointF(4, 1.8), QPointF(4, 13.6));
        p.drawLine(QPointF(6, 5), QPointF(11, 5));
        p.drawLine(QPointF(6, 7), QPointF(10, 7));
    });
}

QPixmap arrowDown()
{
    return arrow(true);
}
QPixmap arrowUp()
{
    return arrow(false);
}

} // namespace ToolIcons

namespace ToolIcons {
QIcon programIcon()
{
    QIcon icon;
    // The leading colon names a Qt resource, so size 16 reads :/icons/program-16.png from inside
    // the program, not from disk. The names here must match those in the resource collection.
    for (int size : {16, 32, 64})
        icon.addFile(QStringLiteral(":/icons/program-%1.png").arg(size), QSize(size, size));
    return icon;
}
} // namespace ToolIcons

namespace ToolIcons {
QIcon lightBulb()
{
    const auto bulb = [](bool enabled) {
        return draw(16, [enabled](QPainter &p) {
            // The glass: a round top narrowing into a neck above the base.
            QPainterPath glass;
            glass.moveTo(5.5, 11);
            glass.cubicTo(5.5, 8.5, 2.5, 7.5, 2.5, 5.5);
            // The arc starts at 180 degrees, the point (2.5, 5.5) where the curve before it ended.
            // The negative sweep runs clockwise over the top to (13.5, 5.5), where the next curve
            // takes over; a positive one would go round below.
            glass.arcTo(QRectF(2.5, 0.5, 11, 10), 180, -180);
            glass.cubicTo(13.5, 7.5, 10.5, 8.5, 10.5, 11);
            glass.closeSubpath();
            if (enabled) {
                // Light around the bulb, then the glowing glass.
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 255, 160, 110));
                // Painted before the glass so that the halo stays behind it.
                p.drawEllipse(QRectF(0.5, -1, 15, 13));
                // The centre lies up and to the left of the glass's middle, (8, 5.5), which puts
                // the brightest spot off centre like a highlight.
                QRadialGradient glow(QPointF(6.5, 4), 7);
                glow.setColorAt(0, QColor(255, 255, 235));
                glow.setColorAt(0.5, QColor(255, 240, 60));
                glow.setColorAt(1, QColor(240, 180, 0));
                p.setBrush(glow);
                p.setPen(QPen(QColor(150, 100, 0), 0.9));
            } else {
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(QColor(140, 140, 140), 0.9));
            }
            // Both branches leave their pen and brush set for this call, so the one path serves
            // the lit and the unlit bulb.
            p.drawPath(glass);
            // The filament, seen through the glass.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(enabled ? QColor(200, 90, 0) : QColor(170, 170, 170), 0.8));
            p.drawPolyline(
                QPolygonF{{6.5, 10.5}, {6.5, 6.5}, {7.5, 5}, {8.5, 6.5}, {9.5, 5}, {9.5, 10.5}});
            // The screw base.
            p.setPen(QPen(enabled ? QColor(70, 70, 70) : QColor(140, 140, 140), 0.8));
            p.setBrush(enabled ? QColor(170, 170, 170) : Qt::transparent);
            // The base starts at y = 11, where the neck of the glass ends, and the narrower
            // contact below it starts at y = 14, where the base ends.
            p.drawRect(QRectF(5.5, 11, 5, 3));
            p.drawLine(QPointF(5.5, 12.5), QPointF(10.5, 12.5));
            p.setBrush(enabled ? QColor(90, 90, 90) : Qt::transparent);
            p.drawRect(QRectF(6.5, 14, 3, 1.5));
        });
    };
    QIcon icon;
    icon.addPixmap(bulb(true), QIcon::Normal);
    icon.addPixmap(bulb(false), QIcon::Disabled);
    return icon;
}
} // namespace ToolIcons
