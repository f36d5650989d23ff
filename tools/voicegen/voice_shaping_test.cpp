#include "voice_shaping.h"

#include <QTest>
#include <cmath>

namespace {

// silenceBefore ms of nothing, toneMs of a 300 Hz tone that starts and ends
// at full level (the worst case for a click), silenceAfter ms of nothing.
PcmSound syllable(int silenceBefore, int toneMs, int silenceAfter, double level)
{
    constexpr int kRate = 22050;
    const int before = silenceBefore * kRate / 1000;
    const int tone = toneMs * kRate / 1000;
    const int frames = before + tone + silenceAfter * kRate / 1000;
    PcmSound sound{kRate, 1, QByteArray(frames * 2, '\0')};
    auto *samples = reinterpret_cast<qint16 *>(sound.samples.data());
    for (int i = 0; i < tone; ++i)
        samples[before + i] = qint16(std::lround(level * std::cos(2 * M_PI * 300 * i / kRate)));
    return sound;
}

const qint16 *samplesOf(const PcmSound &sound)
{
    return reinterpret_cast<const qint16 *>(sound.samples.constData());
}

} // namespace

class VoiceShapingTest : public QObject
{
    Q_OBJECT

private slots:
    void trimsFadesAndNormalises_data();
    void trimsFadesAndNormalises();
    void silenceAndStereoGiveNothing();
};

void VoiceShapingTest::trimsFadesAndNormalises_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<double>("level");
    QTest::newRow("quiet, long silences") << 300 << 600 << 900.0;
    QTest::newRow("loud, no silence") << 0 << 0 << 32000.0;
    QTest::newRow("starts at once") << 0 << 400 << 12000.0;
}

void VoiceShapingTest::trimsFadesAndNormalises()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(double, level);
    const PcmSound shaped = shapeSyllable(syllable(before, 200, after, level));
    QCOMPARE(shaped.sampleRate, 22050);
    QCOMPARE(shaped.channels, 1);
    // The tone plus 10 ms either side.
    QVERIFY(std::abs(shaped.durationMs() - 220) < 0.2);

    const qint16 *samples = samplesOf(shaped);
    const qsizetype frames = shaped.frames();
    int peak = 0, biggestStep = 0;
    for (qsizetype i = 0; i < frames; ++i) {
        peak = std::max(peak, std::abs(int(samples[i])));
        if (i > 0)
            biggestStep = std::max(biggestStep, std::abs(samples[i] - samples[i - 1]));
    }
    QVERIFY(std::abs(peak - 29204) <= 1); // -1 dBFS
    QCOMPARE(samples[0], qint16(0));
    QCOMPARE(samples[frames - 1], qint16(0));
    // No step at the fades larger than the tone's own steepest slope (plus
    // the rounding of the quiet tone, magnified by the gain).
    QVERIFY(biggestStep <= 2 * M_PI * 300 / 22050 * 29204 * 1.02);
}

void VoiceShapingTest::silenceAndStereoGiveNothing()
{
    QCOMPARE(shapeSyllable(syllable(100, 0, 100, 0)).frames(), 0);
    PcmSound stereo = syllable(0, 100, 0, 10000);
    stereo.channels = 2;
    QCOMPARE(shapeSyllable(stereo).frames(), 0);
}

QTEST_GUILESS_MAIN(VoiceShapingTest)
#include "voice_shaping_test.moc"
