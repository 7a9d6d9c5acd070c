#pragma once
// Sprites: named rectangles of atlas textures. Atlases are a PNG with a JSON index
// (assets/sprites/NAME.json); the index is read here, the PNG decoded by the backend:
//   { "texture": "NAME.png",
//     "sprites": { "enemy_tank0_down": { "x":0, "y":0, "w":128, "h":128,
//                                         "pivotX":0.5, "pivotY":0.5, "ppu":128 }, ... } }
// x, y are pixels from the texture's top-left corner; the pivot is a fraction of the sprite
// from its bottom-left corner; ppu is pixels per world unit.

#include <string>

#include "platform/Math.h"

struct Texture;  // platform/Texture.h; opaque to the game

struct Sprite {
    std::string name;
    Texture* texture = nullptr;  // nullptr: drawn as a plain rectangle of its colour
    Rect rect{};                 // pixels in the texture, top-left origin
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 128.0f;

    // Size in world units at scale 1.
    Vector2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

namespace Sprites {
// Loads every atlas index (*.json) in the folder, or those the folder's list file names (one
// per line) where it has one: a folder packed into an APK cannot be listed. False (logged,
// naming the file and field) on a broken index. Safe to call again: loaded atlases are kept.
inline constexpr const char* kAtlasList = "atlases.txt";
bool LoadFolder(const std::string& folder);
bool LoadAtlas(const std::string& jsonPath);
// Forgets an atlas loaded from this index: its sprites and its texture go. Pointers to its
// sprites dangle afterwards, so call it only when nothing shows them (between scenes). True
// when it was loaded.
bool UnloadAtlas(const std::string& jsonPath);
// True while an atlas from this index is loaded.
bool IsAtlasLoaded(const std::string& jsonPath);
// The folder of the last LoadFolder call that found it, or empty: where optional atlases
// (loaded on demand from its subfolders) are looked for.
const std::string& LoadedFolder();
// The sprite of this name, or nullptr (logged once per missing name).
const Sprite* Get(const std::string& name);
// The sprite of this name, or nullptr without a log line.
const Sprite* Find(const std::string& name);
// A white 1×1-unit square, for placeholders and plain bars.
const Sprite* White();
void Clear();
size_t Count();
// Decodes and uploads every loaded atlas not drawn yet, so that the first frames of a scene
// about to show them do not stall; without a renderer it does nothing. Atlases are otherwise
// decoded when first drawn.
void Preload();
// Makes the white silhouette a sprite's atlas is drawn with under an overlay colour
// (SpriteRenderer::overlay), so the first one shown in play does not stall; without a
// renderer it does nothing.
void PreloadShape(const Sprite* sprite);
// Bytes of texture memory the loaded atlases take on the open renderer (width × height × 4
// each), uploaded already or on first draw; 0 without a renderer.
size_t TextureBytes();
}  // namespace Sprites
