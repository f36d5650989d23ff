// The real player, end to end: sounds go to the default output, which the
// test set-up makes the PulseAudio null sink "miravel_test", and come back
// through that sink's monitor, recorded with parec.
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

QByteArray toneFile(double seconds)
{
    const int frames = int(seconds * kRate);
    PcmSound tone{kRate, 1, QByteArray(frames * 2, '\0')};
    auto *samples = reinterpret_cast<qint16 *>(tone.samples.data());
    for (int i = 0; i < frames; ++i)
        samples[i] = qint16(std::lround(16000 * std::sin(2 * M_PI * 440 * i / kRate)));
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

QTEST_MAIN(QtSoundPlayerTest)
#include "qt_sound_player_test.moc"
