// icongen: renders the program's SVG icon to the PNG sizes of the freedesktop
// icon theme.
//
//   icongen SVG OUTDIR SIZE...
//
// writes OUTDIR/<SIZE>x<SIZE>/apps/<name of SVG>.png for every size.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

// Returns 2 for bad arguments and 1 when reading or writing fails. Sizes are handled in turn, so
// PNGs written before a failure stay on disk.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: icongen SVG OUTDIR SIZE...\n");
        return 2;
    }
    QSvgRenderer renderer(args[0]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "icongen: cannot read %s\n", qPrintable(args[0]));
        return 1;
    }
    // Drops just the last suffix: my.app.svg gives my.app.
    const QString name = QFileInfo(args[0]).completeBaseName();
    for (const QString &sizeText : args.mid(2)) {
        bool ok = false;
        const int size = sizeText.toInt(&ok);
        // Text such as 48px fails the conversion as a whole and is refused, like sizes outside 1
        // to 1024.
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "icongen: bad size %s\n", qPrintable(sizeText));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, which would show wherever the SVG paints nothing.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        // One arg call fills both %2 places: 48 gives 48x48.
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(args[1]).arg(size);
        const QString path = QStringLiteral("%1/%2.png").arg(dir, name);
        // mkpath also succeeds when the directory exists, so the tool can be run again over its
        // own output.
        if (!QDir().mkpath(dir) || !image.save(path, "PNG")) {
            std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
