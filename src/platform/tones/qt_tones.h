#pragma once

#include "platform/sound/pulse_output.h"
#include "platform/tones/tones.h"

#include <QByteArray>
#include <QHash>
#include <QObject>

// The real tones: generated PCM played in a PulseAudio stream of its own for
// every call (PulseOutput), on the default sink or the one PULSE_SINK names.
// Like the sound player it never waits on the server, so a missing or silent
// output changes nothing for the caller.
class QtTones : public QObject, public Tones
{
    Q_OBJECT

public:
    static constexpr int kSampleRate = 44100;

    explicit QtTones(QObject *parent = nullptr);
    ~QtTones() override;

    void play(int kind) override;
    void prepare() override { m_output.prepare(); }

private:
    QHash<int, QByteArray> m_samples; // generated once per kind
    PulseOutput m_output;
};
