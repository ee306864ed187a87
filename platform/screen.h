#pragma once
// The size of the screen the program shows its window on, in pixels. Some
// pictures choose the room around a structure by it (a column drawn for an
// 800-pixel-wide screen keeps more margin than one drawn for 1280), so the
// program sets it from its screen at start-up and on every paint, and tests
// pin it. Until it is set it is 0 by 0, which the pictures treat as "any
// other size".

namespace platform {

struct ScreenSize {
    int width = 0;
    int height = 0;
};

ScreenSize screenSize();
// Negative sizes are taken as 0: there is no screen of that size.
void setScreenSize(int width, int height);

} // namespace platform
