#pragma once

#include <array>
#include <string_view>

// The fixed syllable data of the program: the 16 × 5 grid, the test list
// and the yoo-on list. Every romaji is also the name of the syllable's
// pictures and sounds, so every text here is part of the resource contract
// (catalogue/resource_names.h spells the names).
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

// The rows of the voiced syllables (GA, ZA, DA, BA, PA); the base alphabet
// leaves them out.
inline constexpr std::array<int, 5> kVoicedRows{3, 5, 7, 10, 11};

constexpr bool isVoicedRow(int row)
{
    for (int v : kVoicedRows)
        if (v == row)
            return true;
    return false;
}

constexpr bool isBaseRow(int row)
{
    return row >= 1 && row <= kRows && !isVoicedRow(row);
}

} // namespace KanaCatalogue

// A cell of the grid: row 1 … 16, column 1 … 5. Its index,
// row × 5 − 5 + column (1 … 80), is its line in the grid lists.
struct GridCell
{
    int row = 1;
    int column = 1;

    constexpr int index() const { return row * 5 - 5 + column; }
    static constexpr GridCell fromIndex(int index)
    {
        return {(index - 1) / 5 + 1, (index - 1) % 5 + 1};
    }
    constexpr bool isValid() const
    {
        return row >= 1 && row <= KanaCatalogue::kRows && column >= 1 &&
               column <= KanaCatalogue::kColumns;
    }
    bool operator==(const GridCell &) const = default;
};

// A number in the test list, 1 … 71: the 46 syllables of the base rows in
// grid order, then the 25 voiced ones. The drawing test's frame lists share it.
struct ListNumber
{
    int value = 0;

    constexpr bool isValid() const { return value >= 1 && value <= KanaCatalogue::kSyllables; }
    constexpr bool isBase() const { return isValid() && value <= KanaCatalogue::kBaseSyllables; }
    auto operator<=>(const ListNumber &) const = default;
};

// A place in the yoo-on list, 1 … 33 (KYA … PYO).
struct YooOnPosition
{
    int value = 0;

    constexpr bool isValid() const { return value >= 1 && value <= KanaCatalogue::kYooOnCount; }
    auto operator<=>(const YooOnPosition &) const = default;
};

namespace KanaCatalogue {

// Grid lists, 81 lines each: line 0 is the title, line i is the cell of index i.
// A line number outside the list yields an empty text.
enum class GridList
{
    Harray,
    Pronunc,
    Hstroke,
    Kstroke
};
std::string_view gridLine(GridList list, int line);

std::string_view romaji(GridCell cell);             // "xx" for an empty cell
std::string_view pronunciationLabel(GridCell cell); // " " for an empty cell
int lastFrame(GridCell cell, Syllabary syllabary);  // 0 for an empty cell
bool isEmpty(GridCell cell);
std::string_view kana(GridCell cell, Syllabary syllabary); // UTF-8, empty for an empty cell

// Test list: list number k is line k − 1.
enum class TestList
{
    Romaji,
    DrawHstroke,
    DrawKstroke
};
std::string_view testLine(TestList list, int line);
std::string_view testRomaji(ListNumber number);
int drawingFrame(ListNumber number, Syllabary syllabary);
GridCell cellOf(ListNumber number); // the grid cell holding the same syllable

// Yoo-on list.
std::string_view yooOnName(YooOnPosition position);
std::string_view yooOnKana(YooOnPosition position);        // UTF-8, two characters
std::string_view yooOnPictureName(YooOnPosition position); // "XKYA" … "XJYA" … "XPYO"

// Index forms, for code that counts cells 1 … 80, list numbers and yoo-on
// positions in plain ints; each is the typed function above.
constexpr int cellIndex(int row, int column)
{
    return GridCell{row, column}.index();
}
constexpr int rowOfCell(int cell)
{
    return GridCell::fromIndex(cell).row;
}
constexpr int columnOfCell(int cell)
{
    return GridCell::fromIndex(cell).column;
}
inline std::string_view romaji(int cell)
{
    return romaji(GridCell::fromIndex(cell));
}
inline std::string_view pronunciationLabel(int cell)
{
    return pronunciationLabel(GridCell::fromIndex(cell));
}
inline int lastFrame(int cell, Syllabary syllabary)
{
    return lastFrame(GridCell::fromIndex(cell), syllabary);
}
inline bool isEmpty(int cell)
{
    return isEmpty(GridCell::fromIndex(cell));
}
inline std::string_view kana(int cell, Syllabary syllabary)
{
    return kana(GridCell::fromIndex(cell), syllabary);
}
inline std::string_view testRomaji(int listNumber)
{
    return testRomaji(ListNumber{listNumber});
}
inline int drawingFrame(int listNumber, Syllabary syllabary)
{
    return drawingFrame(ListNumber{listNumber}, syllabary);
}
inline int cellOfListNumber(int listNumber) // 0 outside the list
{
    const ListNumber number{listNumber};
    return number.isValid() ? cellOf(number).index() : 0;
}
inline std::string_view yooOnName(int position)
{
    return yooOnName(YooOnPosition{position});
}
inline std::string_view yooOnKana(int position)
{
    return yooOnKana(YooOnPosition{position});
}
inline std::string_view yooOnPictureName(int position)
{
    return yooOnPictureName(YooOnPosition{position});
}

} // namespace KanaCatalogue
