#include "platform/tones/qt_tones.h"

#include "platform/sound/audio_output.h"
#include "platform/tones/tone_pcm.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

QtTones::QtTones(QObject *parent) : QObject(parent) {}

QtTones::~QtTones()
{
    // The sink reads from m_buffer, so it goes first.
    stop();
    delete m_sink;
}

void QtTones::stop()
{
    if (m_sink)
        m_sink->stop();
    m_buffer.close();
}

void QtTones::play(int kind)
{
    stop();
    auto samples = m_samples.constFind(kind);
    if (samples == m_samples.constEnd())
        samples = m_samples.insert(kind, tonePcm(kind, kSampleRate).samples);
    if (samples->isEmpty())
        return;

    const QAudioDevice device = audioOutputDevice();
    if (device.isNull())
        return;
    // A fresh sink for every call: a Qt 6.4 PulseAudio sink that has played
    // to its end and is started again falls silent after a few rounds.
    QAudioFormat format;
    format.setSampleRate(kSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    delete m_sink;
    m_sink = new QAudioSink(device, format, this);
    m_buffer.setData(*samples);
    m_buffer.open(QIODevice::ReadOnly);
    m_sink->setBufferSize(format.bytesForDuration(kAudioBufferUs));
    m_sink->start(&m_buffer);
}
