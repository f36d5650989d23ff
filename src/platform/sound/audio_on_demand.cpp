#include "platform/sound/audio_on_demand.h"

#include "platform/resources/resource_library.h"
#include "platform/sound/audio_module.h"

void SoundPlayerOnDemand::play(const ResourceLibrary &library, const QString &name)
{
    // The bytes are read here, from the program's own library; a name the
    // library lacks gives no bytes, which the player answers with the alert.
    if (SoundPlayer *player = m_module.soundPlayer())
        player->playData(library.data(name));
}

void SoundPlayerOnDemand::playData(const QByteArray &soundFile)
{
    if (SoundPlayer *player = m_module.soundPlayer())
        player->playData(soundFile);
}

void SoundPlayerOnDemand::stop()
{
    if (SoundPlayer *player = m_module.madeSoundPlayer())
        player->stop();
}

void SoundPlayerOnDemand::prepare()
{
    if (SoundPlayer *player = m_module.soundPlayer())
        player->prepare();
}

void TonesOnDemand::prepare()
{
    if (Tones *tones = m_module.tones())
        tones->prepare();
}

void TonesOnDemand::play(int kind)
{
    if (Tones *tones = m_module.tones())
        tones->play(kind);
}
