#include "platform/tones/tone_pcm.h"

#include "platform/tones/tones.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kAmplitude = 0.3;        // of full scale: a clear beep, well clear of clipping
constexpr double kRampMs = 3;             // fade in and out at each tone's ends
constexpr double kHighestHarmonic = 8000; // Hz; keeps the square wave below the Nyquist limit
} // namespace

QList<Tone> toneSequence(int kind)
{
    switch (kind) {
    case Tones::RightAnswer:
        return {{1047, 100}, {1109, 100}, {1175, 100}};
    case Tones::WrongAnswer:
        return {{40, 500}};
    default:
        return {};
    }
}

double Tones::durationMs(int kind)
{
    double total = 0;
    for (const Tone &tone : toneSequence(kind))
        total += tone.ms;
    return total;
}

PcmSound tonePcm(int kind, int sampleRate)
{
    PcmSound sound{sampleRate, 1, {}};
    const QList<Tone> tones = toneSequence(kind);
    qsizetype total = 0;
    for (const Tone &tone : tones)
        total += qsizetype(std::lround(tone.ms * sampleRate / 1000));
    sound.samples.resize(total * 2);
    auto *out = reinterpret_cast<qint16 *>(sound.samples.data());

    const double limit = std::min(kHighestHarmonic, sampleRate / 2.0);
    const double ramp = kRampMs * sampleRate / 1000;
    for (const Tone &tone : tones) {
        const qsizetype frames = qsizetype(std::lround(tone.ms * sampleRate / 1000));
        for (qsizetype i = 0; i < frames; ++i) {
            // The odd harmonics of a square wave, 4/π · Σ sin(nωt)/n.
            const double phase = 2 * std::numbers::pi * tone.hz * double(i) / sampleRate;
            double value = 0;
            for (int n = 1; n * tone.hz < limit; n += 2)
                value += std::sin(n * phase) / n;
            value *= 4 / std::numbers::pi;
            const double edge = std::min(double(i), double(frames - 1 - i));
            const double gain =
                edge < ramp ? 0.5 - 0.5 * std::cos(std::numbers::pi * edge / ramp) : 1.0;
            *out++ = qint16(std::lround(32767 * kAmplitude * gain * std::clamp(value, -1.2, 1.2)));
        }
    }
    return sound;
}
