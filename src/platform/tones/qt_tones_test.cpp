// The real tones, end to end: played to the default output, which the test
// set-up makes the PulseAudio null sink "miravel_test", and recorded back
// from its monitor.
#include "platform/sound/testing/sink_recording.h"
#include "platform/tones/qt_tones.h"
#include "platform/tones/tone_pcm.h"

#include <QTest>
#include <cmath>

namespace {
constexpr int kRate = SinkRecorder::kRate;
constexpr double kSilenceDbfs = -60;
constexpr double kSoundDbfs = -30;

// The stretch of the recording louder than silence, from frame from on, in 10 ms steps.
std::pair<qsizetype, qsizetype> soundingStretch(const SinkRecorder &recorder, qsizetype from)
{
    constexpr qsizetype step = kRate / 100;
    qsizetype first = -1, last = -1;
    for (qsizetype at = from; at + step <= recorder.frames(); at += step) {
        if (recorder.levelDbfs(at, at + step) > kSilenceDbfs) {
            if (first < 0)
                first = at;
            last = at + step;
        }
    }
    return {first, last};
}

double frequencyOf(const SinkRecorder &recorder, qsizetype from, qsizetype to)
{
    const qint16 *s = recorder.samples();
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
    return crossings > 1 ? (crossings - 1) * double(kRate) / double(last - first) : 0;
}
} // namespace

class QtTonesTest : public QObject
{
    Q_OBJECT

private slots:
    void tonesReachTheSink_data();
    void tonesReachTheSink();
    void everyPlayIsHeard();
};

void QtTonesTest::tonesReachTheSink_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("right answer") << 0;
    QTest::newRow("wrong answer") << 2;
}

// The tones are heard for their length, each at its pitch.
void QtTonesTest::tonesReachTheSink()
{
    QFETCH(int, kind);
    SinkRecorder recorder;
    startRecording(recorder);
    if (QTest::currentTestFailed())
        return;
    const qsizetype before = recorder.frames();
    QVERIFY(recorder.loudestDbfs() < kSilenceDbfs);

    QtTones tones;
    tones.play(kind);
    const double duration = Tones::durationMs(kind);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.loudestDbfs(before) > kSoundDbfs, 10000);
    // Wait for the end and a little silence after it.
    const auto endedWithSilenceAfter = [&] {
        const auto [first, last] = soundingStretch(recorder, before);
        return first >= 0 && recorder.frames() > last + kRate / 2;
    };
    QTRY_VERIFY_WITH_TIMEOUT(endedWithSilenceAfter(), 10000);

    const auto [first, last] = soundingStretch(recorder, before);
    const double heardMs = double(last - first) * 1000 / kRate;
    QVERIFY2(std::abs(heardMs - duration) <= 30, qPrintable(QString::number(heardMs)));
    qsizetype at = first;
    for (const Tone &tone : toneSequence(kind)) {
        const qsizetype frames = qsizetype(tone.ms * kRate / 1000);
        // The middle of each tone, clear of the measuring steps at its ends.
        const double hz = frequencyOf(recorder, at + frames / 5, at + frames * 4 / 5);
        QVERIFY2(std::abs(hz - tone.hz) < tone.hz * 0.03,
                 qPrintable(QStringLiteral("%1 Hz for %2").arg(hz).arg(tone.hz)));
        at += frames;
    }
}

// One player sounds every call, one after another, as a test's answers do.
void QtTonesTest::everyPlayIsHeard()
{
    SinkRecorder recorder;
    startRecording(recorder);
    if (QTest::currentTestFailed())
        return;
    QtTones tones;
    for (int round = 0; round < 8; ++round) {
        const qsizetype before = recorder.frames();
        tones.play(round % 2 ? Tones::WrongAnswer : Tones::RightAnswer);
        QTRY_VERIFY2_WITH_TIMEOUT(recorder.loudestDbfs(before) > kSoundDbfs,
                                  qPrintable(QStringLiteral("round %1").arg(round)), 5000);
        // Silence again before the next.
        QTRY_VERIFY_WITH_TIMEOUT(
            recorder.frames() > before + kRate &&
                recorder.levelDbfs(recorder.frames() - kRate / 5, recorder.frames()) < kSilenceDbfs,
            5000);
    }
}

QTEST_MAIN(QtTonesTest)
#include "qt_tones_test.moc"
