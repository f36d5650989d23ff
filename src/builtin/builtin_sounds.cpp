#include "builtin/builtin_sounds.h"

#include <QFile>
#include <algorithm>

namespace {
// A little-endian number of the given width at offset at; 0 past the end.
quint32 littleEndian(const QByteArray &bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | (at + i < bytes.size() ? quint8(bytes[at + i]) : 0);
    return value;
}
} // namespace

// Registering the resource from the accessor also makes the linker keep it
// in every program that asks for a sound (registering twice is harmless).
static void registerBuiltInSounds()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(builtin_sounds);
        return true;
    }();
    Q_UNUSED(registered);
}

QByteArray builtInSound(const QString &name)
{
    registerBuiltInSounds();
    // Only letters and digits name a sound; anything else could reach
    // elsewhere in the resource tree.
    if (name.isEmpty())
        return {};
    for (QChar c : name)
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return {};
    QFile file(QStringLiteral(":/builtin/sounds/%1.wav").arg(name.toUpper()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

double builtInSoundDurationMs(const QString &name)
{
    const QByteArray wav = builtInSound(name);
    if (!wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return 0;
    // The RIFF chunks: "fmt " gives the frame's size and rate, "data" the samples.
    qint64 frameBytes = 0, rate = 0, dataBytes = -1;
    for (qsizetype at = 12; at + 8 <= wav.size();) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 size = littleEndian(wav, at + 4, 4);
        if (id == "fmt ") {
            const quint32 channels = littleEndian(wav, at + 10, 2);
            const quint32 bits = littleEndian(wav, at + 22, 2);
            frameBytes = qint64(channels) * ((bits + 7) / 8);
            rate = littleEndian(wav, at + 12, 4);
        } else if (id == "data") {
            dataBytes = std::min<qint64>(size, wav.size() - (at + 8));
        }
        at += 8 + qsizetype(size) + (size & 1);
    }
    if (frameBytes <= 0 || rate <= 0 || dataBytes < 0)
        return 0;
    return double(dataBytes / frameBytes) * 1000.0 / double(rate);
}
