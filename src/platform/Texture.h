#pragma once
// Engine-internal: what the engine knows of an atlas texture, shared by the sprite index
// (platform/Sprites.cpp), which owns the textures, and the backend, which uploads them. The
// metadata is known as soon as the atlas index is read; the pixels go to the renderer on
// first use, so atlases load (and game logic runs) with rendering off or no renderer at all.

#include <cstddef>
#include <string>

struct Texture {
    std::string path;   // PNG file; empty for generated textures
    std::string index;  // the atlas index it was loaded for (canonical path)
    int width = 0;
    int height = 0;
    bool white = false;      // generated: a plain white square
    bool failed = false;     // the upload failed once; not retried every frame
    void* native = nullptr;  // the backend's uploaded copy, owned by the backend
    // The same picture in white with its own alpha, for sprites drawn with an overlay colour
    // (SpriteRenderer::overlay): made on first such use, owned and freed like `native`.
    void* nativeShape = nullptr;
    bool shapeFailed = false;
};

namespace Textures {
// Frees the uploaded copy of every texture, the white square's too, through
// Backend::ReleaseTexture (the backend calls it before its renderer goes, or to free memory);
// they upload again on first use. Returns how many it freed.
size_t ReleaseAll();
}  // namespace Textures
