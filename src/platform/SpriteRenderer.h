#pragma once
// Draws a sprite at its object's world position, rotation and scale. World sprites are drawn
// far to near: larger world z first.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Sprite.h"

class SpriteRenderer : public Component {
public:
    SpriteRenderer() { receivesUpdate_ = false; }
    const Sprite* sprite = nullptr;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    void OnEnable() override;
    void OnDisable() override;
};
