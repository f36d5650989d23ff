#include "voice_texts.h"

#include "catalogue/kana_catalogue.h"
#include "catalogue/resource_names.h"
#include "platform/resources/resource_library.h"

namespace {

// Open JTalk reads its text as Japanese, so a lone は is the particle "wa"
// and a lone へ the particle "e"; in katakana every syllable is read as
// itself (ハ: h a, ヘ: h e).
VoiceText textFor(std::string_view name, std::string_view hiragana)
{
    return VoiceText{ResourceNames::soundName(name), katakanaOf(ResourceNames::text(hiragana))};
}

} // namespace

QString katakanaOf(const QString &hiragana)
{
    // ぁ … ゖ lie 0x60 below ァ … ヶ.
    QString katakana = hiragana;
    for (QChar &c : katakana)
        if (c >= QChar(0x3041) && c <= QChar(0x3096))
            c = QChar(c.unicode() + 0x60);
    return katakana;
}

const QList<VoiceText> &voiceTexts()
{
    static const QList<VoiceText> texts = [] {
        QList<VoiceText> list;
        for (int cell = 1; cell <= KanaCatalogue::kCells; ++cell)
            if (!KanaCatalogue::isEmpty(cell))
                list << textFor(KanaCatalogue::romaji(cell),
                                KanaCatalogue::kana(cell, Syllabary::Hiragana));
        for (int position = 1; position <= KanaCatalogue::kYooOnCount; ++position)
            list << textFor(KanaCatalogue::yooOnName(position), KanaCatalogue::yooOnKana(position));
        return list;
    }();
    return texts;
}

// The male voice is the voice as trained: its syllables have a median pitch
// of 138.6 Hz (the pitch of the voiced frames of all 104, testing/pitch_track).
// The female voice is another speaker, not the male one sped up: higher
// and with a shorter vocal tract, at the same pace.
//  - Pitch: women speak about 1.7 times as high as men; +9 half-tones is
//    ×1.68, measured 233 Hz (+8: 220 Hz, +10: 247 Hz).
//  - Vocal tract: women's formants lie some 15 … 20 % above men's. The
//    voice's spectrum is warped with the all-pass constant 0.55; lowering it
//    moves every formant up by the same ratio, in theory ×1.15 at 0.50 and
//    ×1.21 at 0.48. Measured on the held vowels of い, え and お, whose
//    envelopes shift cleanly: ×1.16, ×1.18, ×1.14 at 0.48, the middle of
//    that range (0.50: ×1.09 … 1.11, below it; 0.47: ×1.18 … 1.22, its top).
// The mixed voice lies halfway on both scales: +4.5 half-tones and 0.515,
// measured 180 Hz, the geometric mean of the other two.
const QList<VoiceSpec> &voiceSpecs()
{
    using ResourceNames::Voice;
    const auto packOf = [](Voice voice) {
        return ResourceLibrary::packName(ResourceNames::voiceLibrary(voice));
    };
    static const QList<VoiceSpec> specs = {
        {packOf(Voice::Mixed), "Miravel voice (mixed)", 4.5, 0.515},
        {packOf(Voice::Male), "Miravel voice (male)", 0, 0.55},
        {packOf(Voice::Female), "Miravel voice (female)", 9, 0.48},
    };
    return specs;
}
