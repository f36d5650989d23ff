/*
 * Feeds synthetic sounds of known pitch and loudness to framePitches() and hand-made lists to
 * medianPitch(), so the right answers are known without any voice data. harmonics() builds the
 * periodic signals, and joined() puts two of them end to end. The cases cover tones that tempt the
 * tracker into a wrong octave, noise, frames too quiet to judge and the median's handling of
 * zeros.
 */
#include "testing/pitch_track.h"

#include <QTest>
#include <cmath>
#include <numbers>

namespace {

// A voiced sound: the pitch and its harmonics at the given strengths,
// durationMs long, at level times full scale.
PcmSound harmonics(int rate, double hz, const QList<double> &strengths, int durationMs,
                   double level = 0.5)
{
    const int frames = rate * durationMs / 1000;
    PcmSound sound{rate, 1, QByteArray(frames * 2, '\0')};
    auto *samples = reinterpret_cast<qint16 *>(sound.samples.data());
    double total = 0;
    for (double s : strengths)
        total += s;
    for (int i = 0; i < frames; ++i) {
        double value = 0;
        for (qsizetype h = 0; h < strengths.size(); ++h)
            value += strengths[h] * std::sin(2 * std::numbers::pi * hz * double(h + 1) * i / rate);
        // Dividing by the sum of the strengths keeps the value within level times full scale,
        // whatever the phases, so the cast cannot overflow. The strengths must therefore not add
        // up to 0.
        samples[i] = qint16(std::lround(32767 * level * value / total));
    }
    return sound;
}

// Takes the rate of the first sound, so both must share one rate.
PcmSound joined(const PcmSound &first, const PcmSound &second)
{
    return PcmSound{first.sampleRate, 1, first.samples + second.samples};
}

} // namespace

class PitchTrackTest : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryFrame_data();
    void readsEveryFrame();
    void noiseHasNoPitch();
    void quietFramesAreNotJudged();
    void medianOfVoicedFramesOnly();
};

void PitchTrackTest::readsEveryFrame_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<double>("hz");
    QTest::addColumn<QList<double>>("strengths");
    // The second harmonic, 240 Hz, lies inside the searched range of 60 to 500 Hz and could be
    // taken for the pitch.
    QTest::newRow("male, second harmonic strongest (い)")
        << 48000 << 120.0 << QList<double>{0.3, 1, 0.2, 0.1};
    QTest::newRow("female, third harmonic strongest")
        << 48000 << 230.0 << QList<double>{0.4, 0.5, 1, 0.2};
    // 22050 / 12000 is 1 in whole numbers, so this row runs without the low-pass filter; 48000 is
    // divided by 4 and 44100 by 3.
    QTest::newRow("low, at the program's own rate") << 22050 << 80.0 << QList<double>{1, 0.5, 0.3};
    // Needs the interpolation between samples: at 14700 samples per second the period is 33.41
    // samples, and a whole lag of 33 would read as 445.5 Hz, outside the tolerance of 2.2 Hz.
    QTest::newRow("high, a pure tone") << 44100 << 440.0 << QList<double>{1};
}

void PitchTrackTest::readsEveryFrame()
{
    QFETCH(int, rate);
    QFETCH(double, hz);
    QFETCH(QList<double>, strengths);
    const QList<double> pitches = PitchTrack::framePitches(harmonics(rate, hz, strengths, 400));
    // 400 ms: frames start every 10 ms while a frame and the longest period fit.
    QVERIFY2(pitches.size() >= 30, qPrintable(QString::number(pitches.size())));
    // Half a per cent either way. An unvoiced frame, read as 0, fails too, so each judged frame
    // has to be voiced.
    for (double found : pitches)
        QVERIFY2(std::abs(found - hz) < hz / 200, qPrintable(QString::number(found)));
}

void PitchTrackTest::noiseHasNoPitch()
{
    PcmSound noise{48000, 1, QByteArray(48000 / 2 * 2, '\0')};
    auto *samples = reinterpret_cast<qint16 *>(noise.samples.data());
    // A fixed seed gives the same noise on each run. The upper 16 bits of the state, less 32768,
    // span the whole qint16 range.
    quint32 state = 12345;
    for (qsizetype i = 0; i < noise.frames(); ++i) {
        state = state * 1664525u + 1013904223u;
        samples[i] = qint16(int(state >> 16) - 32768);
    }
    const QList<double> pitches = PitchTrack::framePitches(noise);
    QVERIFY(pitches.size() >= 30);
    QCOMPARE(pitches.count(0.0), pitches.size());
    QCOMPARE(PitchTrack::medianPitch(pitches), 0.0);
}

// A loud 150 Hz vowel dying into a quiet 250 Hz hum: only the vowel counts.
void PitchTrackTest::quietFramesAreNotJudged()
{
    const PcmSound sound = joined(harmonics(48000, 150, {1, 0.5}, 300, 0.8),
                                  harmonics(48000, 250, {1, 0.5}, 300, 0.8 / 20));
    const QList<double> pitches = PitchTrack::framePitches(sound);
    // The vowel covers 30 frame starts, the last two frames reaching into the hum. The hum is a
    // twentieth as loud, below the tenth that is judged; counting it too would give 56 entries.
    QVERIFY(pitches.size() >= 25 && pitches.size() <= 31);
    QVERIFY(std::abs(PitchTrack::medianPitch(pitches) - 150) < 1);
    QVERIFY(PitchTrack::framePitches(harmonics(48000, 150, {1}, 300, 0)).isEmpty());
}

void PitchTrackTest::medianOfVoicedFramesOnly()
{
    // With the zeros counted, the median would be 50 instead of 200.
    QCOMPARE(PitchTrack::medianPitch({0, 100, 0, 0, 300, 200}), 200.0);
    QCOMPARE(PitchTrack::medianPitch({120, 0, 130}), 125.0);
    QCOMPARE(PitchTrack::medianPitch({0, 0}), 0.0);
}

QTEST_GUILESS_MAIN(PitchTrackTest)
#include "pitch_track_test.moc"
