#pragma once
// Everything a platform must provide to run the engine. The desktop build implements it over
// SDL2 (a window, or the dummy video driver with a software renderer for headless runs); an
// Android port implements the same functions.

#include <string>

#include "platform/Math.h"

struct EngineConfig;
class Text;

namespace Backend {
// Opens the window (or the off-screen target), the renderer and the fonts. False, after one
// log line saying why, when the platform cannot be opened (for example: no display).
bool Open(const EngineConfig& config);
void Close();
bool IsOpen();
// Reads this frame's window events: pointer and keys into Input, size into Screen, a close
// request into Engine::Quit.
void PumpEvents();
// Monotonic seconds, for measuring frame times when no fixed frame time is set.
double NowSeconds();
// Draws the world sprites far to near, then the canvases, and presents the frame.
void RenderFrame();
// The folder for saves, logs and screenshots when none is given.
std::string DefaultSaveDir();
// Is there a display to open a window on?
bool HasDisplay();
// One pixel of the frame drawn last, (x, y) in pixels from the bottom-left corner; clear
// (all zero) outside the screen or while nothing is open. For tests and tools.
Color ReadPixel(int x, int y);
// The box the glyphs of a canvas text take as drawn this frame (pixels from the bottom-left):
// false while nothing is open, without a font, or for a text that draws nothing.
bool TextInk(const Text& text, Rect& out);
}  // namespace Backend
