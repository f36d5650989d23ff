#pragma once

#include "platform/sound/pulse_output.h"
#include "platform/sound/sound_player.h"

#include <QObject>

// The real player: decodes the sound to 16-bit PCM and plays it in a
// PulseAudio stream of its own (PulseOutput), on the default sink or the one
// PULSE_SINK names. It never waits on the server, so a missing or silent
// output changes nothing for the caller.
class QtSoundPlayer : public QObject, public SoundPlayer
{
    Q_OBJECT

public:
    explicit QtSoundPlayer(QObject *parent = nullptr);
    ~QtSoundPlayer() override;

    void play(const ResourceLibrary &library, const QString &name) override;
    void playData(const QByteArray &soundFile) override;
    void stop() override;
    void prepare() override { m_output.prepare(); }
    // The streams opened so far: one per sound heard.
    int streamsOpened() const { return m_output.streamsOpened(); }
    // Whether the stream that keeps the sink's latency short is connected.
    bool anchored() const { return m_output.anchored(); }

private:
    void start(const QByteArray &soundFile);

    PulseOutput m_output;
};
