#pragma once
// The window (or off-screen target) in pixels; updated by the backend on resize.

#include "platform/Math.h"

struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    // The part of the screen not covered by notches and system bars, pixels from bottom-left.
    static inline Rect safeArea{0, 0, 1280, 720};
    static void Set(int w, int h) {
        width = w;
        height = h;
        safeArea = Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    }
};
