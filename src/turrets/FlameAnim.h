#pragma once
// A flame or acid spray puff: drifts away from the muzzle while it plays its frames, burns every
// enemy it touches each frame and, for acid, leaves acid on them. It switches itself off after
// its last frame, releasing its hold on the spray sound.

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "turrets/Turret.h"

class CircleCollider2D;
class Enemy;
class SpriteRenderer;
struct Sprite;

class FlameAnim : public Component {
  public:
    float fFps = 30.0f;
    std::vector<const Sprite*> listSprite;  // (scene)
    SpriteRenderer* spriteRenderer = nullptr;
    int32_t iSprite = 0;
    // Seconds per frame: the number of frames divided by `fFps`.
    float fSpriteChangeTime = 0.0f;
    float fSpriteTime = 0.0f;
    Vector3 vForward{};   // unit direction of travel
    float fSpeed = 1.2f;  // drift, world units per second
    float fAlphaMult = 0.9f;
    float fDamagePerSec = 0.0f;
    float fDamagePerSecAcid = 0.0f;
    float fAcidEffectTime = 0.0f;
    std::vector<Enemy*> listEnemy;  // enemies touching the spray
    Turret::TurretTypes turretType = Turret::TurretTypes::Flame;
    Color colorSprite = Color::white();

    FlameAnim();
    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(CircleCollider2D* other) override;
    void OnTriggerExit2D(CircleCollider2D* other) override;

    // Starts a spray the caller has taken from its pool, switched on, placed and turned; the
    // spray drifts along `vForward` (the muzzle offset it left from).
    void StartGameFlame(Vector3 vForward, float fDamagePerSec);
    void StartGameAcid(Vector3 vForward, float fDamagePerSec, float fDamagePerSecAcid,
                       float fAcidEffectTime);

  private:
    void Begin(Vector3 vForwardNew);
    std::vector<Enemy*> listPass_;  // the damage pass walks a copy: kills may change the list
};
