#include "platform/sound/qt_sound_player.h"

#include "platform/resources/resource_library.h"
#include "platform/sound/audio_output.h"
#include "platform/sound/sound_file.h"

#include <QApplication>
#include <QAudioSink>
#include <QMediaDevices>

QtSoundPlayer::QtSoundPlayer(QObject *parent) : QObject(parent) {}

QtSoundPlayer::~QtSoundPlayer()
{
    // The sink reads from m_buffer, so it goes first.
    stop();
    delete m_sink;
}

void QtSoundPlayer::play(const ResourceLibrary &library, const QString &name)
{
    start(library.data(name));
}

void QtSoundPlayer::playData(const QByteArray &soundFile)
{
    start(soundFile);
}

void QtSoundPlayer::stop()
{
    if (m_sink)
        m_sink->stop();
    m_buffer.close();
}

void QtSoundPlayer::start(const QByteArray &soundFile)
{
    stop();
    const std::optional<PcmSound> sound = decodeSound(soundFile);
    if (!sound) {
        if (qGuiApp) // the alert needs a windowing system
            QApplication::beep();
        return;
    }
    const QAudioDevice device = audioOutputDevice();
    if (device.isNull())
        return;

    QAudioFormat format;
    format.setSampleRate(sound->sampleRate);
    format.setChannelCount(sound->channels);
    format.setSampleFormat(QAudioFormat::Int16);
    // A sink plays one format on one device; keep it while both stay the same.
    if (!m_sink || format != m_format || device != m_device) {
        delete m_sink;
        m_sink = new QAudioSink(device, format, this);
        m_format = format;
        m_device = device;
    }
    m_buffer.setData(sound->samples);
    m_buffer.open(QIODevice::ReadOnly);
    // Every play opens a new stream. Qt's PulseAudio sink asks for each new
    // stream the buffer the last one was granted, and the server grants a
    // little less each time: after a few plays the buffer is shorter than one
    // feed and every stream plays silence. So each play asks for the full length.
    m_sink->setBufferSize(format.bytesForDuration(kAudioBufferUs));
    m_sink->start(&m_buffer);
}
