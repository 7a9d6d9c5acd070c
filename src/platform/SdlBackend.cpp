// Placeholder until the real implementation lands.
#include <chrono>

#include "platform/Backend.h"

namespace Backend {
bool Open(const EngineConfig&) { return true; }
void Close() {}
// Stays false even after Open returns true, so Sprites::TextureBytes reports 0.
bool IsOpen() { return false; }
void PumpEvents() {}
double NowSeconds() {
    // The steady clock never runs backwards, but its epoch is unspecified: only differences
    // between readings mean anything.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
void RenderFrame() {}
std::string DefaultSaveDir() { return "."; }
bool HasDisplay() { return false; }
}  // namespace Backend

