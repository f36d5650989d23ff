// pictgen: draws the pictures built into the program and lists them in a Qt
// resource file for rcc.
//
//   pictgen OUTDIR     writes OUTDIR/pictures/<NAME>.png and OUTDIR/builtin_pictures.qrc
#include "builtin_picture_set.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <cstdio>

// Exits with 2 for a wrong command line and 1 when drawing or writing fails. The resource list is
// written last, after every picture it names has been saved.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "usage: pictgen OUTDIR\n");
        return 2;
    }
    const QDir out(app.arguments().at(1));
    QList<NamedPicture> pictures;
    QString error;
    if (!makeBuiltInPictures(&pictures, &error)) {
        std::fprintf(stderr, "pictgen: %s\n", qPrintable(error));
        return 1;
    }
    if (!out.mkpath(QStringLiteral("pictures"))) {
        std::fprintf(stderr, "pictgen: cannot create %s\n", qPrintable(out.filePath("pictures")));
        return 1;
    }
    // The prefix and the alias together form the path the program opens, such as
    // :/builtin/pictures/G11.png.
    QByteArray qrc = "<RCC>\n  <qresource prefix=\"/builtin/pictures\">\n";
    for (const NamedPicture &p : pictures) {
        const QString file = QStringLiteral("pictures/%1.png").arg(p.name);
        if (!p.image.save(out.filePath(file), "PNG")) {
            std::fprintf(stderr, "pictgen: cannot write %s\n", qPrintable(out.filePath(file)));
            return 1;
        }
        // The file path stays relative to OUTDIR, where the .qrc itself lies, because rcc resolves
        // entries against the list's own directory.
        qrc += QStringLiteral("    <file alias=\"%1.png\">%2</file>\n").arg(p.name, file).toUtf8();
    }
    qrc += "  </qresource>\n</RCC>\n";
    QSaveFile qrcFile(out.filePath(QStringLiteral("builtin_pictures.qrc")));
    // QSaveFile replaces the target only on commit(), so a failed write leaves an earlier list
    // untouched.
    if (!qrcFile.open(QIODevice::WriteOnly) || qrcFile.write(qrc) != qrc.size() ||
        !qrcFile.commit()) {
        std::fprintf(stderr, "pictgen: cannot write %s\n", qPrintable(qrcFile.fileName()));
        return 1;
    }
    std::printf("pictgen: %d built-in pictures\n", int(pictures.size()));
    return 0;
}
