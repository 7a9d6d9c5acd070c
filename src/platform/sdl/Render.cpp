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
    if (!t->native) {
        t->failed = true;
        Debug::Log("Sprites: cannot make a texture of '" + (t->white ? "white" : t->path) +
                   "': " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(Native(*t), SDL_BLENDMODE_BLEND);
    return Native(*t);
}

}  // namespace SdlContext

void Backend::UploadTexture(Texture& texture) {
    SdlContext::Resolve(&texture);
}

void Backend::ReleaseTexture(Texture& texture) {
    if (texture.native) SDL_DestroyTexture(Native(texture));
    texture.native = nullptr;
}
