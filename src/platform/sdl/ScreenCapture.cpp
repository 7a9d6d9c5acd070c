/*
 * Saves rendered frames as PNG files and reads PNGs back as pixels. CaptureScreenshot only records
 * a name in gPending, and the file is written when SavePendingCapture runs; SaveLastFrame writes
 * at once. Both end in Save, which settles the path, creates the folders and reads the frame back.
 */
#include "platform/ScreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/sdl/SdlContext.h"

namespace fs = std::filesystem;

namespace {

// Empty means no capture is waiting. There is one slot, so a second request before the save
// replaces the first.
std::string gPending;

// With saveDir "out", "shot.png" becomes out/shot.png; absolute paths are left alone.
std::string Resolve(const std::string& file) {
    fs::path p(file);
    const std::string& dir = Engine::config().saveDir;
    if (p.is_relative() && !dir.empty()) p = fs::path(dir) / p;
    return p.string();
}

bool Save(const std::string& file) {
    std::string path = Resolve(file);
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    // The error code keeps this from throwing on a file system error; a folder that could not be
    // made shows up as a failed PNG write below.
    if (!parent.empty()) fs::create_directories(parent, ec);
    SDL_Surface* frame = SdlContext::ReadFrame();
    if (!frame) {
        Debug::Log("Screenshot " + path + ": cannot read the frame: " + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(frame, path.c_str()) == 0;
    if (!ok) Debug::Log("Screenshot " + path + ": cannot be written: " + IMG_GetError());
    SDL_FreeSurface(frame);
    return ok;
}

}  // namespace

namespace SdlContext {
void SavePendingCapture() {
    if (gPending.empty()) return;
    std::string file;
    // Emptied before saving, so a failed save is not tried again on the next call.
    file.swap(gPending);
    Save(file);
}
void ForgetPendingCapture() {
    gPending.clear();
}
}  // namespace SdlContext

namespace ScreenCapture {

void CaptureScreenshot(const std::string& file) {
    if (!SdlContext::renderer()) {
        Debug::Log("Screenshot " + file + ": nothing is rendered (rendering is off)");
        return;
    }
    gPending = file;
}

bool SaveLastFrame(const std::string& file) {
    if (!SdlContext::renderer() || SdlContext::framesRendered() == 0) {
        Debug::Log("Screenshot " + file + ": no frame has been rendered yet");
        return false;
    }
    // A window's back buffer is undefined once presented: draw the same frame again first.
    if (!SdlContext::offscreen()) SdlContext::DrawScene();
    return Save(file);
}

// The outputs are set only once loading and conversion have succeeded. Pixels run from the top row
// down with red in the highest byte: opaque red is 0xFF0000FF.
bool ReadPng(const std::string& file, int& width, int& height, std::vector<uint32_t>& pixels) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        Debug::Log("PNG " + file + ": cannot be read: " + IMG_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Debug::Log("PNG " + file + ": cannot be converted: " + SDL_GetError());
        return false;
    }
    width = rgba->w;
    height = rgba->h;
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Copied row by row because the surface's pitch may include padding; in `pixels`, (x, y)
        // is at y * width + x.
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch);
        std::copy(row, row + width, pixels.begin() + static_cast<ptrdiff_t>(y) * width);
    }
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace ScreenCapture
