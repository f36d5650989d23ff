#pragma once

#include "platform/tones/tones.h"

#include <QBuffer>
#include <QHash>
#include <QObject>

class QAudioSink;

// The real tones: generated PCM played through one QAudioSink on the default
// output device. Like the sound player it never waits on the sink's
// signals, so a missing or silent device changes nothing for the caller.
class QtTones : public QObject, public Tones
{
    Q_OBJECT

public:
    static constexpr int kSampleRate = 44100;

    explicit QtTones(QObject *parent = nullptr);
    ~QtTones() override;

    void play(int kind) override;

private:
    void stop();

    QHash<int, QByteArray> m_samples; // generated once per kind
    QBuffer m_buffer;                 // the tones sounding now
    QAudioSink *m_sink = nullptr;
};
