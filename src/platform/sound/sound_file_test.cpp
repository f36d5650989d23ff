/*
 * Checks the decoder and encoder against sounds computed here and WAV headers built byte by byte.
 * The round trips encode a tone and expect the same samples back, while the table of damaged or
 * odd files states how many frames each must yield. No sound files are read from disk, and the
 * noise comes from a fixed seed, so each run sees the same input.
 */
#include "platform/sound/sound_file.h"

#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>
#include <cmath>
#include <sndfile.h>

namespace {

// Builds a mono sine. Its peak of 12000 stays well inside the 16-bit range, so the rounded values
// cannot overflow.
PcmSound tone(int rate, int frames, double hz)
{
    PcmSound sound{rate, 1, QByteArray(frames * 2, Qt::Uninitialized)};
    auto *samples = reinterpret_cast<qint16 *>(sound.samples.data());
    for (int i = 0; i < frames; ++i)
        samples[i] = qint16(std::lround(12000 * std::sin(2 * M_PI * hz * i / rate)));
    return sound;
}

// A canonical 44-byte WAV header for 16-bit PCM, with the sizes given.
QByteArray wavHeader(quint32 rate, quint16 channels, quint32 dataBytes, quint32 riffBytes)
{
    QByteArray header(44, '\0');
    char *h = header.data();
    std::memcpy(h, "RIFF", 4);
    qToLittleEndian<quint32>(riffBytes, h + 4);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, h + 16);
    qToLittleEndian<quint16>(1, h + 20);
    qToLittleEndian<quint16>(channels, h + 22);
    qToLittleEndian<quint32>(rate, h + 24);
    // The derived fields follow from two bytes per sample: 22050 Hz mono gives 44100 bytes per
    // second and 2 bytes per frame.
    qToLittleEndian<quint32>(rate * channels * 2, h + 28);
    qToLittleEndian<quint16>(quint16(channels * 2), h + 32);
    qToLittleEndian<quint16>(16, h + 34);
    std::memcpy(h + 36, "data", 4);
    qToLittleEndian<quint32>(dataBytes, h + 40);
    return header;
}

QByteArray noise(int size)
{
    QRandomGenerator random(42);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

} // namespace

class SoundFileTest : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void eightBitWidensToSixteen();
    void decode_data();
    void decode();
};

void SoundFileTest::roundTrip_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("WAV") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    QTest::newRow("FLAC") << (SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
}

void SoundFileTest::roundTrip()
{
    QFETCH(int, format);
    const PcmSound original = tone(22050, 11025, 440);
    const QByteArray file = encodeSound(original, format);
    QVERIFY(!file.isEmpty());
    const std::optional<PcmSound> decoded = decodeSound(file);
    QVERIFY(decoded);
    QCOMPARE(decoded->sampleRate, 22050);
    QCOMPARE(decoded->channels, 1);
    // Both formats store 16-bit samples without loss, so the bytes must match exactly, not nearly.
    QCOMPARE(decoded->samples, original.samples);
    QCOMPARE(durationMs(file), 500.0);
    QCOMPARE(encodeSound(original, format), file); // no time stamps inside
}

void SoundFileTest::eightBitWidensToSixteen()
{
    const QByteArray file =
        encodeSound(tone(11025, 37200, 523.25), SF_FORMAT_WAV | SF_FORMAT_PCM_U8);
    // Eight-bit mono takes one byte per frame after the 44-byte header.
    QCOMPARE(file.size(), 44 + 37200);
    const std::optional<PcmSound> decoded = decodeSound(file);
    QVERIFY(decoded);
    QCOMPARE(decoded->frames(), 37200);
    // The duration is about 3374.15 ms, not a whole number, hence the tolerance.
    QVERIFY(std::abs(durationMs(file) - 37200 * 1000.0 / 11025) < 1e-9);
    const auto *samples = reinterpret_cast<const qint16 *>(decoded->samples.constData());
    // A peak of 12000 becomes about 46 in eight bits and 46 * 256 = 11776 when widened; unscaled
    // it would stay near 46.
    QVERIFY(*std::max_element(samples, samples + 37200) > 11000); // full 16-bit scale
}

void SoundFileTest::decode_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("frames"); // -1: does not decode

    const QByteArray pcm = tone(22050, 1000, 440).samples;
    QTest::newRow("empty") << QByteArray() << -1;
    QTest::newRow("random bytes") << noise(5000) << -1;
    // The length 12 is given because the literal holds zero bytes, which would otherwise end it
    // early.
    QTest::newRow("RIFF then noise") << QByteArray("RIFF\x10\0\0\0WAVE", 12) + noise(5000) << -1;
    QTest::newRow("header only") << wavHeader(22050, 1, 0, 36) << -1;
    QTest::newRow("header cut short") << wavHeader(22050, 1, 2000, 2036).left(30) << -1;
    // 1000 mono frames are 2000 data bytes, and the RIFF size adds the 36 header bytes that follow
    // its own field.
    QTest::newRow("plain") << wavHeader(22050, 1, 2000, 2036) + pcm << 1000;
    // The header promises 2000 bytes but 1000 follow: the 500 frames present are kept.
    QTest::newRow("data cut short") << wavHeader(22050, 1, 2000, 2036) + pcm.left(1000) << 500;
    // The sizes claim almost 2 GiB, yet the result depends on the data that is there.
    QTest::newRow("streamed sizes") << wavHeader(22050, 1, 0x7ffff000, 0x7ffff024) + pcm << 1000;
    QTest::newRow("rate zero") << wavHeader(0, 1, 2000, 2036) + pcm << -1;
    // Ten million is above the decoder's limit of 384000 Hz, just as 200 channels below are above
    // its limit of 8.
    QTest::newRow("rate absurd") << wavHeader(10'000'000, 1, 2000, 2036) + pcm << -1;
    QTest::newRow("channels zero") << wavHeader(22050, 0, 2000, 2036) + pcm << -1;
    QTest::newRow("channels 200") << wavHeader(22050, 200, 2000, 2036) + pcm << -1;
    QTest::newRow("FLAC cut short")
        << encodeSound(tone(22050, 22050, 440), SF_FORMAT_FLAC | SF_FORMAT_PCM_16).left(3000)
        << -2; // some leading frames or nothing, never a crash
}

void SoundFileTest::decode()
{
    QFETCH(QByteArray, file);
    QFETCH(int, frames);
    const std::optional<PcmSound> sound = decodeSound(file);
    // For this row it is enough that decodeSound() returned.
    if (frames == -2)
        return;
    // A sound that does not decode counts as -1, so one comparison covers both outcomes.
    QCOMPARE(sound ? int(sound->frames()) : -1, frames);
    // The rows that decode all use 22050 Hz, so 500 frames last about 22.7 ms.
    QCOMPARE(durationMs(file), frames > 0 ? frames * 1000.0 / 22050 : 0.0);
}

QTEST_GUILESS_MAIN(SoundFileTest)
#include "sound_file_test.moc"
