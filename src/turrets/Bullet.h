#pragma once
// A homing projectile (ice bullet, plasma ball, rocket) that flies at one enemy, hits only that
// enemy and passes through everything else, applies its damage and effect, and for plasma and
// rockets leaves an explosion animation. A bullet whose target has left play explodes where it
// is, without damage. Bombs launch rockets through it too.

#include <cstdint>

#include "platform/Component.h"

class AudioSource;
class CircleCollider2D;
class GameObject;
class Pooler;
class SpriteRenderer;

class Bullet : public Component {
  public:
    enum class BulletType : int32_t { Ice = 0, Rocket = 1, Poison = 2, Plasma = 3 };

    GameObject* goTarget = nullptr;
    BulletType bulletType = BulletType::Ice;
    Pooler* poolerExp = nullptr;  // explosion animations (scene)
    float fSpeed = 8.0f;          // world units per second
    float fDamage = 0.0f;
    float fSlowPer = 0.0f;
    float fSlowSec = 0.0f;
    float fFlyTime = 0.0f;
    SpriteRenderer* spriteRenderer = nullptr;
    AudioSource* audioRocket = nullptr;  // the rocket's flight sound while it plays

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(CircleCollider2D* other) override;

    // Launches of a bullet the caller has taken from its pool, switched on, placed and turned.
    void StartGameIce(GameObject* goTarget, float fSlowPer, float fSlowSec, float fDamage);
    void StartGamePlasma(GameObject* goTarget, float fDamage);
    void StartGameRocket(GameObject* goTarget, float fDamage);
    void StartGame();
    // Ends the flight: back to the pool, with an explosion for rockets and plasma.
    void Explode();
};
