// The real player, end to end: the test's own sounds go to the PulseAudio
// null sink "miravel_test" (named by PULSE_SINK, see scripts/test-audio.sh),
// and come back through that sink's monitor, recorded with parec.
#include "platform/resources/resource_library.h"
#include "platform/sound/qt_sound_player.h"
#include "platform/sound/sound_file.h"
#include "platform/sound/testing/sink_recording.h"
#include "platform/tones/qt_tones.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>
#include <cmath>
#include <sndfile.h>

namespace {

constexpr int kRate = SinkRecorder::kRate;
constexpr double kSilenceDbfs = -60;
constexpr double kSoundDbfs = -35;
constexpr int kBlock = kRate / 50; // 20 ms, the step of the tone search

QByteArray toneFile(double seconds, int hz = 440)
{
    const int frames = int(seconds * kRate);
    PcmSound tone{kRate, 1, QByteArray(frames * 2, '\0')};
    auto *samples = reinterpret_cast<qint16 *>(tone.samples.data());
    for (int i = 0; i < frames; ++i)
        samples[i] = qint16(std::lround(16000 * std::sin(2 * M_PI * hz * i / kRate)));
    return encodeSound(tone, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}

// The amplitude of the hz component of the 20 ms from frame from on, in
// full-scale units.
double toneAmplitude(const SinkRecorder &recorder, qsizetype from, int hz)
{
    double re = 0;
    double im = 0;
    for (int n = 0; n < kBlock; ++n) {
        const double phase = 2 * M_PI * hz * n / kRate;
        re += recorder.samples()[from + n] * std::cos(phase);
        im += recorder.samples()[from + n] * std::sin(phase);
    }
    return 2 * std::hypot(re, im) / kBlock;
}

// The first frame from frame from on where a tone of hz is heard; -1 if none.
qsizetype toneOnset(const SinkRecorder &recorder, qsizetype from, int hz)
{
    for (qsizetype at = std::max<qsizetype>(from, 0); at + kBlock <= recorder.frames();
         at += kBlock / 4)
        if (toneAmplitude(recorder, at, hz) > 2000)
            return at;
    return -1;
}

std::unique_ptr<ResourceLibrary> voicePack()
{
    return ResourceLibrary::open(QStringLiteral(MIRAVEL_TEST_PACKS_DIR), QStringLiteral("voice"));
}

} // namespace

class QtSoundPlayerTest : public QObject
{
    Q_OBJECT

private slots:
    void syllableReachesTheSink();
    void soundIsCutOff_data();
    void soundIsCutOff();
    void everyPlayIsHeard();
    void everySoundHasAStreamOfItsOwn();
    void startsAtOnceBesideALongLatencyRecorder_data();
    void startsAtOnceBesideALongLatencyRecorder();
};

// The player plays from its own copy: the library is gone before the sound is heard.
void QtSoundPlayerTest::syllableReachesTheSink()
{
    SinkRecorder recorder;
    startRecording(recorder);
    if (QTest::currentTestFailed())
        return;
    const qsizetype before = recorder.frames();
    QVERIFY(recorder.loudestDbfs() < kSilenceDbfs);

    QtSoundPlayer player;
    auto library = voicePack();
    QVERIFY(library);
    player.play(*library, QStringLiteral("ka"));
    library.reset();
    QTRY_VERIFY_WITH_TIMEOUT(recorder.loudestDbfs(before) > kSoundDbfs, 10000);
}

void QtSoundPlayerTest::soundIsCutOff_data()
{
    QTest::addColumn<bool>("bySound"); // by a new sound, else by stop()
    QTest::newRow("a new sound cuts the old one") << true;
    QTest::newRow("stop") << false;
}

// A 10 s tone, then a short syllable or stop(): a second later the sink is silent.
void QtSoundPlayerTest::soundIsCutOff()
{
    QFETCH(bool, bySound);
    SinkRecorder recorder;
    startRecording(recorder);
    if (QTest::currentTestFailed())
        return;
    const auto library = voicePack();
    QVERIFY(library);

    QtSoundPlayer player;
    const qsizetype start = recorder.frames();
    player.playData(toneFile(10));
    QTRY_VERIFY_WITH_TIMEOUT(recorder.loudestDbfs(start) > kSoundDbfs, 10000);
    const qsizetype cut = recorder.frames();
    if (bySound)
        player.play(*library, QStringLiteral("A"));
    else
        player.stop();

    QTRY_VERIFY_WITH_TIMEOUT(recorder.frames() > cut + 5 * kRate / 2, 15000);
    if (bySound)
        QVERIFY(recorder.loudestDbfs(cut) > kSoundDbfs);
    const double tail = recorder.levelDbfs(cut + 3 * kRate / 2, cut + 5 * kRate / 2);
    QVERIFY2(tail < kSilenceDbfs, qPrintable(QStringLiteral("%1 dBFS").arg(tail)));
}

// A learner's clicks on the loudspeaker: many sounds in one run, some cut
// by the next one, some left to end, spaced from a fifth of a second to five
// seconds. Each sound is a tone of its own pitch, so each is found in the
// recording even where it cuts another: every one must start soon after its
// play, last until it ends or is cut, and stop when it is cut.
void QtSoundPlayerTest::everyPlayIsHeard()
{
    struct Play
    {
        int toneMs;
        int nextMs; // until the next play
    };
    const QList<Play> plays = {
        {400, 1500}, {400, 1500}, {400, 2000}, {400, 1500}, {1500, 200}, {1500, 350}, {400, 1500},
        {400, 5000}, {1500, 250}, {400, 1500}, {400, 3000}, {400, 1500}, {400, 1500}, {400, 1500},
    };
    const auto pitch = [](qsizetype i) { return 500 + 150 * int(i); };
    constexpr double kHeard = 3000; // the tones are 16000 strong

    SinkRecorder recorder;
    startRecording(recorder);
    if (QTest::currentTestFailed())
        return;
    QtSoundPlayer player;
    QList<qsizetype> playedAt;
    for (qsizetype i = 0; i < plays.size(); ++i) {
        playedAt << recorder.frames();
        player.playData(toneFile(plays[i].toneMs / 1000.0, pitch(i)));
        QTest::qWait(plays[i].nextMs);
    }
    const qsizetype end = recorder.frames() - kBlock;

    QStringList faults;
    for (qsizetype i = 0; i < plays.size(); ++i) {
        qsizetype onset = -1;
        qsizetype last = -1;
        for (qsizetype at = playedAt[i]; at <= end; at += kBlock) {
            if (toneAmplitude(recorder, at, pitch(i)) > kHeard) {
                if (onset < 0)
                    onset = at;
                last = at + kBlock;
            }
        }
        const QString what = QStringLiteral("play %1 (%2 ms tone, next after %3 ms)")
                                 .arg(i + 1)
                                 .arg(plays[i].toneMs)
                                 .arg(plays[i].nextMs);
        if (onset < 0) {
            faults << what + QStringLiteral(": not heard");
            continue;
        }
        const double delayMs = 1000.0 * double(onset - playedAt[i]) / kRate;
        const double lengthMs = 1000.0 * double(last - onset) / kRate;
        const int expectedMs = std::min(plays[i].toneMs, plays[i].nextMs);
        if (delayMs > 500)
            faults << what + QStringLiteral(": heard %1 ms late").arg(delayMs);
        if (lengthMs < expectedMs - 100 || lengthMs > expectedMs + 300)
            faults << what + QStringLiteral(": heard for %1 ms").arg(lengthMs);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// Each sound is a new stream, the anchor stays: no sound waits behind
// another's, and the sink mixes only a little ahead.
void QtSoundPlayerTest::everySoundHasAStreamOfItsOwn()
{
    QtSoundPlayer player;
    QCOMPARE(player.streamsOpened(), 0);
    for (int n = 1; n <= 3; ++n) {
        player.playData(toneFile(0.2, 500));
        QTRY_COMPARE_WITH_TIMEOUT(player.streamsOpened(), n, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(player.anchored(), 10000);
    }
    player.stop();
    QVERIFY(player.anchored());
}

void QtSoundPlayerTest::startsAtOnceBesideALongLatencyRecorder_data()
{
    QTest::addColumn<bool>("tones"); // else a sound file
    QTest::newRow("sounds") << false;
    QTest::newRow("tones") << true;
}

// A recorder of the server's default latency holds the sink at two seconds:
// the sink mixes that far ahead. Each round plays a sound, then half a
// second later another program's new stream (paplay) of another pitch; the
// sound must be heard first every time. A sound that waits behind what the
// sink has mixed ahead comes up to two seconds late, after the other.
// Without the anchor, or with streams that ask for a short latency, the
// sound comes 0.2 to 1.9 s late.
void QtSoundPlayerTest::startsAtOnceBesideALongLatencyRecorder()
{
    QFETCH(bool, tones);
    constexpr int kRounds = 4;
    constexpr int kOtherHz = 400;
    const int soundHz = tones ? 1050 : 700; // the tones open at 1047 Hz
    SinkRecorder recorder;
    startRecording(recorder, SinkRecorder::kDefaultLatency);
    if (QTest::currentTestFailed())
        return;
    QTemporaryFile other;
    QVERIFY(other.open());
    other.write(toneFile(0.3, kOtherHz));
    other.flush();

    // Prepared as the program prepares them, two seconds after its start:
    // the sink's latency then has the time to come down.
    QtSoundPlayer player;
    QtTones toneOutput;
    if (tones)
        toneOutput.prepare();
    else
        player.prepare();
    QTRY_VERIFY_WITH_TIMEOUT(tones || player.anchored(), 10000);
    QTest::qWait(2500);
    QList<qint64> playedMs;
    std::vector<std::unique_ptr<QProcess>> paplays;
    for (int round = 0; round < kRounds; ++round) {
        playedMs << SinkRecorder::nowMs();
        if (tones)
            toneOutput.play(Tones::RightAnswer);
        else
            player.playData(toneFile(0.3, soundHz));
        QTest::qWait(500);
        paplays.push_back(std::make_unique<QProcess>());
        paplays.back()->start(
            QStringLiteral("paplay"),
            {QStringLiteral("-d"), QStringLiteral("miravel_test"), other.fileName()});
        QTest::qWait(1700);
    }
    for (const auto &paplay : paplays)
        QVERIFY(paplay->state() == QProcess::NotRunning || paplay->waitForFinished(10000));
    // A recorder of default latency hands on what it has recorded every two seconds.
    const qint64 endMs = SinkRecorder::nowMs();
    QTRY_VERIFY_WITH_TIMEOUT(recorder.frames() >= recorder.frameAt(endMs), 10000);

    QStringList faults;
    for (int round = 0; round < kRounds; ++round) {
        const qsizetype from = recorder.frameAt(playedMs[round]) - kRate / 5;
        const qsizetype sound = toneOnset(recorder, from, soundHz);
        const qsizetype others = toneOnset(recorder, from, kOtherHz);
        if (sound < 0 || others < 0)
            faults << QStringLiteral("round %1: %2 not heard")
                          .arg(round + 1)
                          .arg(sound < 0 ? "the sound" : "the other program's");
        else if (sound > others)
            faults << QStringLiteral("round %1: heard %2 ms after the other program's, played "
                                     "500 ms later")
                          .arg(round + 1)
                          .arg(1000.0 * double(sound - others) / kRate);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

int main(int argc, char *argv[])
{
    // Only this test's sounds go to the null sink; the default sink stays as it is.
    qputenv("PULSE_SINK", "miravel_test");
    QApplication app(argc, argv);
    QtSoundPlayerTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "qt_sound_player_test.moc"
