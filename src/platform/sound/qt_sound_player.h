#pragma once

#include "platform/sound/sound_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QBuffer>
#include <QObject>

class QAudioSink;
struct PcmSound;

// The real player: decodes the sound to 16-bit PCM and plays it through one
// QAudioSink on the default output device (or the PulseAudio sink PULSE_SINK
// names). It never waits on the sink's signals, so a missing or silent
// device changes nothing for the caller.
class QtSoundPlayer : public QObject, public SoundPlayer
{
    Q_OBJECT

public:
    explicit QtSoundPlayer(QObject *parent = nullptr);
    ~QtSoundPlayer() override;

    void play(const ResourceLibrary &library, const QString &name) override;
    void playData(const QByteArray &soundFile) override;
    void stop() override;

private:
    void start(const QByteArray &soundFile);

    QBuffer m_buffer; // the samples of the sound playing now, our own copy
    QAudioSink *m_sink = nullptr;
    QAudioFormat m_format;
    QAudioDevice m_device;
};
