// The platform of a program with no window, no renderer and no sound: enough to build scenes,
// step frames and read the shipped files and the sprite index, without SDL. The level tool runs
// on it; whatever draws, plays sounds or shows a page links the SDL backend (platform/sdl/).
// Asked to open a window, it says in one line that it has none.

#include <chrono>

#include "platform/Backend.h"
#include "platform/Debug.h"
#include "platform/Texture.h"

namespace Backend {

bool Open(const EngineConfig& /*config*/) {
    Debug::Log("Backend: this program has no window or renderer; it runs headless only");
    return false;
}

void Close() {}

bool IsOpen() {
    return false;
}

void PumpEvents() {}

void FollowWindowSize() {}

size_t DropReloadable() {
    return 0;
}

void UploadTexture(Texture& /*texture*/) {}

void ReleaseTexture(Texture& texture) {
    texture.native = nullptr;
    texture.nativeShape = nullptr;
}

void UploadTextureShape(Texture& /*texture*/) {}

double NowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void RenderFrame() {}

// Nowhere of its own: such a program saves in its working folder.
std::string DefaultSaveDir() {
    return ".";
}

std::string BasePath() {
    return {};
}

bool HasDisplay() {
    return false;
}

Color ReadPixel(int /*x*/, int /*y*/) {
    return Color::clear();
}

bool TextInk(const Text& /*text*/, Rect& /*out*/) {
    return false;
}

size_t LibraryAllocations() {
    return 0;
}

bool PushSystemEvent(SystemEvent /*event*/) {
    Debug::Log("Backend::PushSystemEvent: this program has no system event queue");
    return false;
}

}  // namespace Backend
