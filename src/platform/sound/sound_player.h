#pragma once

#include <QByteArray>
#include <QString>

class ResourceLibrary;

// Plays sounds asynchronously: play() returns at once and a new sound cuts
// off the one still playing. The player keeps its own copy of the samples,
// so the library may be released while the sound plays.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // Plays the sound called name (any case) from library; a missing name plays the default alert.
    virtual void play(const ResourceLibrary &library, const QString &name) = 0;
    // Plays a sound file held in memory (a built-in sound), the same way. The
    // player never reports the end: a caller that waits for it schedules the
    // sound's playing time ahead (builtInSoundDurationMs() for a built-in sound).
    virtual void playData(const QByteArray &soundFile) = 0;
    virtual void stop() = 0;
    // Makes ready what the first sound would otherwise make on its way (the
    // output and its connection to the sound server), so that it comes at
    // once. Called ahead of any timed step.
    virtual void prepare() = 0;
};
