// Atlas textures on the SDL renderer: the pixels of a texture the sprite index knows
// (platform/Texture.h) are decoded and uploaded on first use, and freed before the renderer goes.

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Backend.h"
#include "platform/Debug.h"
#include "platform/Texture.h"
#include "platform/sdl/SdlContext.h"

namespace {
SDL_Texture* Native(const Texture& t) {
    return static_cast<SDL_Texture*>(t.native);
}
}  // namespace

namespace SdlContext {

// Returns the cached texture or makes it now. A failure is remembered in `failed`, so a broken
// picture costs one attempt and one log line, not one per draw. A missing renderer gives null
// without setting the flag, so a later call can still succeed.
SDL_Texture* Resolve(Texture* t) {
    if (!t) return nullptr;
    if (t->native) return Native(*t);
    SDL_Renderer* r = renderer();
    if (!r || t->failed) return nullptr;
    SDL_Surface* surface = nullptr;
    if (t->white) {
        surface =
            SDL_CreateRGBSurfaceWithFormat(0, t->width, t->height, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface)
            SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    } else {
        surface = IMG_Load(t->path.c_str());
    }
    if (surface) {
        t->native = SDL_CreateTextureFromSurface(r, surface);
        SDL_FreeSurface(surface);
    }
    // Catches both a surface that could not be made and a failed upload, since `native` was null
    // on the way in.
    if (!t->native) {
        t->failed = true;
        Debug::Log("Sprites: cannot make a texture of '" + (t->white ? "white" : t->path) +
                   "': " + SDL_GetError());
        return nullptr;
    }
    // Set explicitly, because SDL_CreateTextureFromSurface takes over whatever blend mode the
    // surface had.
    SDL_SetTextureBlendMode(Native(*t), SDL_BLENDMODE_BLEND);
    return Native(*t);
}

// Makes a copy of the picture with every pixel white and its alpha kept, so a colour modulation
// shows it as one flat colour. It has its own cache and failure flag, independent of the
// full-colour texture.
SDL_Texture* ResolveShape(Texture* t) {
    if (!t) return nullptr;
    if (t->white) return Resolve(t);  // white already
    if (t->nativeShape) return static_cast<SDL_Texture*>(t->nativeShape);
    SDL_Renderer* r = renderer();
    if (!r || t->shapeFailed) return nullptr;
    // Made once per picture (when the level is built), never in a steady frame.
    SDL_Surface* loaded = IMG_Load(t->path.c_str());
    // The loop below relies on this conversion for four bytes per pixel with alpha last.
    SDL_Surface* rgba =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (rgba && SDL_LockSurface(rgba) == 0) {
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are stepped by pitch, which may be larger than width * 4. Within a row, pixel 3
            // starts at byte 12: bytes 12 to 14 become 255 and byte 15, the alpha, stays.
            auto* row = static_cast<Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                Uint8* p = row + static_cast<ptrdiff_t>(x) * 4;
                p[0] = p[1] = p[2] = 255;  // RGBA32 is R, G, B, A in memory order
            }
        }
        SDL_UnlockSurface(rgba);
        t->nativeShape = SDL_CreateTextureFromSurface(r, rgba);
    }
    if (rgba) SDL_FreeSurface(rgba);
    if (!t->nativeShape) {
        t->shapeFailed = true;
        Debug::Log("Sprites: cannot make the silhouette of '" + t->path + "': " + SDL_GetError());
        return nullptr;
    }
    auto* shape = static_cast<SDL_Texture*>(t->nativeShape);
    SDL_SetTextureBlendMode(shape, SDL_BLENDMODE_BLEND);
    return shape;
}

}  // namespace SdlContext

void Backend::UploadTexture(Texture& texture) {
    SdlContext::Resolve(&texture);
}

// Clearing the pointers lets the next Resolve or ResolveShape build the textures again; the
// failure flags stay as they are.
void Backend::ReleaseTexture(Texture& texture) {
    if (texture.native) SDL_DestroyTexture(Native(texture));
    if (texture.nativeShape) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture.nativeShape));
    texture.native = nullptr;
    texture.nativeShape = nullptr;
}

void Backend::UploadTextureShape(Texture& texture) {
    SdlContext::ResolveShape(&texture);
}
