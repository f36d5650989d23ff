#include "krusty_jingle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace KrustyJingle;

constexpr double kC5 = 523.25, kD5 = 587.33, kE5 = 659.26, kF5 = 698.46, kG5 = 783.99, kA5 = 880.00,
                 kC6 = 1046.50;
constexpr int kEighth = 2100; // samples: 0.19 s

struct Note
{
    double hz;
    int start;  // in eighths
    int length; // in eighths; 0 = to the end
};

constexpr Note kTune[] = {
    {kC5, 0, 1},
    {kE5, 1, 1},
    {kG5, 2, 1},
    {kC6, 3, 2},
    {kA5, 5, 1},
    {kG5, 6, 1},
    {kE5, 7, 1},
    {kF5, 8, 1},
    {kD5, 9, 1},
    {kG5, 10, 1},
    // The final chord rings to the last sample.
    {kC5, 11, 0},
    {kE5, 11, 0},
    {kG5, 11, 0},
    {kC6, 11, 0},
};

constexpr double kAttack = 0.005 * kSampleRate;
constexpr double kRelease = 0.015 * kSampleRate;     // of a tune note, before the next
constexpr double kFinalRelease = 0.25 * kSampleRate; // of the chord, to silence
constexpr double kDecay = 0.25 * kSampleRate;        // time constant of a tune note
constexpr double kFinalDecay = 0.7 * kSampleRate;

// A bright, soft-edged tone: the fundamental with two weaker harmonics.
double voice(double hz, int t)
{
    const double phase = 2 * M_PI * hz * t / kSampleRate;
    return std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase);
}

// Rises from 0, decays, and falls back to exactly 0 at length; so no note
// starts or stops with a jump, and nothing clicks.
double envelope(int t, int length, bool final)
{
    const double release = final ? kFinalRelease : kRelease;
    const double attack = std::min(1.0, t / kAttack);
    const double decay = std::exp(-t / (final ? kFinalDecay : kDecay));
    const double tail = std::clamp((length - 1 - t) / release, 0.0, 1.0);
    return attack * decay * tail;
}

} // namespace

PcmSound krustyJingle()
{
    std::vector<double> mix(kSamples, 0.0);
    for (const Note &note : kTune) {
        const int start = note.start * kEighth;
        const bool final = note.length == 0;
        const int length = final ? kSamples - start : note.length * kEighth;
        const double level = final ? 0.4 : 1.0; // four voices share the chord
        for (int t = 0; t < length; ++t)
            mix[size_t(start + t)] += level * envelope(t, length, final) * voice(note.hz, t);
    }
    double peak = 0;
    for (double v : mix)
        peak = std::max(peak, std::abs(v));

    PcmSound sound{kSampleRate, 1, QByteArray(kSamples * 2, '\0')};
    auto *samples = reinterpret_cast<qint16 *>(sound.samples.data());
    for (int i = 0; i < kSamples; ++i) {
        const long level8 = std::lround(mix[size_t(i)] / peak * 0.9 * 127);
        samples[i] = qint16(std::clamp(level8, -128L, 127L) * 256);
    }
    return sound;
}
