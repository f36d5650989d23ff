/*
 * Keeps the syllable data in constant tables and answers lookups on them. A position is checked
 * first and then turned into an index into the grid, the test list or the yoo-on list; one outside
 * gets a neutral value such as "xx", 0 or an empty text. The test list holds no syllables of its
 * own: it stores grid indexes, so its romaji and frame numbers come from the grid, with one
 * override in testLine. The returned views point into string literals, so they stay valid for the
 * whole run of the program.
 */
#include "catalogue/kana_catalogue.h"

#include <array>

namespace KanaCatalogue {
namespace {

struct Cell
{
    std::string_view romaji;
    std::string_view label;
    std::string_view hiragana;
    std::string_view katakana;
    std::string_view hstroke;
    std::string_view kstroke;
};

// Fills a place without a syllable so that the cells after it keep their index. Its "0" texts make
// lastFrame return 0, and its romaji must equal kEmptyRomaji, which isEmpty and the test list
// compare against.
constexpr Cell kEmpty{"xx", " ", "", "", "0", "0"};

// Line 0 holds the titles; lines 1 … 80 the cells row by row.
constexpr std::array<Cell, 81> kGrid{{
    {"Kana Letters", "Pronunciation", "", "", "Hiragana Strokes", "Katakana Strokes"},
    {"A", "  A", "あ", "ア", "4", "3"},
    {"I", "  I ", "い", "イ", "3", "3"},
    {"U", "  U", "う", "ウ", "3", "4"},
    {"E", "  E", "え", "エ", "3", "4"},
    {"O", "  O ", "お", "オ", "4", "4"},
    {"KA", " KA", "か", "カ", "4", "3"},
    {"KI", " KI", "き", "キ", "5", "4"},
    {"KU", " KU", "く", "ク", "2", "3"},
    {"KE", " KE", "け", "ケ", "4", "4"},
    {"KO", " KO", "こ", "コ", "3", "3"},
    {"GA", " GA", "が", "ガ", "5", "4"},
    {"GI", " GI", "ぎ", "ギ", "6", "5"},
    {"GU", " GU", "ぐ", "グ", "3", "4"},
    {"GE", " GE", "げ", "ゲ", "5", "5"},
    {"GO", " GO", "ご", "ゴ", "4", "4"},
    {"SA", " SA", "さ", "サ", "4", "4"},
    {"SHI", "SHI", "し", "シ", "2", "4"},
    {"SU", " SU", "す", "ス", "3", "3"},
    {"SE", " SE", "せ", "セ", "4", "3"},
    {"SO", " SO", "そ", "ソ", "2", "3"},
    {"ZA", " ZA", "ざ", "ザ", "5", "5"},
    {"ZI", " ZI", "じ", "ジ", "3", "5"},
    {"ZU", " ZU", "ず", "ズ", "4", "4"},
    {"ZE", " ZE", "ぜ", "ゼ", "5", "4"},
    {"ZO", " ZO", "ぞ", "ゾ", "3", "4"},
    {"TA", " TA", "た", "タ", "5", "4"},
    {"CHI", "CHI", "ち", "チ", "3", "4"},
    {"TSU", "TSU", "つ", "ツ", "2", "4"},
    {"TE", " TE", "て", "テ", "2", "4"},
    {"TO", " TO", "と", "ト", "3", "3"},
    {"DA", " DA", "だ", "ダ", "6", "5"},
    {"DI", " DI", "ぢ", "ヂ", "4", "5"},
    {"DU", " DU", "づ", "ヅ", "3", "5"},
    {"DE", " DE", "で", "デ", "3", "5"},
    {"DO", " DO", "ど", "ド", "4", "4"},
    {"NA", " NA", "な", "ナ", "5", "3"},
    {"NI", " NI", "に", "ニ", "4", "3"},
    {"NU", " NU", "ぬ", "ヌ", "3", "3"},
    {"NE", " NE", "ね", "ネ", "3", "5"},
    {"NO", " NO", "の", "ノ", "2", "2"},
    {"HA", " HA", "は", "ハ", "4", "3"},
    {"HI", " HI", "ひ", "ヒ", "2", "3"},
    {"FU", " FU", "ふ", "フ", "5", "2"},
    {"HE", " HE", "へ", "ヘ", "2", "2"},
    {"HO", " HO", "ほ", "ホ", "5", "5"},
    {"BA", " BA", "ば", "バ", "5", "4"},
    {"BI", " BI", "び", "ビ", "3", "4"},
    {"BU", " BU", "ぶ", "ブ", "6", "3"},
    {"BE", " BE", "べ", "ベ", "3", "3"},
    {"BO", " BO", "ぼ", "ボ", "6", "6"},
    {"PA", " PA", "ぱ", "パ", "5", "4"},
    {"PI", " PI", "ぴ", "ピ", "3", "4"},
    {"PU", " PU", "ぷ", "プ", "6", "3"},
    {"PE", " PE", "ぺ", "ペ", "3", "3"},
    {"PO", " PO", "ぽ", "ポ", "6", "6"},
    {"MA", " MA", "ま", "マ", "4", "3"},
    {"MI", " MI", "み", "ミ", "3", "4"},
    {"MU", " MU", "む", "ム", "4", "3"},
    {"ME", " ME", "め", "メ", "3", "3"},
    {"MO", " MO", "も", "モ", "4", "4"},
    {"YA", " YA", "や", "ヤ", "4", "3"},
    kEmpty,
    {"YU", " YU", "ゆ", "ユ", "3", "3"},
    kEmpty,
    {"YO", " YO", "よ", "ヨ", "3", "4"},
    {"RA", " RA", "ら", "ラ", "3", "3"},
    {"RI", " RI", "り", "リ", "3", "3"},
    {"RU", " RU", "る", "ル", "2", "3"},
    {"RE", " RE", "れ", "レ", "3", "2"},
    {"RO", " RO", "ろ", "ロ", "2", "4"},
    {"WA", " WA", "わ", "ワ", "3", "3"},
    kEmpty,
    kEmpty,
    kEmpty,
    {"WO", " WO", "を", "ヲ", "4", "4"},
    {"N", "  N", "ん", "ン", "2", "3"},
    kEmpty,
    kEmpty,
    kEmpty,
    kEmpty,
}};

// List number k → grid cell index; base rows in grid order, then the voiced rows.
constexpr std::array<int, kSyllables> kTestCells = [] {
    // Starts as all zeros. If the grid had fewer than kSyllables filled cells, the tail would stay
    // 0 and point at the title line; with more, the write past the end would stop compilation,
    // since this runs as a constant expression. So kSyllables has to change together with kGrid.
    std::array<int, kSyllables> cells{};
    int k = 0;
    // The first pass takes the base rows, the second the voiced ones. Cell 11 (GA) lies in row (11
    // − 1) / 5 + 1 = 3, a voiced row, so it is passed over at first and becomes list number 47.
    for (bool voiced : {false, true}) {
        for (int cell = 1; cell <= kCells; ++cell) {
            if (isVoicedRow(GridCell::fromIndex(cell).row) == voiced &&
                kGrid[cell].romaji != kEmptyRomaji)
                cells[k++] = cell;
        }
    }
    return cells;
}();

// WA is grid cell 71 but list number 44: the 25 voiced cells and the empty cells 62 and 64 before
// it are not counted.
constexpr int kTestListWa = 44; // katakana ワ is drawn from its first frame in the drawing test

struct YooOn
{
    std::string_view name;
    std::string_view kana;
    std::string_view picture;
};

// The picture is stored rather than built from the name, since JA, JU and JO have the pictures
// XJYA, XJYU and XJYO.
constexpr std::array<YooOn, kYooOnCount> kYooOn{{
    {"KYA", "きゃ", "XKYA"}, {"KYU", "きゅ", "XKYU"}, {"KYO", "きょ", "XKYO"},
    {"SHA", "しゃ", "XSHA"}, {"SHU", "しゅ", "XSHU"}, {"SHO", "しょ", "XSHO"},
    {"CHA", "ちゃ", "XCHA"}, {"CHU", "ちゅ", "XCHU"}, {"CHO", "ちょ", "XCHO"},
    {"NYA", "にゃ", "XNYA"}, {"NYU", "にゅ", "XNYU"}, {"NYO", "にょ", "XNYO"},
    {"HYA", "ひゃ", "XHYA"}, {"HYU", "ひゅ", "XHYU"}, {"HYO", "ひょ", "XHYO"},
    {"MYA", "みゃ", "XMYA"}, {"MYU", "みゅ", "XMYU"}, {"MYO", "みょ", "XMYO"},
    {"RYA", "りゃ", "XRYA"}, {"RYU", "りゅ", "XRYU"}, {"RYO", "りょ", "XRYO"},
    {"GYA", "ぎゃ", "XGYA"}, {"GYU", "ぎゅ", "XGYU"}, {"GYO", "ぎょ", "XGYO"},
    {"JA", "じゃ", "XJYA"},  {"JU", "じゅ", "XJYU"},  {"JO", "じょ", "XJYO"},
    {"BYA", "びゃ", "XBYA"}, {"BYU", "びゅ", "XBYU"}, {"BYO", "びょ", "XBYO"},
    {"PYA", "ぴゃ", "XPYA"}, {"PYU", "ぴゅ", "XPYU"}, {"PYO", "ぴょ", "XPYO"},
}};

// The grid line of a cell, or nullptr outside the grid.
const Cell *cellData(GridCell cell)
{
    return cell.isValid() ? &kGrid[cell.index()] : nullptr;
}

const YooOn *yooOnData(YooOnPosition position)
{
    // Positions count from 1 and the array from 0, so position 25 (JA) is element 24.
    return position.isValid() ? &kYooOn[position.value - 1] : nullptr;
}

// Reads decimal digits without checking them, so it must not be given a title or a label. An empty
// text gives 0, which is how drawingFrame answers for a number outside the list.
int toInt(std::string_view text)
{
    int value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    return value;
}

} // namespace

std::string_view gridLine(GridList list, int line)
{
    if (line < 0 || line > kCells)
        return {};
    const Cell &c = kGrid[line];
    switch (list) {
    case GridList::Harray:
        return c.romaji;
    case GridList::Pronunc:
        return c.label;
    case GridList::Hstroke:
        return c.hstroke;
    case GridList::Kstroke:
        return c.kstroke;
    }
    return {};
}

std::string_view romaji(GridCell cell)
{
    const Cell *c = cellData(cell);
    // A cell outside the grid reads as "xx" too, so isEmpty is true for it just as for a gap
    // inside the grid.
    return c ? c->romaji : kEmptyRomaji;
}

std::string_view pronunciationLabel(GridCell cell)
{
    const Cell *c = cellData(cell);
    return c ? c->label : " ";
}

int lastFrame(GridCell cell, Syllabary syllabary)
{
    const Cell *c = cellData(cell);
    if (!c)
        return 0;
    return toInt(syllabary == Syllabary::Hiragana ? c->hstroke : c->kstroke);
}

bool isEmpty(GridCell cell)
{
    return romaji(cell) == kEmptyRomaji;
}

std::string_view kana(GridCell cell, Syllabary syllabary)
{
    const Cell *c = cellData(cell);
    if (!c)
        return {};
    return syllabary == Syllabary::Hiragana ? c->hiragana : c->katakana;
}

GridCell cellOf(ListNumber number)
{
    // The invalid cell {0, 0} is spelled out because a default GridCell is {1, 1}, the cell of A.
    return number.isValid() ? GridCell::fromIndex(kTestCells[number.value - 1]) : GridCell{0, 0};
}

std::string_view testRomaji(ListNumber number)
{
    // Number 0 becomes line −1, which testLine answers with an empty text, so no check is needed
    // here.
    return testLine(TestList::Romaji, number.value - 1);
}

int drawingFrame(ListNumber number, Syllabary syllabary)
{
    return toInt(
        testLine(syllabary == Syllabary::Hiragana ? TestList::DrawHstroke : TestList::DrawKstroke,
                 number.value - 1));
}

std::string_view testLine(TestList list, int line)
{
    if (line < 0 || line >= kSyllables)
        return {};
    const int listNumber = line + 1;
    const Cell &c = kGrid[kTestCells[line]];
    switch (list) {
    case TestList::Romaji:
        return c.romaji;
    case TestList::DrawHstroke:
        return c.hstroke;
    case TestList::DrawKstroke:
        // The grid has "3" for this syllable; only the drawing test's list differs, so lastFrame
        // still returns 3.
        return listNumber == kTestListWa ? std::string_view("2") : c.kstroke;
    }
    return {};
}

std::string_view yooOnName(YooOnPosition position)
{
    const YooOn *y = yooOnData(position);
    return y ? y->name : "";
}

std::string_view yooOnKana(YooOnPosition position)
{
    const YooOn *y = yooOnData(position);
    return y ? y->kana : "";
}

std::string_view yooOnPictureName(YooOnPosition position)
{
    const YooOn *y = yooOnData(position);
    return y ? y->picture : "";
}

} // namespace KanaCatalogue
