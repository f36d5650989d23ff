/*
 * Checks the tone tables and the PCM generated from them by measuring the samples, without any
 * sound output. frequencyOf() and peakOf() measure a stretch of frames, and the tests walk a sound
 * tone by tone with a running frame offset. That works only while they round each tone's length
 * just as tonePcm() does. The last test pairs RecordingTones with a virtual clock.
 */
#include "platform/time/virtual_scheduler.h"
#include "platform/tones/recording_tones.h"
#include "platform/tones/tone_pcm.h"
#include "platform/tones/tones.h"

#include <QTest>
#include <cmath>

namespace {
// Upward zero crossings per second within frames [from, to) of a mono PCM sound.
double frequencyOf(const PcmSound &sound, qsizetype from, qsizetype to)
{
    // The sample bytes are read as native 16-bit values, one per frame, which holds for mono only.
    const auto *s = reinterpret_cast<const qint16 *>(sound.samples.constData());
    int crossings = 0;
    qsizetype first = -1, last = -1;
    for (qsizetype i = from + 1; i < to; ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            ++crossings;
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // The first and last crossing enclose crossings - 1 whole periods. For 40 Hz over 22050
    // frames, 19 crossings from frame 1103 to 20948 give 18 × 44100 / 19845 = 40. Fewer than two
    // crossings enclose no period and give 0.
    return crossings > 1 ? (crossings - 1) * double(sound.sampleRate) / double(last - first) : 0;
}

double peakOf(const PcmSound &sound, qsizetype from, qsizetype to)
{
    const auto *s = reinterpret_cast<const qint16 *>(sound.samples.constData());
    int peak = 0;
    for (qsizetype i = from; i < to; ++i)
        peak = std::max(peak, std::abs(int(s[i])));
    return peak / 32768.0;
}
} // namespace

class TonePcmTest : public QObject
{
    Q_OBJECT

private slots:
    void sequences_data();
    void sequences();
    void pcmSoundsEachToneAtItsPitch_data();
    void pcmSoundsEachToneAtItsPitch();
    void tonesStartAndEndQuietly();
    void recordingKeepsKindAndTime();
};

void TonePcmTest::sequences_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<Tone>>("tones");
    QTest::addColumn<double>("duration");
    QTest::newRow("right answer") << 0 << QList<Tone>{{1047, 100}, {1109, 100}, {1175, 100}}
                                  << 300.0;
    QTest::newRow("wrong answer") << 2 << QList<Tone>{{40, 500}} << 500.0;
    // Kind 1 takes the same default branch as an unknown kind: no tones, no frames.
    QTest::newRow("kind 1 sounds nothing") << 1 << QList<Tone>{} << 0.0;
    QTest::newRow("unknown kind") << 7 << QList<Tone>{} << 0.0;
}

void TonePcmTest::sequences()
{
    QFETCH(int, kind);
    QFETCH(QList<Tone>, tones);
    QFETCH(double, duration);
    QCOMPARE(toneSequence(kind), tones);
    QCOMPARE(Tones::durationMs(kind), duration);
    const PcmSound pcm = tonePcm(kind, 44100);
    QCOMPARE(pcm.channels, 1);
    // 44.1 frames per millisecond: 300 ms make 13230 frames, the same as three tones of 4410.
    QCOMPARE(pcm.frames(), qsizetype(std::lround(duration * 44.1)));
}

void TonePcmTest::pcmSoundsEachToneAtItsPitch_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("rate");
    QTest::newRow("right answer, 44.1 kHz") << 0 << 44100;
    // Here the harmonics stop below 4000 Hz, half the rate, so 1047 Hz keeps only its first and
    // third (3141 Hz).
    QTest::newRow("right answer, 8 kHz") << 0 << 8000;
    QTest::newRow("wrong answer, 44.1 kHz") << 2 << 44100;
}

// Each tone, measured over its own stretch, has its pitch and a clear level.
void TonePcmTest::pcmSoundsEachToneAtItsPitch()
{
    QFETCH(int, kind);
    QFETCH(int, rate);
    const PcmSound pcm = tonePcm(kind, rate);
    qsizetype at = 0;
    for (const Tone &tone : toneSequence(kind)) {
        const qsizetype frames = qsizetype(std::lround(tone.ms * rate / 1000));
        const double hz = frequencyOf(pcm, at, at + frames);
        // Crossings fall on whole frames, an error of about one frame in 800 for 100 ms at 8 kHz,
        // well within 1%.
        QVERIFY2(std::abs(hz - tone.hz) < tone.hz * 0.01,
                 qPrintable(QStringLiteral("%1 Hz for %2").arg(hz).arg(tone.hz)));
        const double peak = peakOf(pcm, at, at + frames);
        // The generator clamps the wave to 1.2 and scales it by 0.3, so the peak cannot pass about
        // 0.36.
        QVERIFY2(peak > 0.25 && peak < 0.5, qPrintable(QString::number(peak)));
        at += frames;
    }
    QCOMPARE(at, pcm.frames());
}

// No click at the joins: every tone begins and ends near zero.
void TonePcmTest::tonesStartAndEndQuietly()
{
    for (int kind : {0, 2}) {
        const PcmSound pcm = tonePcm(kind, 44100);
        qsizetype at = 0;
        for (const Tone &tone : toneSequence(kind)) {
            const qsizetype frames = qsizetype(std::lround(tone.ms * 44.1));
            // The 3 ms ramp spans 132.3 frames: frame 0 has gain 0 and frame 1 about 0.00014. The
            // end mirrors this.
            QVERIFY(peakOf(pcm, at, at + 2) < 0.01);
            QVERIFY(peakOf(pcm, at + frames - 2, at + frames) < 0.01);
            at += frames;
        }
    }
}

void TonePcmTest::recordingKeepsKindAndTime()
{
    VirtualScheduler scheduler;
    RecordingTones tones(&scheduler);
    scheduler.runFor(1849.7);
    tones.play(0);
    // The clock runs on from the first play: 1849.7 + 2150.3 = 4000.
    scheduler.runFor(2150.3);
    tones.play(2);
    QCOMPARE(tones.entries(), (QList<RecordingTones::Entry>{{0, 1849.7}, {2, 4000}}));
    QCOMPARE(tones.lines(), (QStringList{"0@1849.7", "2@4000"}));
}

QTEST_MAIN(TonePcmTest)
#include "tone_pcm_test.moc"
