#pragma once
// A page laid over the others (the settings page) keeps the keys to itself while it is open,
// and in the frame it closes in: the Escape that closes it must not also step the page
// beneath back, close the pause menu or ask to quit.

#include <cstdint>

#include "platform/Time.h"

struct ModalPage {
    static inline int32_t iOpenCount = 0;
    static inline int64_t iLastChangeFrame = -1;

    static void Opened() {
        ++iOpenCount;
        iLastChangeFrame = Time::frameCount;
    }
    static void Closed() {
        if (iOpenCount > 0) --iOpenCount;
        iLastChangeFrame = Time::frameCount;
    }
    static bool TakesKeys() { return iOpenCount > 0 || iLastChangeFrame == Time::frameCount; }
};
