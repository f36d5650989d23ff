#pragma once

#include "catalogue/kana_catalogue.h"

// Stepping between the rows of the kana grid, wrapping from the last row to
// the first and back. In the base alphabet the step passes over the voiced
// rows; from a voiced row reached in full mode it lands on the neighbouring
// base row.
namespace RowNavigation {

constexpr int previousRow(int row, bool fullAlphabet)
{
    int r = row;
    do
        r = r == 1 ? KanaCatalogue::kRows : r - 1;
    while (!fullAlphabet && KanaCatalogue::isVoicedRow(r));
    return r;
}

constexpr int nextRow(int row, bool fullAlphabet)
{
    int r = row;
    do
        r = r == KanaCatalogue::kRows ? 1 : r + 1;
    while (!fullAlphabet && KanaCatalogue::isVoicedRow(r));
    return r;
}

} // namespace RowNavigation
