#pragma once

#include <QString>
#include <memory>

class QLibrary;
class SoundPlayer;
class Tones;

// The program's sound output lives in a module of its own (miravel_audio),
// loaded when the first sound or tone plays: the sound server's client
// libraries then cost the start nothing. The module makes
// the real player and tones (QtSoundPlayer, QtTones).
//
// The module's entry points, C functions so they are found by name:
namespace AudioModuleEntry {
inline constexpr char kCreateSoundPlayer[] = "miravel_create_sound_player";
inline constexpr char kCreateTones[] = "miravel_create_tones";
using CreateSoundPlayer = SoundPlayer *(*)();
using CreateTones = Tones *(*)();
} // namespace AudioModuleEntry

// The module, loaded at the first request for its player or its tones and
// kept loaded until the program ends. A module that does not load leaves
// the program silent: the failure is reported once on the standard error,
// and the program goes on.
class AudioModule
{
public:
    explicit AudioModule(const QString &path);
    ~AudioModule(); // the player and the tones go; the module stays loaded
    AudioModule(const AudioModule &) = delete;
    AudioModule &operator=(const AudioModule &) = delete;

    // Each made at its first request; nullptr when the module does not load.
    SoundPlayer *soundPlayer();
    Tones *tones();
    bool isLoaded() const { return m_loaded; }
    // The player, if it has been made; it is never made for this.
    SoundPlayer *madeSoundPlayer() const { return m_player.get(); }

    // Where the installation keeps the module: beside the executable in the
    // build tree, else in <bin>/<libdir>/miravel of the installed tree.
    static QString defaultPath();

private:
    bool load();

    QString m_path;
    std::unique_ptr<QLibrary> m_library;
    bool m_loaded = false;
    bool m_failed = false;
    std::unique_ptr<SoundPlayer> m_player;
    std::unique_ptr<Tones> m_tones;
};
