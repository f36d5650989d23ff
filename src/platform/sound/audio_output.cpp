/*
 * Matches PULSE_SINK against the ids of the present outputs; unset, empty or unmatched, it gives
 * way to the default output.
 */
#include "platform/sound/audio_output.h"

#include <QMediaDevices>

QAudioDevice audioOutputDevice()
{
    const QByteArray named = qgetenv("PULSE_SINK");
    if (!named.isEmpty()) {
        const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
        for (const QAudioDevice &device : outputs)
            if (device.id() == named)
                return device;
    }
    return QMediaDevices::defaultAudioOutput();
}
