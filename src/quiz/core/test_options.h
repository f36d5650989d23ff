#pragma once

#include "catalogue/kana_catalogue.h"

// What a test run is set to, read from the window's controls at the moment
// its Start is pressed; fixed for the run.
struct TestOptions
{
    Syllabary syllabary = Syllabary::Hiragana;
    bool fullAlphabet = false;
    int questionCount = 0;  // kana in the test
    int timerSpeed = 0;     // seconds on the speed slider; 0 when the timer is off
    bool audioOnly = false; // the sound alone names each kana
    bool weakKana = false;  // "Practise Weak Kana" is ticked in the study window
};
