// The real player, end to end: sounds go to the default output, which the
// test set-up makes the PulseAudio null sink "miravel_test", and come back
// through that sink's monitor, recorded with parec.
#include "platform/resources/resource_library.h"
#include "platform/sound/qt_sound_player.h"
#include "platform/sound/sink_recorder.h"
#include "platform/sound/sound_file.h"

#include <QApplication>
#include <QTest>
#include <cmath>
#include <sndfile.h>

namespace {

constexpr int kRate = SinkRecorder::kRate;
constexpr double kSilenceDbfs = -60;
constexpr double kSoundDbfs = -35;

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
    void everySoundIsHeard();

private:
    void startRecording(SinkRecorder &recorder);
};

// Fails the test when there is nothing to record from.
void QtSoundPlayerTest::startRecording(SinkRecorder &recorder)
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

// One player sounds every syllable it is given, one after another, as the
// questions of a test are pronounced.
void QtSoundPlayerTest::everySoundIsHeard()
{
    SinkRecorder recorder;
    startRecording(recorder);
    if (QTest::currentTestFailed())
        return;
    const auto library = voicePack();
    QVERIFY(library);
    QtSoundPlayer player;
    for (int round = 0; round < 8; ++round) {
        const qsizetype before = recorder.frames();
        player.play(*library, round % 2 ? QStringLiteral("KA") : QStringLiteral("SHI"));
        QTRY_VERIFY2_WITH_TIMEOUT(recorder.loudestDbfs(before) > kSoundDbfs,
                                  qPrintable(QStringLiteral("round %1").arg(round)), 5000);
        // Silence again before the next.
        QTRY_VERIFY_WITH_TIMEOUT(
            recorder.frames() > before + kRate &&
                recorder.levelDbfs(recorder.frames() - kRate / 5, recorder.frames()) < kSilenceDbfs,
            5000);
    }
}

QTEST_MAIN(QtSoundPlayerTest)
#include "qt_sound_player_test.moc"
