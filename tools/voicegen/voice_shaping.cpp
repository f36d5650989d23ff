/*
 * Measures the peak first, because both the silence threshold and the gain depend on it, then
 * copies the faded and scaled voice into a zero-filled buffer whose untouched ends form the
 * margins.
 */
#include "voice_shaping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

PcmSound shapeSyllable(const PcmSound &sound)
{
    using namespace VoiceShaping;
    PcmSound result{sound.sampleRate, 1, {}};
    if (sound.channels != 1)
        return result;
    const auto *in = reinterpret_cast<const qint16 *>(sound.samples.constData());
    const qsizetype count = sound.frames();

    int peak = 0;
    for (qsizetype i = 0; i < count; ++i)
        peak = std::max(peak, std::abs(int(in[i])));
    if (peak == 0)
        return result;

    // The voice runs from the first to the last sample above the threshold.
    const double threshold = peak * std::pow(10.0, kThresholdDb / 20);
    qsizetype first = 0;
    // Neither scan needs a bounds check: the threshold is a hundredth of a peak above 0, so the
    // peak sample itself stops both loops.
    while (std::abs(int(in[first])) < threshold)
        ++first;
    qsizetype last = count - 1;
    while (std::abs(int(in[last])) < threshold)
        --last;
    const qsizetype voiced = last + 1 - first;
    const qsizetype margin = qsizetype(std::lround(kMarginMs * sound.sampleRate / 1000));
    // At 22050 Hz this is 110 samples. Half the voice is the limit so that the fades never
    // overlap; a single voiced sample gets a fade of 0, and neither division below is reached.
    const qsizetype fade =
        std::min(qsizetype(std::lround(kFadeMs * sound.sampleRate / 1000)), voiced / 2);

    const double gain = 32767 * std::pow(10.0, kPeakDbfs / 20) / peak;
    result.samples = QByteArray((voiced + 2 * margin) * 2, '\0');
    auto *out = reinterpret_cast<qint16 *>(result.samples.data()) + margin;
    for (qsizetype i = 0; i < voiced; ++i) {
        double envelope = 1;
        if (i < fade)
            envelope = double(i) / fade;
        else if (i >= voiced - fade)
            envelope = double(voiced - 1 - i) / fade;
        const long value = std::lround(in[first + i] * gain * envelope);
        out[i] = qint16(std::clamp(value, -32768L, 32767L));
    }
    return result;
}
