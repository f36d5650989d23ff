#pragma once

#include "catalogue/kana_catalogue.h"

#include <QString>
#include <string_view>

// The names by which resources are found: the font and voice libraries,
// the pictures and frames inside them and the pictures built into the
// program. Names are matched without regard to case everywhere.
namespace ResourceNames {

// Font libraries: Font 1 and Font 2 of each syllabary. Katakana Font 2 is
// stored and written to the settings as "Katalib2", with a capital K.
inline constexpr std::string_view kHiraganaFont1 = "hiralib1";
inline constexpr std::string_view kHiraganaFont2 = "hiralib2";
inline constexpr std::string_view kKatakanaFont1 = "katalib1";
inline constexpr std::string_view kKatakanaFont2 = "Katalib2";

enum class KanaFont
{
    Font1,
    Font2
};
QString fontLibrary(Syllabary syllabary, KanaFont font);
// The syllabary and font a library name stands for; false for any other name.
bool parseFontLibrary(const QString &name, Syllabary *syllabary, KanaFont *font);
// The Font 2 library of a syllabary: the drawing test's answers.
inline QString drawingTestLibrary(Syllabary syllabary)
{
    return fontLibrary(syllabary, KanaFont::Font2);
}

// Voice libraries.
inline constexpr std::string_view kMixedVoice = "voice.dll";
inline constexpr std::string_view kMaleVoice = "male.dll";
inline constexpr std::string_view kFemaleVoice = "female.dll";
enum class Voice
{
    Mixed,
    Male,
    Female
};
QString voiceLibrary(Voice voice);
Voice voiceOfLibrary(const QString &name); // Mixed for any unknown name

// Inside a font library: the still picture is the romaji ("KA"), stroke
// frame f is the romaji and f ("KA2").
QString stillPicture(std::string_view romaji);
QString framePicture(std::string_view romaji, int frame);

// Built-in pictures: the row buttons "G"/"K" + row + column (16 × 16), the
// test and table pictures "X"/"Q" + romaji (24 × 24), and the yoo-on
// pictures "X" + yoo-on name (48 × 24, the catalogue's yoo-on picture names).
QString rowButtonPicture(Syllabary syllabary, GridCell cell);
QString kanaPicture(Syllabary syllabary, std::string_view romaji);
QString yooOnPicture(YooOnPosition position);

// The sound of a syllable or a yoo-on name in a voice library is its romaji.
QString soundName(std::string_view romaji);
// The sound of a grid cell; empty for an empty cell (which has none).
QString cellSound(GridCell cell);

// The built-in sound: the about window's jingle.
inline constexpr std::string_view kJingleSound = "KRUSTY";

// The help file the study window opens, found in the help directory.
inline constexpr std::string_view kHelpFile = "Miravel.HLP";

// Text of a catalogue entry.
inline QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace ResourceNames
