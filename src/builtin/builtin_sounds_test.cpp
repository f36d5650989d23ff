// The built-in sound, from a program linked only to builtin_sounds and the sound codec.
#include "builtin/builtin_sounds.h"
#include "platform/sound/sound_file.h"

#include <QFile>
#include <QTest>
#include <cmath>

namespace {

// What parseWav() found. A field whose chunk is absent keeps its zero or empty value, so the
// comparisons in the tests fail instead of reading an unset number.
struct WavFormat
{
    int audioFormat = 0, channels = 0, sampleRate = 0, bitsPerSample = 0;
    QByteArray data;
};

// A little-endian number of the given width at offset at; 0 past the end.
quint32 littleEndian(const QByteArray &bytes, qsizetype at, int width)
{
    quint32 value = 0;
    // Goes from the highest byte down: 0x11 0x2B gives 0x2B first, then 0x2B11, which is 11025.
    // The quint8 cast keeps bytes from 0x80 up from being extended as negative numbers.
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | (at + i < bytes.size() ? quint8(bytes[at + i]) : 0);
    return value;
}

// Walks the RIFF chunks of a WAV file.
WavFormat parseWav(const QByteArray &wav)
{
    WavFormat format;
    if (!wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return format;
    // The first chunk follows the 12 bytes of "RIFF", the file size and "WAVE". The condition asks
    // for a whole 8-byte chunk header, so a truncated file ends the walk.
    for (qsizetype at = 12; at + 8 <= wav.size();) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 size = littleEndian(wav, at + 4, 4);
        if (id == "fmt ") {
            // Offsets count from the chunk's start, so its 8-byte header comes first; the skipped
            // bytes 16 to 21 hold the byte rate and the block size.
            format.audioFormat = int(littleEndian(wav, at + 8, 2));
            format.channels = int(littleEndian(wav, at + 10, 2));
            format.sampleRate = int(littleEndian(wav, at + 12, 4));
            format.bitsPerSample = int(littleEndian(wav, at + 22, 2));
        } else if (id == "data") {
            // mid() stops at the end of the bytes, so a size larger than the file gives only what
            // is there.
            format.data = wav.mid(at + 8, size);
        }
        // Chunks start at even offsets, so an odd size is followed by a padding byte: size 5
        // advances by 14, size 16 by 24.
        at += 8 + qsizetype(size) + (size & 1);
    }
    return format;
}

} // namespace

class BuiltinSoundsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order declared, so this one must stay at the top.
    void resourceIsThereWhenLinked();
    void krustyIsEightBitMonoAt11025();
    void krustyIsAudibleWithoutClicks();
    void lookupByName_data();
    void lookupByName();
};

// Runs first, before anything calls builtInSound(): linking alone registers the resource.
void BuiltinSoundsTest::resourceIsThereWhenLinked()
{
    QVERIFY(QFile::exists(QStringLiteral(":/builtin/sounds/KRUSTY.wav")));
}

void BuiltinSoundsTest::krustyIsEightBitMonoAt11025()
{
    const QByteArray wav = builtInSound(QStringLiteral("KRUSTY"));
    const WavFormat format = parseWav(wav);
    QCOMPARE(format.audioFormat, 1); // PCM
    QCOMPARE(format.channels, 1);
    QCOMPARE(format.sampleRate, 11025);
    QCOMPARE(format.bitsPerSample, 8);
    QCOMPARE(format.data.size(), 37200);
    // About 3374.15 ms.
    QCOMPARE(durationMs(wav), 37200 * 1000.0 / 11025);
    // Read from the header alone, the same as decoded.
    QCOMPARE(builtInSoundDurationMs(QStringLiteral("KRUSTY")), durationMs(wav));
    QCOMPARE(builtInSoundDurationMs(QStringLiteral("krusty")), durationMs(wav));
    QCOMPARE(builtInSoundDurationMs(QStringLiteral("BLEEP")), 0.0);
}

void BuiltinSoundsTest::krustyIsAudibleWithoutClicks()
{
    const QByteArray samples = parseWav(builtInSound(QStringLiteral("KRUSTY"))).data;
    // Also guards the division and the front() and back() calls below, as a mismatch returns here.
    QCOMPARE(samples.size(), 37200);
    double sum = 0;
    for (char c : samples) {
        // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -128 and 255 becomes
        // 127.
        const int level = int(quint8(c)) - 128;
        sum += level * level;
    }
    // The root mean square of the levels: a steady swing between -20 and 20 gives 20 and passes.
    QVERIFY(std::sqrt(sum / samples.size()) > 15); // of 127
    // It starts and ends at the centre line, so playing it never clicks.
    QVERIFY(std::abs(int(quint8(samples.front())) - 128) <= 1);
    QVERIFY(std::abs(int(quint8(samples.back())) - 128) <= 1);
}

void BuiltinSoundsTest::lookupByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::newRow("KRUSTY") << "KRUSTY" << true;
    QTest::newRow("lower case") << "krusty" << true;
    QTest::newRow("unknown") << "BLEEP" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("with extension") << "KRUSTY.wav" << false;
    // Joined to the resource folder this path would lead back to the real file, so an empty result
    // shows that the name itself was refused.
    QTest::newRow("path") << "../sounds/KRUSTY" << false;
}

void BuiltinSoundsTest::lookupByName()
{
    QFETCH(QString, name);
    QFETCH(bool, found);
    // Read directly from the resource, so the expected bytes do not depend on the function under
    // test.
    QFile resource(QStringLiteral(":/builtin/sounds/KRUSTY.wav"));
    QVERIFY(resource.open(QIODevice::ReadOnly));
    QCOMPARE(builtInSound(name), found ? resource.readAll() : QByteArray());
}

QTEST_GUILESS_MAIN(BuiltinSoundsTest)
#include "builtin_sounds_test.moc"
