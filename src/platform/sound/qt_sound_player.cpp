#include "platform/sound/qt_sound_player.h"

#include "platform/resources/resource_library.h"
#include "platform/sound/sound_file.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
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
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;

    QAudioFormat format;
    format.setSampleRate(sound->sampleRate);
    format.setChannelCount(sound->channels);
    format.setSampleFormat(QAudioFormat::Int16);
    // A fresh sink for every sound: a Qt 6.4 PulseAudio sink that has played
    // to its end and is started again falls silent after a few rounds.
    delete m_sink;
    m_sink = new QAudioSink(device, format, this);
    m_buffer.setData(sound->samples);
    m_buffer.open(QIODevice::ReadOnly);
    m_sink->start(&m_buffer);
}
