#pragma once

#include "platform/sound/sound_file.h"

#include <QString>
#include <QStringList>
#include <memory>

struct VoiceSpec;

// Speaks a syllable from Open JTalk's labels with an HTS voice, through the
// hts_engine API, the engine inside Open JTalk, linked as a library: its
// state durations are ours to set, which the open_jtalk program does not let
// us do.
//
// Said alone, a syllable's vowel comes out as a running-speech mora: the
// voice holds its loudest state for 5 … 20 ms and spends the rest of the
// vowel (110 … 150 ms in all) fading, so イ and エ were heard for about
// 80 ms. A syllable said for a learner holds its vowel, so the loudest voiced
// state of the last phoneme (the vowel, or ん) is held until that phoneme
// lasts kHeldMs. Open JTalk's -r does not help: it spends a slower rate on the
// silences around the syllable.
//
// One synthesiser is not to be shared between threads; several may run at once.
class HtsSynthesiser
{
public:
    static constexpr double kHeldMs = 250;

    // Loads the voice; errorString() says why when that fails.
    explicit HtsSynthesiser(const QString &voiceFile);
    ~HtsSynthesiser();
    HtsSynthesiser(const HtsSynthesiser &) = delete;
    HtsSynthesiser &operator=(const HtsSynthesiser &) = delete;

    bool isLoaded() const { return m_loaded; }
    QString errorString() const { return m_error; }

    // The syllable of labels (silence, its phonemes, silence) spoken in the
    // pack's pitch and vocal tract, without the silences: 16-bit mono at the
    // voice's own rate. Empty, with the reason in error, on failure.
    PcmSound speak(const QStringList &labels, const VoiceSpec &spec, QString *error);

private:
    struct Engine;

    void holdLastPhoneme(qsizetype phonemes);

    std::unique_ptr<Engine> m_engine;
    bool m_loaded = false;
    QString m_error;
};
