#pragma once

#include "catalogue/kana_catalogue.h"

#include <QString>

// The study window's selection state. Other windows read and write it
// through the study window; every handler that changes a field also updates
// the controls that show it.
struct StudyState
{
    static constexpr int kNoTableChoice = 100;

    int row = 1;                      // 1 … 16
    int column = 1;                   // 1 … 5
    int tableChoice = kNoTableChoice; // column picked in the kana table, 100 for none
    bool fullAlphabet = false;        // false: row navigation skips the voiced rows
    Syllabary syllabary = Syllabary::Hiragana;
    QString fontLibrary = QStringLiteral("hiralib1");
    QString voiceLibrary = QStringLiteral("voice.dll");
    bool audioOn = true;
    bool romajiShown = true;
    bool penDown = false;

    int cell() const { return KanaCatalogue::cellIndex(row, column); }
};
