/*
 * Builds resource names from catalogue entries and settings, and turns library names back into the
 * settings they stand for. The reverse lookups compare with the names the forward functions
 * produce, so a changed constant takes effect in both directions.
 */
#include "catalogue/resource_names.h"

namespace ResourceNames {

QString fontLibrary(Syllabary syllabary, KanaFont font)
{
    if (syllabary == Syllabary::Hiragana)
        return text(font == KanaFont::Font1 ? kHiraganaFont1 : kHiraganaFont2);
    return text(font == KanaFont::Font1 ? kKatakanaFont1 : kKatakanaFont2);
}

// Tries the four known names against the whole text, ignoring case. The outputs are written only
// on a match, so the caller's values survive a false result; both pointers must be valid.
bool parseFontLibrary(const QString &name, Syllabary *syllabary, KanaFont *font)
{
    for (Syllabary s : {Syllabary::Hiragana, Syllabary::Katakana}) {
        for (KanaFont f : {KanaFont::Font1, KanaFont::Font2}) {
            if (name.compare(fontLibrary(s, f), Qt::CaseInsensitive) == 0) {
                *syllabary = s;
                *font = f;
                return true;
            }
        }
    }
    return false;
}

QString voiceLibrary(Voice voice)
{
    switch (voice) {
    case Voice::Male:
        return text(kMaleVoice);
    case Voice::Female:
        return text(kFemaleVoice);
    case Voice::Mixed:
        break;
    }
    return text(kMixedVoice);
}

Voice voiceOfLibrary(const QString &name)
{
    for (Voice v : {Voice::Male, Voice::Female}) {
        if (name.compare(voiceLibrary(v), Qt::CaseInsensitive) == 0)
            return v;
    }
    // "voice.dll" is not compared at all; it ends up here like an unknown name.
    return Voice::Mixed;
}

QString stillPicture(std::string_view romaji)
{
    return text(romaji);
}

QString framePicture(std::string_view romaji, int frame)
{
    return text(romaji) + QString::number(frame);
}

QString rowButtonPicture(Syllabary syllabary, GridCell cell)
{
    // Row and column are joined without a separator: {16, 5} gives "K165". The column is a single
    // digit in a valid cell, so the name stays unambiguous.
    return QLatin1String(syllabary == Syllabary::Hiragana ? "G" : "K") + QString::number(cell.row) +
           QString::number(cell.column);
}

QString kanaPicture(Syllabary syllabary, std::string_view romaji)
{
    return QLatin1String(syllabary == Syllabary::Hiragana ? "X" : "Q") + text(romaji);
}

QString yooOnPicture(YooOnPosition position)
{
    return text(KanaCatalogue::yooOnPictureName(position));
}

QString soundName(std::string_view romaji)
{
    return text(romaji).trimmed();
}

QString cellSound(GridCell cell)
{
    // Without this check a gap would yield the sound name "xx".
    return KanaCatalogue::isEmpty(cell) ? QString() : soundName(KanaCatalogue::romaji(cell));
}

} // namespace ResourceNames
