// The real player, end to end: the test's own sounds go to the PulseAudio
// null sink "miravel_test" (named by PULSE_SINK, see scripts/test-audio.sh),
// and come back through that sink's monitor, recorded with parec.
#include "platform/resources/resource_library.h"
#include "platform/sound/qt_sound_player.h"
#include "platform/sound/sound_file.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <cmath>
#include <sndfile.h>

namespace {

constexpr int kRate = 22050;
constexpr double kSilenceDbfs = -60;
constexpr double kSoundDbfs = -35;
constexpr int kBlock = kRate / 50; // 20 ms, the step of the tone search

// Records the sink's monitor as 16-bit mono PCM while the test runs.
class MonitorRecorder
{
public:
    bool start(QString *error)
    {
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("-d"), QStringLiteral("miravel_test.monitor"),
                       QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--channels=1"),
                       QStringLiteral("--format=s16le"), QStringLiteral("--latency-msec=20")});
        if (!m_parec.waitForStarted()) {
            *error = QStringLiteral("parec does not start: %1").arg(m_parec.errorString());
            return false;
        }
        QObject::connect(&m_parec, &QProcess::readyReadStandardOutput,
                         [this] { m_pcm += m_parec.readAllStandardOutput(); });
        return true;
    }
    ~MonitorRecorder()
    {
        m_parec.kill();
        m_parec.waitForFinished();
    }

    qsizetype frames() const { return m_pcm.size() / 2; }
    QString errors() { return QString::fromLocal8Bit(m_parec.readAllStandardError()); }

    // The RMS level of frames [from, to), in dBFS.
    double levelDbfs(qsizetype from, qsizetype to) const
    {
        const auto *samples = reinterpret_cast<const qint16 *>(m_pcm.constData());
        to = std::min(to, frames());
        double sum = 0;
        for (qsizetype i = from; i < to; ++i)
            sum += double(samples[i]) * samples[i];
        return to > from ? 10 * std::log10(sum / double(to - from) / (32768.0 * 32768.0) + 1e-12)
                         : -120;
    }
    // The amplitude of the hz component of block [from, from + kBlock), in
    // full-scale units; hz a multiple of 50, so it falls on a bin exactly.
    double toneAmplitude(qsizetype from, int hz) const
    {
        const auto *samples = reinterpret_cast<const qint16 *>(m_pcm.constData());
        double re = 0;
        double im = 0;
        for (int n = 0; n < kBlock; ++n) {
            const double phase = 2 * M_PI * hz * n / kRate;
            re += samples[from + n] * std::cos(phase);
            im += samples[from + n] * std::sin(phase);
        }
        return 2 * std::hypot(re, im) / kBlock;
    }
    // The loudest 50 ms from frame from on.
    double loudestDbfs(qsizetype from = 0) const
    {
        double loudest = -120;
        for (qsizetype at = from; at + kRate / 20 <= frames(); at += kRate / 40)
            loudest = std::max(loudest, levelDbfs(at, at + kRate / 20));
        return loudest;
    }

private:
    QProcess m_parec;
    QByteArray m_pcm;
};

QByteArray toneFile(double seconds, int hz = 440)
{
    const int frames = int(seconds * kRate);
    PcmSound tone{kRate, 1, QByteArray(frames * 2, '\0')};
    auto *samples = reinterpret_cast<qint16 *>(tone.samples.data());
    for (int i = 0; i < frames; ++i)
        samples[i] = qint16(std::lround(16000 * std::sin(2 * M_PI * hz * i / kRate)));
    return encodeSound(tone, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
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

private:
    void startRecording(MonitorRecorder &recorder);
};

// Fails the test when there is nothing to record from.
void QtSoundPlayerTest::startRecording(MonitorRecorder &recorder)
{
    QString error;
    QVERIFY2(recorder.start(&error), qPrintable(error));
    // The monitor streams silence as soon as parec is connected.
    QTRY_VERIFY2_WITH_TIMEOUT(recorder.frames() > kRate / 10,
                              qPrintable(QStringLiteral("no PulseAudio sink miravel_test (source "
                                                        "scripts/test-audio.sh first): %1")
                                             .arg(recorder.errors())),
                              10000);
}

// The player plays from its own copy: the library is gone before the sound is heard.
void QtSoundPlayerTest::syllableReachesTheSink()
{
    MonitorRecorder recorder;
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
    MonitorRecorder recorder;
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

    MonitorRecorder recorder;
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
            if (recorder.toneAmplitude(at, pitch(i)) > kHeard) {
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

int main(int argc, char *argv[])
{
    // Only this test's sounds go to the null sink; the default sink stays as it is.
    qputenv("PULSE_SINK", "miravel_test");
    QApplication app(argc, argv);
    QtSoundPlayerTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "qt_sound_player_test.moc"
