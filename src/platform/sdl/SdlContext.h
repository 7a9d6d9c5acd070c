#pragma once
// Engine-internal: the SDL objects the backend's sources share. Nothing outside src/platform
// includes this header.

#include <SDL.h>

#include <string>

#include "platform/Texture.h"

namespace SdlContext {
// The renderer, or nullptr while the backend is closed.
SDL_Renderer* renderer();
// Headless: the off-screen surface the software renderer draws into; nullptr with a window.
SDL_Surface* offscreen();
// Frames drawn since the backend opened.
long framesRendered();
void CountFrame();
// The SDL texture of an atlas, uploaded on first use; nullptr when it cannot be made.
SDL_Texture* Resolve(Texture* t);
// The white silhouette of `t` (Texture::nativeShape), made on first use; nullptr when it
// cannot be made.
SDL_Texture* ResolveShape(Texture* t);
// Reads the frame as drawn so far into a new RGBA surface (caller frees); nullptr on failure.
SDL_Surface* ReadFrame();
// Draws the world and the canvases into the current target without presenting.
void DrawScene();
// Saves the frame just drawn if a screenshot was asked for (before it is presented).
void SavePendingCapture();
// Drops a screenshot asked for but never drawn (the backend closes).
void ForgetPendingCapture();
// Frees the glyph cache and the fonts (before the renderer and SDL_ttf go); both are made
// again when text is next drawn. Returns how many glyphs and fonts it freed.
size_t ReleaseText();

#if defined(__ANDROID__)
// Pixels of each screen edge covered by a display cut-out, as the activity reports them (all
// zero before Android 9, or when the activity cannot be asked).
struct AndroidInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
};
AndroidInsets AndroidSafeInsets();
#endif
}  // namespace SdlContext
