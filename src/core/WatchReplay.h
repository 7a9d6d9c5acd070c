#pragma once
// "Watch replay", on the result screen and the failure panel, asks to see the level just
// played again. The run that records the window's games sets the hook and answers between
// frames; with none set (a scripted run records no window games) a press does nothing.

struct WatchReplay {
    static inline void (*onAsk)() = nullptr;

    static void Ask() {
        if (onAsk) onAsk();
    }
};
