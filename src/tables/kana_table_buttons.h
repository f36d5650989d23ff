#pragma once

#include <array>

// The kana table's 71 picture buttons: each button's number (SpeedButton1 …
// SpeedButton46 for the base rows, SpeedButton49 … SpeedButton73 for the
// voiced rows), its place in the window's client area and the grid cell it
// picks. The base rows stand in a left block like the chart (YA, YU, YO at
// the first, third and fifth places; WA, WO and N share the last line), the
// voiced rows in a right block.
struct KanaTableButton
{
    int number;
    int left;
    int top;
    int row;
    int column;
};

inline constexpr int kKanaTableButtons = 71;
const std::array<KanaTableButton, kKanaTableButtons> &kanaTableButtons();
