#pragma once
// The frame clock. deltaTime is the unscaled frame time, capped at 1/3 s, times timeScale;
// headless runs use a fixed frame time. All values change only at the start of a frame.

#include <cstdint>

struct Time {
    static inline float deltaTime = 0.0f;          // scaled seconds of this frame
    static inline float unscaledDeltaTime = 0.0f;  // real (or fixed) seconds of this frame
    static inline float timeScale = 1.0f;          // the game speed: 1 or 2 in play
    static inline double time = 0.0;               // scaled seconds since the engine started
    static inline double unscaledTime = 0.0;
    static inline int64_t frameCount = 0;  // frames begun since the engine started
    static inline float maximumDeltaTime = 1.0f / 3.0f;

    // Resets the clock (engine start and tests).
    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.0f;
        timeScale = 1.0f;
        time = unscaledTime = 0.0;
        frameCount = 0;
    }
};
