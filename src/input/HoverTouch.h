#pragma once
// The pointer of the current frame as the input manager reads it: its phase, where it is on
// the screen and where that is in the world.

#include <cstdint>

struct HoverTouch {
    enum class HoverTouchStates : int32_t { None = 0, Began = 1, Move = 2, End = 3 };

    HoverTouchStates state = HoverTouchStates::None;
    // Screen pixels from the bottom-left corner; the last known point while nothing is down.
    float fTouchX = 0.0f;
    float fTouchY = 0.0f;
    // The same point in world units, recomputed every frame.
    float fWorldX = 0.0f;
    float fWorldY = 0.0f;
};
