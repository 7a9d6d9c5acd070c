// The SDL2 backend: a window with a renderer, or (headless) the dummy video driver with a
// software renderer drawing into an off-screen surface; events into Input, Screen and Engine.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/Backend.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/sdl/SdlContext.h"

namespace {

struct BackendState {
    bool open = false;
    bool headless = true;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* offscreen = nullptr;
    long frames = 0;

    // Whether the pointer is down by the latest event: mouse motion carries no button state.
    // Input spreads the events of one pump over frames, so nothing here is queued.
    bool pointerHeld = false;
    SDL_FingerID finger = 0;
    bool fingerDown = false;

    // A phone sends the app to the background; a desktop window loses focus. Either pauses
    // the app; it is back when it is in front and has focus again.
    bool background = false;
    bool unfocused = false;
};

BackendState& B() {
    static BackendState b;
    return b;
}

// Notches and rounded corners: the phone tells how far each edge is covered.
void ApplySafeArea() {
#if defined(__ANDROID__)
    SdlContext::AndroidInsets in = SdlContext::AndroidSafeInsets();
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    const float left = static_cast<float>(in.left), bottom = static_cast<float>(in.bottom);
    const float sw = w - left - static_cast<float>(in.right);
    const float sh = h - bottom - static_cast<float>(in.top);
    if (sw > w * 0.5f && sh > h * 0.5f) Screen::safeArea = Rect{left, bottom, sw, sh};
#endif
}

bool OpenHeadless(const EngineConfig& config) {
    auto& b = B();
    b.offscreen = SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
    if (!b.offscreen) {
        Debug::Log(std::string("Backend: cannot make the off-screen surface: ") + SDL_GetError());
        return false;
    }
    b.renderer = SDL_CreateSoftwareRenderer(b.offscreen);
    if (!b.renderer) {
        Debug::Log(std::string("Backend: cannot make the software renderer: ") + SDL_GetError());
        return false;
    }
    Screen::Set(config.width, config.height);
    return true;
}

bool OpenWindow(const EngineConfig& config) {
    auto& b = B();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    b.window = SDL_CreateWindow(config.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
    if (!b.window) {
        Debug::Log(std::string("Backend: cannot open a window: ") + SDL_GetError());
        return false;
    }
    b.renderer =
        SDL_CreateRenderer(b.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!b.renderer) b.renderer = SDL_CreateRenderer(b.window, -1, SDL_RENDERER_SOFTWARE);
    if (!b.renderer) {
        Debug::Log(std::string("Backend: cannot make a renderer: ") + SDL_GetError());
        return false;
    }
    int w = config.width, h = config.height;
    SDL_GetRendererOutputSize(b.renderer, &w, &h);
    Screen::Set(w, h);
    ApplySafeArea();
    return true;
}

Vector2 MousePixels(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(Screen::height - y)};
}

Vector2 FingerPixels(float nx, float ny) {
    return {nx * Screen::width, (1.0f - ny) * Screen::height};
}

void PointerEvent(Vector2 position, bool held) {
    B().pointerHeld = held;
    Input::BackendPointer(position, held);
}

KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_1:
            return KeyCode::Alpha1;
        case SDLK_2:
            return KeyCode::Alpha2;
        case SDLK_3:
            return KeyCode::Alpha3;
        case SDLK_PERIOD:
            return KeyCode::Period;
        case SDLK_a:
            return KeyCode::A;
        case SDLK_d:
            return KeyCode::D;
        case SDLK_p:
            return KeyCode::P;
        case SDLK_s:
            return KeyCode::S;
        case SDLK_w:
            return KeyCode::W;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_F12:
            return KeyCode::F12;
        case SDLK_F5:
            return KeyCode::F5;
        case SDLK_F9:
            return KeyCode::F9;
        case SDLK_t:
            return KeyCode::T;
        case SDLK_y:
            return KeyCode::Y;
        case SDLK_z:
            return KeyCode::Z;
        case SDLK_DELETE:
            return KeyCode::Delete;
        default:
            return KeyCode::None;
    }
}

void OnResize() {
    auto& b = B();
    int w = 0, h = 0;
    if (b.renderer && SDL_GetRendererOutputSize(b.renderer, &w, &h) == 0 && w > 0 && h > 0) {
        Screen::Set(w, h);
        ApplySafeArea();
    }
}

// F11 and Alt+Enter switch a window between its size and the whole desktop; the layouts follow
// through the size change that comes of it.
bool FullscreenKey(const SDL_KeyboardEvent& k) {
    const SDL_Keycode sym = k.keysym.sym;
    return sym == SDLK_F11 ||
           ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT) != 0);
}

void ToggleFullscreen() {
    auto& b = B();
    if (!b.window) return;
    const bool full = (SDL_GetWindowFlags(b.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(b.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Debug::Log(std::string("Backend: cannot switch full screen: ") + SDL_GetError());
    OnResize();
}

// One event of the queue into Input, Screen or the engine.
void HandleEvent(const SDL_Event& e) {
    auto& b = B();
    switch (e.type) {
        case SDL_QUIT:
            Engine::Quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) OnResize();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) b.unfocused = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) b.unfocused = false;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            b.background = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            b.background = false;
            break;
        case SDL_APP_LOWMEMORY:
            Engine::LowMemory();
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The renderer lost its textures; they upload again when next drawn.
            Backend::DropReloadable();
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            PointerEvent(MousePixels(e.motion.x, e.motion.y), b.pointerHeld);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            PointerEvent(MousePixels(e.button.x, e.button.y), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_FINGERDOWN:
            if (b.fingerDown) break;  // one pointer: later fingers are ignored
            b.fingerDown = true;
            b.finger = e.tfinger.fingerId;
            PointerEvent(FingerPixels(e.tfinger.x, e.tfinger.y), true);
            break;
        case SDL_FINGERMOTION:
            if (!b.fingerDown || e.tfinger.fingerId != b.finger) break;
            PointerEvent(FingerPixels(e.tfinger.x, e.tfinger.y), true);
            break;
        case SDL_FINGERUP:
            if (!b.fingerDown || e.tfinger.fingerId != b.finger) break;
            b.fingerDown = false;
            PointerEvent(FingerPixels(e.tfinger.x, e.tfinger.y), false);
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (FullscreenKey(e.key)) {
                ToggleFullscreen();
                break;
            }
            if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None) Input::BackendKeyDown(k);
            break;
        case SDL_KEYUP:
            if (FullscreenKey(e.key)) break;
            if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None) Input::BackendKeyUp(k);
            break;
        default:
            break;
    }
}

// The engine hears a change of the paused state once, however many events made it.
void TellPause() {
    auto& b = B();
    Engine::ApplicationPause(b.background || b.unfocused);
}

}  // namespace

// ---- shared with the other backend sources --------------------------------------------

namespace SdlContext {
SDL_Renderer* renderer() {
    return B().renderer;
}
SDL_Surface* offscreen() {
    return B().offscreen;
}
long framesRendered() {
    return B().frames;
}
void CountFrame() {
    ++B().frames;
}

SDL_Surface* ReadFrame() {
    auto& b = B();
    if (!b.renderer) return nullptr;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(b.renderer, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    if (SDL_RenderReadPixels(b.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels,
                             out->pitch) != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}
}  // namespace SdlContext

// ---- Backend --------------------------------------------------------------------------

namespace Backend {

bool Open(const EngineConfig& config) {
    Close();
    auto& b = B();
    b.headless = config.headless;
    // Headless must never reach for a display, whatever SDL_VIDEODRIVER says.
    if (config.headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // Sprites are scaled on every draw; nearest-neighbour sampling would shimmer.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Touches arrive as finger events; the mouse events SDL makes from them would double them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
#if defined(__ANDROID__)
    // Back arrives as a key (read as Escape) instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // SDL would stop this thread inside the event pump before the background event reaches
    // us; the pump waits itself after the level has paused and the profile is written.
    SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::Log(std::string("Backend: cannot start SDL video: ") + SDL_GetError());
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return false;
    }
    b.open = true;  // from here Close() undoes whatever part succeeded
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        Debug::Log(std::string("Backend: PNG support missing: ") + IMG_GetError());
    if (TTF_Init() != 0)
        Debug::Log(std::string("Backend: cannot start SDL_ttf: ") + TTF_GetError());
    if (!(config.headless ? OpenHeadless(config) : OpenWindow(config))) {
        Close();
        return false;
    }
    b.pointerHeld = false;
    b.fingerDown = false;
    b.frames = 0;
    b.background = false;
    b.unfocused = false;
    return true;
}

void Close() {
    auto& b = B();
    if (!b.open) return;
    // A screenshot asked for in this run must not land in the next one.
    SdlContext::ForgetPendingCapture();
    Textures::ReleaseAll();
    SdlContext::ReleaseText();
    if (b.renderer) SDL_DestroyRenderer(b.renderer);
    if (b.window) SDL_DestroyWindow(b.window);
    if (b.offscreen) SDL_FreeSurface(b.offscreen);
    b.renderer = nullptr;
    b.window = nullptr;
    b.offscreen = nullptr;
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    b.open = false;
}

bool IsOpen() {
    return B().open;
}

void FollowWindowSize() {
    auto& b = B();
    if (b.window) {
        OnResize();
    } else if (b.offscreen) {
        Screen::Set(b.offscreen->w, b.offscreen->h);
    }
}

void PumpEvents() {
    auto& b = B();
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    TellPause();
    // In the background there is nothing to draw on and nothing to play: wait for the
    // system to bring the app back (or end it).
    while (b.background && !b.headless && !Engine::quitRequested()) {
        if (SDL_WaitEventTimeout(&e, 1000)) HandleEvent(e);
        TellPause();
    }
}

double NowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string DefaultSaveDir() {
#if defined(__ANDROID__)
    // The app's own storage: private to it, kept across updates, gone with the app.
    if (const char* internal = SDL_AndroidGetInternalStoragePath()) return internal;
    Debug::Log(std::string("Backend: no internal storage (") + SDL_GetError() + ")");
#endif
    char* p = SDL_GetPrefPath("Corvanta", "Corvanta");
    if (!p) {
        Debug::Log(std::string("Backend: no save folder (") + SDL_GetError() +
                   "); saving in the working folder");
        return ".";
    }
    std::string dir(p);
    SDL_free(p);
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

std::string BasePath() {
    char* p = SDL_GetBasePath();
    if (!p) return {};
    std::string dir(p);
    SDL_free(p);
    return dir;
}

bool HasDisplay() {
#if defined(__ANDROID__)
    return true;  // the activity's surface; video must not be started and stopped to ask
#endif
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 && *x11) || (wayland && *wayland)) return true;
    if (B().open) return !B().headless;
    // No display variable: a console driver (KMS) may still open a window.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    bool real =
        driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

Color ReadPixel(int x, int y) {
    auto& b = B();
    if (!b.renderer || x < 0 || y < 0 || x >= Screen::width || y >= Screen::height)
        return Color::clear();
    Uint8 px[4] = {0, 0, 0, 0};
    SDL_Rect r{x, Screen::height - 1 - y, 1, 1};
    if (SDL_RenderReadPixels(b.renderer, &r, SDL_PIXELFORMAT_RGBA32, px, 4) != 0)
        return Color::clear();
    return Color(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f);
}

}  // namespace Backend

bool Backend::PushSystemEvent(SystemEvent event) {
    SDL_Event e{};
    switch (event) {
        case SystemEvent::WillEnterBackground:
            e.type = SDL_APP_WILLENTERBACKGROUND;
            break;
        case SystemEvent::DidEnterForeground:
            e.type = SDL_APP_DIDENTERFOREGROUND;
            break;
        case SystemEvent::LowMemory:
            e.type = SDL_APP_LOWMEMORY;
            break;
        case SystemEvent::FocusLost:
        case SystemEvent::FocusGained:
            e.type = SDL_WINDOWEVENT;
            e.window.event = event == SystemEvent::FocusLost ? SDL_WINDOWEVENT_FOCUS_LOST
                                                             : SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
    }
    if (SDL_PushEvent(&e) == 1) return true;
    Debug::Log(std::string("Backend::PushSystemEvent: ") + SDL_GetError());
    return false;
}
