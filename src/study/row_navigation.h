#pragma once

// Stepping between the rows of the kana grid. In the base alphabet the
// voiced rows 3, 5, 7, 10 and 11 are skipped; from a voiced row reached in
// full mode the step lands on the neighbouring base row.
namespace RowNavigation {

constexpr int previousRow(int row, bool fullAlphabet)
{
    int r = row == 1 ? 16 : row - 1;
    if (!fullAlphabet) {
        if (r == 3)
            r = 2;
        if (r == 5)
            r = 4;
        if (r == 7)
            r = 6;
        if (r == 10)
            r = 9;
        if (r == 11)
            r = 9;
    }
    return r;
}

constexpr int nextRow(int row, bool fullAlphabet)
{
    int r = row == 16 ? 1 : row + 1;
    if (!fullAlphabet) {
        if (r == 3)
            r = 4;
        if (r == 5)
            r = 6;
        if (r == 7)
            r = 8;
        if (r == 10)
            r = 12;
        if (r == 11)
            r = 12;
    }
    return r;
}

} // namespace RowNavigation
