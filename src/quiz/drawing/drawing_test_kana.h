#pragma once

#include "catalogue/kana_catalogue.h"

#include <functional>
#include <vector>

// The drawing test's choice of kana and of the picture shown as each answer.
// No widgets: the window asks, the tests check.
namespace DrawingTestKana {

// The number of test-list entries a test draws from: the full alphabet or
// the base alphabet (list numbers 1 … 46).
int poolSize(bool fullAlphabet);

// Draws count different list numbers (1 … poolSize) in random order; draw(n)
// must give a uniform random integer from 1 to n. A list number already
// chosen is drawn again. At most poolSize are chosen.
std::vector<int> choose(int count, int poolSize, const std::function<int(int)> &draw);

// The frame shown as the answer of a list number: the test's own frame
// list, raised to the syllable's last stroke frame where the list stops
// short of it (katakana WA lists 2, which is only its first stroke), so
// every answer is the complete character.
int answerFrame(int listNumber, Syllabary syllabary);

} // namespace DrawingTestKana
