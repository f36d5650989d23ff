// Writes the seed of the pack fuzz target: a small but complete pack, a
// picture at both scales and a sound-sized resource, so that mutations start
// from a file that opens.
//
//   make_pack_seed FILE
#include "platform/resources/pack_format.h"

#include <QImage>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pack_seed FILE\n");
        return 2;
    }
    QImage small(4, 4, QImage::Format_Grayscale8);
    small.fill(Qt::black);
    QImage large(8, 8, QImage::Format_Grayscale8);
    large.fill(Qt::gray);
    QByteArray sound(600, '\0');
    for (qsizetype i = 0; i < sound.size(); ++i)
        sound[i] = char(i * 7);
    PackWriter writer;
    const bool ok =
        writer.create(QString::fromLocal8Bit(argv[1]), QString::fromLatin1(PackFormat::kKindFont),
                      QStringLiteral("seed"), QStringLiteral("made for the fuzz target")) &&
        writer.add(QStringLiteral("KA"), 1, PackFormat::encodePicture(small)) &&
        writer.add(QStringLiteral("KA"), 2, PackFormat::encodePicture(large)) &&
        writer.add(QStringLiteral("X"), 1, sound) && writer.commit();
    if (!ok) {
        std::fprintf(stderr, "make_pack_seed: %s\n", qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}
