#include "voice_texts.h"

#include "catalogue/kana_catalogue.h"
#include "catalogue/resource_names.h"
#include "platform/resources/resource_library.h"

#include <QHash>

namespace {

// The reading of every sound. Japanese syllables in espeak-ng's notation:
// s\ is the sh of し, t_s\ the ch of ち, d_z\ the j of じ (and of ぢ), C the
// h of ひ, p\ the f of ふ, N\ the syllabic ん; ' marks the stressed vowel.
const QHash<QString, QString> &readings()
{
    static const QHash<QString, QString> table = {
        {"A", "'a"},       {"I", "'i"},        {"U", "'u"},        {"E", "'e"},
        {"O", "'o"},       {"KA", "k'a"},      {"KI", "k'i"},      {"KU", "k'u"},
        {"KE", "k'e"},     {"KO", "k'o"},      {"GA", "g'a"},      {"GI", "g'i"},
        {"GU", "g'u"},     {"GE", "g'e"},      {"GO", "g'o"},      {"SA", "s'a"},
        {"SHI", "s\\'i"},  {"SU", "s'u"},      {"SE", "s'e"},      {"SO", "s'o"},
        {"ZA", "z'a"},     {"ZI", "d_z\\'i"},  {"ZU", "z'u"},      {"ZE", "z'e"},
        {"ZO", "z'o"},     {"TA", "t'a"},      {"CHI", "t_s\\'i"}, {"TSU", "t_s'u"},
        {"TE", "t'e"},     {"TO", "t'o"},      {"DA", "d'a"},      {"DI", "d_z\\'i"},
        {"DU", "z'u"},     {"DE", "d'e"},      {"DO", "d'o"},      {"NA", "n'a"},
        {"NI", "n'i"},     {"NU", "n'u"},      {"NE", "n'e"},      {"NO", "n'o"},
        {"HA", "h'a"},     {"HI", "C'i"},      {"FU", "p\\'u"},    {"HE", "h'e"},
        {"HO", "h'o"},     {"BA", "b'a"},      {"BI", "b'i"},      {"BU", "b'u"},
        {"BE", "b'e"},     {"BO", "b'o"},      {"PA", "p'a"},      {"PI", "p'i"},
        {"PU", "p'u"},     {"PE", "p'e"},      {"PO", "p'o"},      {"MA", "m'a"},
        {"MI", "m'i"},     {"MU", "m'u"},      {"ME", "m'e"},      {"MO", "m'o"},
        {"YA", "j'a"},     {"YU", "j'u"},      {"YO", "j'o"},      {"RA", "r`'a"},
        {"RI", "r`'i"},    {"RU", "r`'u"},     {"RE", "r`'e"},     {"RO", "r`'o"},
        {"WA", "w'a"},     {"WO", "'o"},       {"N", "N\\"},       {"KYA", "k_j'a"},
        {"KYU", "k_j'u"},  {"KYO", "k_j'o"},   {"SHA", "s\\'a"},   {"SHU", "s\\'u"},
        {"SHO", "s\\'o"},  {"CHA", "t_s\\'a"}, {"CHU", "t_s\\'u"}, {"CHO", "t_s\\'o"},
        {"NYA", "n_j'a"},  {"NYU", "n_j'u"},   {"NYO", "n_j'o"},   {"HYA", "C'a"},
        {"HYU", "C'u"},    {"HYO", "C'o"},     {"MYA", "m_j'a"},   {"MYU", "m_j'u"},
        {"MYO", "m_j'o"},  {"RYA", "r`_j'a"},  {"RYU", "r`_j'u"},  {"RYO", "r`_j'o"},
        {"GYA", "g_j'a"},  {"GYU", "g_j'u"},   {"GYO", "g_j'o"},   {"JA", "d_z\\'a"},
        {"JU", "d_z\\'u"}, {"JO", "d_z\\'o"},  {"BYA", "b_j'a"},   {"BYU", "b_j'u"},
        {"BYO", "b_j'o"},  {"PYA", "p_j'a"},   {"PYU", "p_j'u"},   {"PYO", "p_j'o"},
    };
    return table;
}

// espeak-ng reads a stray vowel into りゃ, りゅ and りょ ("r`_j'aa"), so
// these are given as phonemes.
const QHash<QString, QString> &phonemeInput()
{
    static const QHash<QString, QString> table = {
        {"RYA", "[[r`_j'a]]"},
        {"RYU", "[[r`_j'u]]"},
        {"RYO", "[[r`_j'o]]"},
    };
    return table;
}

VoiceText textFor(std::string_view name, std::string_view kana)
{
    const QString key = ResourceNames::soundName(name);
    return VoiceText{key, phonemeInput().value(key, ResourceNames::text(kana)),
                     readings().value(key)};
}

} // namespace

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

const QList<VoiceSpec> &voiceSpecs()
{
    using ResourceNames::Voice;
    const auto packOf = [](Voice voice) {
        return ResourceLibrary::packName(ResourceNames::voiceLibrary(voice));
    };
    static const QList<VoiceSpec> specs = {
        {packOf(Voice::Mixed), "Miravel voice (mixed)", "ja", 130, 75},
        {packOf(Voice::Male), "Miravel voice (male)", "ja+m3", 130, 30},
        {packOf(Voice::Female), "Miravel voice (female)", "ja+f3", 130, 60},
    };
    return specs;
}
