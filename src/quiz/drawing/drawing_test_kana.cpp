#include "quiz/drawing/drawing_test_kana.h"

#include <algorithm>

using namespace KanaCatalogue;

namespace DrawingTestKana {

int poolSize(bool fullAlphabet)
{
    return fullAlphabet ? kSyllables : kBaseSyllables;
}

std::vector<int> choose(int count, int poolSize, const std::function<int(int)> &draw)
{
    count = std::clamp(count, 0, poolSize); // more could never all differ
    std::vector<int> chosen;
    chosen.reserve(count);
    while (int(chosen.size()) < count) {
        const int k = draw(poolSize);
        // The romaji are all different, so comparing list numbers compares romaji.
        if (std::find(chosen.begin(), chosen.end(), k) == chosen.end())
            chosen.push_back(k);
    }
    return chosen;
}

int answerFrame(int listNumber, Syllabary syllabary)
{
    return std::max(drawingFrame(listNumber, syllabary),
                    lastFrame(cellOfListNumber(listNumber), syllabary));
}

} // namespace DrawingTestKana
