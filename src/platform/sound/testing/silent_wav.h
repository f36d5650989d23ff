#pragma once

#include <QByteArray>
#include <QtGlobal>

// A short, valid WAV file for tests: 10 ms of silence, 16-bit mono at
// 44100 Hz. Header only, so a test links nothing for it.
inline QByteArray silentWav()
{
    const QByteArray samples(2 * 441, '\0');
    QByteArray out("RIFF");
    auto u32 = [&out](quint32 v) { out.append(reinterpret_cast<const char *>(&v), 4); };
    auto u16 = [&out](quint16 v) { out.append(reinterpret_cast<const char *>(&v), 2); };
    u32(36 + quint32(samples.size()));
    out.append("WAVEfmt ");
    u32(16);    // format chunk size
    u16(1);     // PCM
    u16(1);     // mono
    u32(44100); // frames per second
    u32(88200); // bytes per second
    u16(2);     // bytes per frame
    u16(16);    // bits per sample
    out.append("data");
    u32(quint32(samples.size()));
    return out + samples;
}
