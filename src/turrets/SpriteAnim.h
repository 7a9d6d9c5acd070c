#pragma once
// A frame animation on a pooled object, played once (then the object switches itself off and
// returns to its pool) or in a loop. Explosions of projectiles and of killed enemies use it.

#include <cstdint>
#include <vector>

#include "platform/Component.h"

class SpriteRenderer;
struct Sprite;

class SpriteAnim : public Component {
  public:
    float fFps = 30.0f;
    std::vector<const Sprite*> listSprite;
    SpriteRenderer* spriteRenderer = nullptr;
    int32_t iSprite = 0;
    // Seconds per frame: the number of frames divided by `fFps`, so a longer animation also
    // shows each frame longer.
    float fSpriteChangeTime = 1.0f;
    float fSpriteTime = 0.0f;
    bool bOneTime = false;

    void Awake() override;
    void Update() override;

    // Restarts at frame 0.
    void StartGame(bool bOneTime);
};
