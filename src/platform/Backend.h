#pragma once
// Everything a platform must provide to run the engine. The desktop build implements all of it
// over SDL2 in platform/sdl/ (a window, or the dummy video driver with a software renderer for
// headless runs), the only code that includes SDL headers; another platform, the Android port
// or a future renderer, implements the same functions. platform/null/ gives a program with no
// window and no sound (the level tool) the part it needs: this header, the files and a mixer
// that is always silent.
//
// What a platform gives, and where its functions are declared:
//   window, renderer, input events, clock, save folder   here (Backend)
//   textures of the sprite atlases                        here: uploaded on first use
//   text (fonts, glyphs, measuring)                       here: drawn inside RenderFrame
//   audio (clips, sources, the mixer)                     platform/Audio.h
//   screenshots and reading PNG files back                platform/ScreenCapture.h
//   share sheet and clipboard                             platform/Share.h
//   opening an address (browser, store)                   platform/OpenURL.h
//   HTTP                                                  platform/HttpClient.h (libcurl)
//   files: the shipped files, the preference store        platform/Files.h, PlayerPrefs.h

#include <cstddef>
#include <string>

#include "platform/Math.h"

struct EngineConfig;
struct Texture;
class Text;

namespace Backend {
// Opens the window (or the off-screen target), the renderer and the fonts. False, after one
// log line saying why, when the platform cannot be opened (for example: no display).
bool Open(const EngineConfig& config);
void Close();
bool IsOpen();
// Reads this frame's window events: pointer and keys into Input, size into Screen, a close
// request into Engine::Quit, going to and coming back from the background or focus into
// Engine::ApplicationPause, a shortage of memory into Engine::LowMemory. A window sent to
// the background (a phone's home button) waits here until it is back; headless never waits.
void PumpEvents();
// Sets Screen (and its safe area) to the size of the window, or of the off-screen target, as
// it is now.
void FollowWindowSize();
// Frees what is made again on first use: uploaded textures, the glyph cache, the fonts.
// Returns how many objects it freed.
size_t DropReloadable();
// An atlas texture of the sprite index (platform/Texture.h): UploadTexture hands its pixels to
// the renderer now if one is open (otherwise they go on first draw, or never); ReleaseTexture
// frees the uploaded copy, if there is one.
void UploadTexture(Texture& texture);
void ReleaseTexture(Texture& texture);
// Makes the white silhouette of the texture now (Texture::nativeShape) if a renderer is open.
void UploadTextureShape(Texture& texture);
// Monotonic seconds, for measuring frame times when no fixed frame time is set.
double NowSeconds();
// Draws the world sprites far to near, then the canvases, and presents the frame.
void RenderFrame();
// The folder for saves, logs and screenshots when none is given.
std::string DefaultSaveDir();
// The folder the running executable sits in, with a trailing separator; empty where the
// platform has none (Android) or cannot tell. May be called before Open.
std::string BasePath();
// Is there a display to open a window on?
bool HasDisplay();
// One pixel of the frame drawn last, (x, y) in pixels from the bottom-left corner; clear
// (all zero) outside the screen or while nothing is open. For tests and tools.
Color ReadPixel(int x, int y);
// The box the glyphs of a canvas text take as drawn this frame (pixels from the bottom-left):
// false while nothing is open, without a font, or for a text that draws nothing.
bool TextInk(const Text& text, Rect& out);
// Draw calls the frame drawn last took (sprites of one atlas drawn one after another share
// one); 0 before any frame is drawn.
int DrawCalls();
// Heap blocks the platform's libraries (SDL, its renderer and mixer) have asked for since the
// program started: with the C++ allocations, what a test of steady frames counts.
size_t LibraryAllocations();

// What the system tells an app about its life: sent to the background and back, losing and
// gaining focus, running short of memory.
enum class SystemEvent {
    WillEnterBackground,
    DidEnterForeground,
    FocusLost,
    FocusGained,
    LowMemory
};
// Queues the event as the system would, so the next PumpEvents reads it through the same path
// as a real one. For tests; false (logged) when the platform's queue refuses it.
bool PushSystemEvent(SystemEvent event);
}  // namespace Backend
