#pragma once

// The time a question is given at a timer speed (seconds on the slider):
// the speed in seconds plus 200 ms. The recognition test's time limit and
// the drawing test's reveal delay.
constexpr double timeLimitMs(int speed)
{
    return speed * 1000.0 + 200.0;
}
