#pragma once

#include "catalogue/kana_catalogue.h"
#include "catalogue/resource_names.h"

#include <QString>

// The study window's selection and options. Other windows read it through
// the study window (StudyHost); every handler that changes a field also
// updates the controls that show it.
struct StudyState
{
    static constexpr int kNoTableChoice = 100;

    int row = 1;                      // 1 … 16
    int column = 1;                   // 1 … 5
    int tableChoice = kNoTableChoice; // column picked in the kana table, 100 for none
    bool fullAlphabet = false;        // false: row navigation skips the voiced rows
    Syllabary syllabary = Syllabary::Hiragana;
    // The font library as chosen or read from the settings, kept as spelled.
    QString fontLibrary =
        ResourceNames::fontLibrary(Syllabary::Hiragana, ResourceNames::KanaFont::Font1);
    ResourceNames::Voice voice = ResourceNames::Voice::Mixed;
    QString soundName; // the sound of the kana shown, empty for an empty cell or none
    bool audioOn = true;
    bool romajiShown = true;
    // Each stroke on the practice pad is judged, and each drawing of the
    // drawing test graded ("Check My Strokes").
    bool checkStrokes = true;
    bool penDown = false;
    bool weakKana = false; // "Practise Weak Kana": the tests favour the kana known least

    GridCell cell() const { return {row, column}; }
    QString voiceLibrary() const { return ResourceNames::voiceLibrary(voice); }
};
