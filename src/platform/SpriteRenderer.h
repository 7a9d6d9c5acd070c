#pragma once
// Draws a sprite at its object's world position, rotation and scale. World sprites are drawn
// far to near: larger world z first.

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Sprite.h"

class SpriteRenderer : public Component {
  public:
    SpriteRenderer() {
        receivesUpdate_ = false;
        ++alive_;
    }
    ~SpriteRenderer() override { --alive_; }
    // Sprite renderers in existence, switched on or not.
    static size_t Alive() { return alive_; }
    const Sprite* sprite = nullptr;
    Color color = Color::white();
    // Drawn over the sprite's own shape: every pixel of the art moves toward this colour by
    // overlay.a (0 leaves the art as it is, 1 paints the silhouette flat). Unlike `color`,
    // which multiplies, it shows on art of the same hue.
    Color overlay = Color::clear();
    bool flipX = false;
    bool flipY = false;

    void OnEnable() override;
    void OnDisable() override;

    // The renderers switched on, in the order they were switched on: what the backend draws.
    static const std::vector<SpriteRenderer*>& Active();

  private:
    friend struct SpriteRendererList;
    // Where the renderer stands in the list of those switched on, or -1 while it is off: a
    // pooled object switched off and on every few frames finds its place at once.
    int32_t listSlot_ = -1;
    static inline size_t alive_ = 0;
};
