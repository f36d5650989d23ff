#pragma once

#include <array>

// The yoo-on table's 33 picture buttons, in the order of the yoo-on list
// (SpeedButton1 … SpeedButton33 stand for positions 1 … 33): each button's
// place in the window's client area and the place of the caption panel that
// shows its name, just below the button, or above it for the lowest line
// (RYA, RYU, RYO), and kept inside the window in the right column.
struct YooOnButton
{
    int position;
    int left;
    int top;
    int panelLeft;
    int panelTop;
};

inline constexpr int kYooOnButtons = 33;
const std::array<YooOnButton, kYooOnButtons> &yooOnButtons();
