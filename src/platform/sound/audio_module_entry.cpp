// The entry points of the audio module (see audio_module.h): the real
// player and tones, on the PulseAudio client library.
#include "platform/sound/audio_module.h"
#include "platform/sound/qt_sound_player.h"
#include "platform/tones/qt_tones.h"

extern "C" Q_DECL_EXPORT SoundPlayer *miravel_create_sound_player()
{
    return new QtSoundPlayer;
}

extern "C" Q_DECL_EXPORT Tones *miravel_create_tones()
{
    return new QtTones;
}
