/*
 * Generates a kind's samples once, on its first play, and keeps even an empty result, which stops
 * the output instead of playing.
 */
#include "platform/tones/qt_tones.h"

#include "platform/tones/tone_pcm.h"

QtTones::QtTones(QObject *parent) : QObject(parent) {}

QtTones::~QtTones() = default;

void QtTones::play(int kind)
{
    auto samples = m_samples.constFind(kind);
    if (samples == m_samples.constEnd())
        samples = m_samples.insert(kind, tonePcm(kind, kSampleRate).samples);
    if (samples->isEmpty()) {
        m_output.stop();
        return;
    }
    m_output.play(kSampleRate, 1, *samples);
}
