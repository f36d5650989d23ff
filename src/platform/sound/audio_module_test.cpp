/*
 * Runs the on-demand player and tones against the built module and checks when it gets loaded.
 * Each test makes its own AudioModule, but the mapping belongs to the process and outlasts them
 * all. What isLoaded() says is therefore per object, while isMapped() sees the effect of earlier
 * tests too.
 */
#include "platform/sound/audio_module.h"
#include "platform/sound/audio_on_demand.h"
#include "platform/sound/testing/silent_wav.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

// The sound output module, loaded at the first sound and not before.
namespace {
// Whether a file is mapped into this process.
bool isMapped(const QString &path)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    // The kernel lists mapped files by their resolved paths, so a path through a symbolic link
    // would not be found as given.
    const QByteArray canonical = QFile::encodeName(QFileInfo(path).canonicalFilePath());
    return maps.readAll().contains(canonical);
}

const QString kModule = QStringLiteral(MIRAVEL_AUDIO_MODULE);
} // namespace

class AudioModuleTest : public QObject
{
    Q_OBJECT
private slots:
    void theBuildTreesModuleIsBesideTheProgram();
    // Has to stay ahead of the tests that play something: Qt Test runs the slots in declaration
    // order, and a module once loaded stays mapped.
    void nothingIsLoadedBeforeTheFirstSound();
    void theFirstSoundLoadsTheModuleOnce();
    void theFirstToneLoadsItToo();
    void aModuleThatDoesNotLoadLeavesTheProgramSilent();
};

void AudioModuleTest::theBuildTreesModuleIsBesideTheProgram()
{
    QCOMPARE(QFileInfo(AudioModule::defaultPath()).canonicalFilePath(),
             QFileInfo(kModule).canonicalFilePath());
}

void AudioModuleTest::nothingIsLoadedBeforeTheFirstSound()
{
    AudioModule module(kModule);
    SoundPlayerOnDemand sound(module);
    TonesOnDemand tones(module);
    // Goes through madeSoundPlayer(), which does not load.
    sound.stop();
    QVERIFY(!module.isLoaded());
    QVERIFY(!module.madeSoundPlayer());
    QVERIFY(!isMapped(kModule));
}

void AudioModuleTest::theFirstSoundLoadsTheModuleOnce()
{
    AudioModule module(kModule);
    SoundPlayerOnDemand sound(module);
    sound.playData(silentWav());
    QVERIFY(module.isLoaded());
    QVERIFY(isMapped(kModule));
    SoundPlayer *player = module.madeSoundPlayer();
    QVERIFY(player);
    sound.playData(silentWav());
    sound.stop();
    // The same pointer after two sounds and a stop shows that the player was made once and kept.
    QCOMPARE(module.soundPlayer(), player);
}

void AudioModuleTest::theFirstToneLoadsItToo()
{
    AudioModule module(kModule);
    TonesOnDemand tones(module);
    tones.play(Tones::RightAnswer);
    QVERIFY(module.isLoaded());
    Tones *made = module.tones();
    QVERIFY(made);
    tones.play(Tones::WrongAnswer);
    QCOMPARE(module.tones(), made);
    // The sound player is made only when a sound asks for it.
    QVERIFY(!module.madeSoundPlayer());
}

void AudioModuleTest::aModuleThatDoesNotLoadLeavesTheProgramSilent()
{
    // No file is there, so load() fails and the calls below take the null branch.
    AudioModule module(QStringLiteral("/nonexistent/miravel_audio.so"));
    SoundPlayerOnDemand sound(module);
    TonesOnDemand tones(module);
    sound.playData(silentWav());
    tones.play(Tones::RightAnswer);
    sound.stop();
    QVERIFY(!module.isLoaded());
    QVERIFY(!module.soundPlayer());
    QVERIFY(!module.tones());
}

QTEST_MAIN(AudioModuleTest)
#include "audio_module_test.moc"
