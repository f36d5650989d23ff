#include "testing/pitch_track.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kAnalysisRate = 12000;
constexpr int kTaps = 63;
constexpr double kFrameMs = 30;
constexpr double kStepMs = 10;
constexpr double kLoudness = 0.1; // of the peak: quieter frames are not judged
constexpr double kVoiced = 0.6;   // the correlation that makes a frame voiced
constexpr double kShorter = 0.02; // the bonus a period gets per octave shorter

// The samples low-passed below the new Nyquist frequency and every
// factor-th kept, factor the largest whole number that keeps the rate at
// 12 kHz or above. The pitch and the low formants survive; the high noise
// does not clutter the correlation, which costs a sixteenth of the work.
std::vector<double> analysisSamples(const PcmSound &sound, int *rate)
{
    const auto *in = reinterpret_cast<const qint16 *>(sound.samples.constData());
    const qsizetype count = sound.frames();
    const int factor = std::max(1, sound.sampleRate / kAnalysisRate);
    *rate = sound.sampleRate / factor;
    if (factor == 1)
        return std::vector<double>(in, in + count);

    // Windowed sinc (Blackman), cut off at 0.8 of the new Nyquist frequency.
    const double cutoff = 0.4 / factor;
    std::vector<double> taps(kTaps);
    double sum = 0;
    for (int i = 0; i < kTaps; ++i) {
        const double n = i - (kTaps - 1) / 2.0;
        const double sinc =
            n == 0 ? 2 * cutoff
                   : std::sin(2 * std::numbers::pi * cutoff * n) / (std::numbers::pi * n);
        const double phase = 2 * std::numbers::pi * i / (kTaps - 1);
        taps[size_t(i)] = sinc * (0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2 * phase));
        sum += taps[size_t(i)];
    }
    std::vector<double> out;
    out.reserve(size_t(count / factor + 1));
    for (qsizetype at = 0; at < count; at += factor) {
        double value = 0;
        for (int i = 0; i < kTaps; ++i) {
            const qsizetype from = at + i - (kTaps - 1) / 2;
            if (from >= 0 && from < count)
                value += taps[size_t(i)] * in[from];
        }
        out.push_back(value / sum);
    }
    return out;
}

} // namespace

QList<double> PitchTrack::framePitches(const PcmSound &sound)
{
    QList<double> pitches;
    if (sound.channels != 1 || sound.sampleRate <= 0)
        return pitches;
    int rate = 0;
    const std::vector<double> x = analysisSamples(sound, &rate);
    const qsizetype length = qsizetype(x.size());
    const qsizetype frame = qsizetype(std::lround(kFrameMs * rate / 1000));
    const qsizetype step = qsizetype(std::lround(kStepMs * rate / 1000));
    const qsizetype shortest = qsizetype(std::floor(rate / kHighestHz));
    const qsizetype longest = qsizetype(std::ceil(rate / kLowestHz));

    double peak = 0;
    for (double v : x)
        peak = std::max(peak, std::abs(v));
    if (peak == 0)
        return pitches;
    // energy[i]: the sum of squares of x[0 … i).
    std::vector<double> energy(x.size() + 1, 0.0);
    for (size_t i = 0; i < x.size(); ++i)
        energy[i + 1] = energy[i] + x[i] * x[i];
    const auto windowEnergy = [&](qsizetype from) {
        return energy[size_t(from + frame)] - energy[size_t(from)];
    };

    std::vector<double> r(size_t(longest + 2));
    for (qsizetype start = 0; start + frame + longest + 1 <= length; start += step) {
        const double own = windowEnergy(start);
        if (std::sqrt(own / double(frame)) < kLoudness * peak)
            continue;
        for (qsizetype lag = shortest - 1; lag <= longest + 1; ++lag) {
            double dot = 0;
            for (qsizetype n = 0; n < frame; ++n)
                dot += x[size_t(start + n)] * x[size_t(start + lag + n)];
            const double norm = std::sqrt(own * windowEnergy(start + lag));
            r[size_t(lag)] = norm > 0 ? dot / norm : 0;
        }
        double bestScore = -1;
        double bestLag = 0;
        for (qsizetype lag = shortest; lag <= longest; ++lag) {
            const double here = r[size_t(lag)], before = r[size_t(lag - 1)],
                         after = r[size_t(lag + 1)];
            if (here < kVoiced || here < before || here < after)
                continue;
            // The peak between samples, from the parabola through the three.
            const double curve = before - 2 * here + after;
            const double shift = curve < 0 ? 0.5 * (before - after) / curve : 0;
            const double period = double(lag) + shift;
            const double height = here - 0.25 * (before - after) * shift;
            const double score = height + kShorter * std::log2(double(longest) / period);
            if (score > bestScore) {
                bestScore = score;
                bestLag = period;
            }
        }
        pitches << (bestLag > 0 ? rate / bestLag : 0.0);
    }
    return pitches;
}

double PitchTrack::medianPitch(const QList<double> &pitches)
{
    std::vector<double> voiced;
    for (double hz : pitches)
        if (hz > 0)
            voiced.push_back(hz);
    if (voiced.empty())
        return 0;
    std::sort(voiced.begin(), voiced.end());
    const size_t middle = voiced.size() / 2;
    return voiced.size() % 2 ? voiced[middle] : (voiced[middle - 1] + voiced[middle]) / 2;
}
