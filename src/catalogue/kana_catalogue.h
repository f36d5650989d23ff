#pragma once

#include <array>
#include <string_view>

// The fixed syllable data of the program: the 16 × 5 grid, the test list
// and the yoo-on list. Every romaji is also the name of the syllable's
// pictures and sounds, so every text here is part of the resource contract.
enum class Syllabary
{
    Hiragana,
    Katakana
};

namespace KanaCatalogue {

inline constexpr int kRows = 16;
inline constexpr int kColumns = 5;
inline constexpr int kCells = 80;
inline constexpr int kSyllables = 71;
inline constexpr int kBaseSyllables = 46;
inline constexpr int kYooOnCount = 33;
inline constexpr std::string_view kEmptyRomaji = "xx";

// Cell numbering: cell i = row × 5 − 5 + column, 1 … 80.
constexpr int cellIndex(int row, int column)
{
    return row * 5 - 5 + column;
}
constexpr int rowOfCell(int cell)
{
    return (cell - 1) / 5 + 1;
}
constexpr int columnOfCell(int cell)
{
    return (cell - 1) % 5 + 1;
}

// Grid lists, 81 lines each: line 0 is the title, line i is cell i.
// A line number outside the list yields an empty text.
enum class GridList
{
    Harray,
    Pronunc,
    Hstroke,
    Kstroke
};
std::string_view gridLine(GridList list, int line);

std::string_view romaji(int cell);             // "xx" for an empty cell
std::string_view pronunciationLabel(int cell); // " " for an empty cell
int lastFrame(int cell, Syllabary syllabary);  // 0 for an empty cell
bool isEmpty(int cell);
std::string_view kana(int cell, Syllabary syllabary); // UTF-8, empty for an empty cell

bool isBaseRow(int row);
bool isVoicedRow(int row);

// Test list: list number k (1 … 71) is line k − 1; base syllables first.
// The drawing test's frame lists share its numbering.
enum class TestList
{
    Romaji,
    DrawHstroke,
    DrawKstroke
};
std::string_view testLine(TestList list, int line);
std::string_view testRomaji(int listNumber);
int drawingFrame(int listNumber, Syllabary syllabary);
int cellOfListNumber(int listNumber); // the grid cell holding the same syllable

// Yoo-on list, positions 1 … 33.
std::string_view yooOnName(int position);
std::string_view yooOnKana(int position);        // UTF-8, two characters
std::string_view yooOnPictureName(int position); // "XKYA" … "XJYA" … "XPYO"

} // namespace KanaCatalogue
