#include "hts_synthesiser.h"

#include "open_jtalk.h"
#include "voice_texts.h"

#include <HTS_engine.h>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The voice's streams, in its file's order: mel-cepstrum (the spectrum, its
// first coefficient the log level), log F0, low-pass filter.
constexpr size_t kSpectrum = 0;
constexpr size_t kLogF0 = 1;

// The weight of the spectrum's global variance (see speak()).
constexpr double kSpectrumGv = 0.7;

// The peak the samples are scaled to before they are rounded: the engine's
// own output goes past full scale on some syllables. voice_shaping sets the
// final level.
constexpr double kPeak = 30000;

} // namespace

struct HtsSynthesiser::Engine
{
    HTS_Engine hts;
};

HtsSynthesiser::HtsSynthesiser(const QString &voiceFile) : m_engine(std::make_unique<Engine>())
{
    HTS_Engine_initialize(&m_engine->hts);
    QByteArray path = QFile::encodeName(voiceFile);
    char *voices[] = {path.data()};
    m_loaded = HTS_Engine_load(&m_engine->hts, voices, 1) == TRUE;
    if (!m_loaded)
        m_error = QStringLiteral("cannot load the HTS voice %1").arg(voiceFile);
}

HtsSynthesiser::~HtsSynthesiser()
{
    HTS_Engine_clear(&m_engine->hts);
}

void HtsSynthesiser::holdLastPhoneme(qsizetype phonemes)
{
    HTS_Engine *hts = &m_engine->hts;
    const size_t states = HTS_Engine_get_nstate(hts);
    const double frameMs = 1000.0 * double(HTS_Engine_get_fperiod(hts)) /
                           double(HTS_Engine_get_sampling_frequency(hts));
    const double voicing = HTS_Engine_get_msd_threshold(hts, kLogF0);
    const auto voiced = [&](size_t state) { return hts->sss.sstream[kLogF0].msd[state] > voicing; };
    const auto level = [&](size_t state) {
        return HTS_Engine_get_state_mean(hts, kSpectrum, state, 0);
    };
    // The last phoneme before the closing silence; of its states, the
    // loudest voiced one (a held breath would be a whisper).
    const size_t first = size_t(phonemes - 2) * states;
    size_t held = first;
    size_t frames = 0;
    for (size_t state = first; state < first + states; ++state) {
        frames += HTS_Engine_get_state_duration(hts, state);
        if (std::pair(voiced(state), level(state)) > std::pair(voiced(held), level(held)))
            held = state;
    }
    const size_t wanted = size_t(std::ceil(kHeldMs / frameMs));
    if (frames >= wanted)
        return;
    hts->sss.duration[held] += wanted - frames;
    hts->sss.total_frame += wanted - frames;
}

PcmSound HtsSynthesiser::speak(const QStringList &labels, const VoiceSpec &spec, QString *error)
{
    PcmSound sound;
    if (!m_loaded) {
        *error = m_error;
        return sound;
    }
    if (labels.size() < 3 || phonemeOf(labels.first()) != QStringLiteral("sil") ||
        phonemeOf(labels.last()) != QStringLiteral("sil")) {
        *error = QStringLiteral("not a syllable between silences: %1").arg(labels.join(u' '));
        return sound;
    }
    HTS_Engine *hts = &m_engine->hts;
    HTS_Engine_add_half_tone(hts, spec.halfTones); // sets, does not add
    HTS_Engine_set_alpha(hts, spec.allPass);
    // Global variance widens each parameter over an utterance to its spread
    // in the speaker's sentences; over one syllable it overshoots. On the
    // pitch it pushed the vowels' voicing below the threshold, so that most
    // of ア came out whispered and the pitch jumped: it is off. On the
    // spectrum it keeps the formants sharp, but at full weight it made the
    // n of ヌ a burst 17 dB over its held u; at kSpectrumGv the formants keep
    // 96 % of their prominence over the envelope (36.3 dB, against 37.7) and
    // that u comes up to 13 dB under the n.
    HTS_Engine_set_gv_weight(hts, kLogF0, 0.0);
    HTS_Engine_set_gv_weight(hts, kSpectrum, kSpectrumGv);

    std::vector<QByteArray> lines;
    for (const QString &label : labels)
        lines.push_back(label.toUtf8());
    std::vector<char *> pointers;
    for (QByteArray &line : lines)
        pointers.push_back(line.data());
    const bool made = HTS_Engine_generate_state_sequence_from_strings(hts, pointers.data(),
                                                                      pointers.size()) == TRUE;
    if (made)
        holdLastPhoneme(labels.size());
    if (!made || HTS_Engine_generate_parameter_sequence(hts) != TRUE ||
        HTS_Engine_generate_sample_sequence(hts) != TRUE) {
        *error = QStringLiteral("the HTS engine cannot speak %1").arg(labels.join(u' '));
        HTS_Engine_refresh(hts);
        return sound;
    }

    // The syllable runs from the end of the opening silence's states to the
    // start of the closing silence's.
    const size_t states = HTS_Engine_get_nstate(hts);
    const size_t total = HTS_Engine_get_total_state(hts);
    size_t before = 0, after = 0;
    for (size_t state = 0; state < states; ++state) {
        before += HTS_Engine_get_state_duration(hts, state);
        after += HTS_Engine_get_state_duration(hts, total - 1 - state);
    }
    const size_t period = HTS_Engine_get_fperiod(hts);
    const size_t from = before * period;
    const size_t to =
        std::min(HTS_Engine_get_nsamples(hts), (HTS_Engine_get_total_frame(hts) - after) * period);
    double peak = 0;
    for (size_t i = from; i < to; ++i)
        peak = std::max(peak, std::abs(HTS_Engine_get_generated_speech(hts, i)));
    sound.sampleRate = int(HTS_Engine_get_sampling_frequency(hts));
    sound.channels = 1;
    if (peak > 0 && to > from) {
        sound.samples.resize(qsizetype(to - from) * 2);
        auto *out = reinterpret_cast<qint16 *>(sound.samples.data());
        for (size_t i = from; i < to; ++i)
            out[i - from] =
                qint16(std::lround(HTS_Engine_get_generated_speech(hts, i) * kPeak / peak));
    }
    HTS_Engine_refresh(hts);
    if (sound.samples.isEmpty())
        *error = QStringLiteral("the HTS engine spoke silence for %1").arg(labels.join(u' '));
    return sound;
}
