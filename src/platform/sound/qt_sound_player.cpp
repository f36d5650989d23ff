/*
 * Plays a sound file, found in a library by name or handed in as bytes: both ways lead to start(),
 * which decodes it and gives the PCM to the output.
 */
#include "platform/sound/qt_sound_player.h"

#include "platform/resources/resource_library.h"
#include "platform/sound/sound_file.h"

#include <QApplication>

QtSoundPlayer::QtSoundPlayer(QObject *parent) : QObject(parent) {}

QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::play(const ResourceLibrary &library, const QString &name)
{
    start(library.data(name));
}

void QtSoundPlayer::playData(const QByteArray &soundFile)
{
    start(soundFile);
}

void QtSoundPlayer::stop()
{
    m_output.stop();
}

void QtSoundPlayer::start(const QByteArray &soundFile)
{
    const std::optional<PcmSound> sound = decodeSound(soundFile);
    if (!sound) {
        // A file that can't be decoded still ends the sound before it.
        m_output.stop();
        if (qGuiApp) // the alert needs a windowing system
            QApplication::beep();
        return;
    }
    m_output.play(sound->sampleRate, sound->channels, sound->samples);
}
