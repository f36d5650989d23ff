#pragma once

#include <QByteArray>
#include <optional>

// A sound as 16-bit signed PCM, frames of interleaved channels in native byte order.
struct PcmSound
{
    int sampleRate = 0;
    int channels = 0;
    QByteArray samples;

    qsizetype frames() const { return channels > 0 ? samples.size() / (2 * channels) : 0; }
    double durationMs() const;
};

// Decodes a sound file held in memory (WAV, FLAC, Ogg: whatever libsndfile
// reads) without touching the disk. nullopt when the bytes do not decode,
// hold no samples, or describe an implausible stream (more than 8 channels,
// a rate outside 1 kHz … 384 kHz, more than 10 minutes).
std::optional<PcmSound> decodeSound(const QByteArray &soundFile);

// The playing time of a sound file held in memory; 0 when it does not decode.
double durationMs(const QByteArray &soundFile);

// Writes a sound as a file in memory; format is a libsndfile format such as
// SF_FORMAT_FLAC | SF_FORMAT_PCM_16. Empty on failure.
QByteArray encodeSound(const PcmSound &sound, int format);
