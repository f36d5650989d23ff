#pragma once

#include "platform/sound/sound_player.h"
#include "platform/tones/tones.h"

class AudioModule;

// The player the program is given: it hands each sound to the module's
// player, loading the module at the first sound. Stopping before any sound
// loads nothing.
class SoundPlayerOnDemand : public SoundPlayer
{
public:
    explicit SoundPlayerOnDemand(AudioModule &module) : m_module(module) {}

    void play(const ResourceLibrary &library, const QString &name) override;
    void playData(const QByteArray &soundFile) override;
    void stop() override;
    // Loads the module and readies its player.
    void prepare() override;

private:
    AudioModule &m_module;
};

// The recognition test's tones, from the module's tones, loaded at the first tone.
class TonesOnDemand : public Tones
{
public:
    explicit TonesOnDemand(AudioModule &module) : m_module(module) {}

    void play(int kind) override;
    void prepare() override;

private:
    AudioModule &m_module;
};
