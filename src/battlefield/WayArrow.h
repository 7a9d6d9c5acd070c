#pragma once
// A small pooled arrow that runs along a way from start to end when a wave is announced, to
// show where its enemies will walk. Returns to its pool by switching itself off.

#include <cstdint>
#include <vector>

#include "enemies/EnemySpriteSet.h"
#include "platform/Component.h"
#include "platform/Math.h"

class Way;
class SpriteRenderer;
struct Sprite;

class WayArrow : public Component {
  public:
    std::vector<EnemySpriteSet> listSpriteSet;
    Way* way = nullptr;
    const Sprite* spriteRight = nullptr;
    const Sprite* spriteLeft = nullptr;
    const Sprite* spriteTop = nullptr;
    const Sprite* spriteBottom = nullptr;
    Vector3 vForward{};
    float fSpeed = 0.0f;
    int32_t iPointTarget = 0;
    SpriteRenderer* spriteRenderer = nullptr;

    void Start() override;
    void Update() override;

    // Begins a run on `way` at `fSpeed` units per second; the caller has activated the arrow.
    void StartGame(float fSpeed, Way* way);
    // Stands on waypoint iPoint facing waypoint iPoint + 1.
    void UpdatePositionForNewPoint(int32_t iPoint);
    float GetCurrentSpeed() const { return fSpeed; }
    void RemoveFromGame(bool bEndOfWay);
};
