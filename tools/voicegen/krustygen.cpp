// krustygen: writes the built-in sound "KRUSTY" as an 8-bit mono WAV file.
//
//   krustygen OUTPUT.wav
#include "krusty_jingle.h"

#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <sndfile.h>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: krustygen OUTPUT.wav\n");
        return 2;
    }
    const QByteArray wav = encodeSound(krustyJingle(), SF_FORMAT_WAV | SF_FORMAT_PCM_U8);
    QSaveFile file(QFile::decodeName(argv[1]));
    if (wav.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size() ||
        !file.commit()) {
        std::fprintf(stderr, "krustygen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
