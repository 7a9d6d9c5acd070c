#pragma once
// An enemy in play: a pooled object (tag "Enemy", circle trigger) that walks one way from its
// first to its last waypoint with a sprite per direction and a health bar, can be slowed and
// put under acid, takes damage, and leaves play killed (paying its coins and experience to
// the level) or at the end of its way (costing one life). It keeps the turrets whose range it
// has entered, so that they forget it when it is switched off.

#include <cstdint>
#include <vector>

#include "enemies/EnemyInfo.h"
#include "enemies/EnemySpriteSet.h"
#include "platform/Component.h"
#include "platform/Math.h"

class Pooler;
struct Sprite;
class SpriteRenderer;
class Turret;
class Way;

class Enemy final : public Component {
  public:
    // One sprite set per kind, indexed by the EnemyTypes value (scene).
    std::vector<EnemySpriteSet> listSpriteSet;
    // Explosion animations (scene).
    Pooler* poolerExp = nullptr;
    // The green part of the health bar; its x scale is the health fraction (scene).
    SpriteRenderer* srHealthBarGreen = nullptr;
    EnemyInfo enemyInfo;
    float fHealth = 0.0f;
    // Health left after every projectile already launched at it lands; only ever decreases.
    float fHealthPre = 0.0f;
    int32_t iPointTarget = 0;
    Way* way = nullptr;
    Vector3 vForward{};
    SpriteRenderer* spriteRenderer = nullptr;
    float fSlowPer = 0.0f;
    float fSlowSec = 0.0f;
    // Turrets whose range it entered, in order of entry (duplicates possible).
    std::vector<Turret*> listTurretCollide;
    float fDamagePerSecAcid = 0.0f;
    float fAcidEffectTime = 0.0f;

    Enemy();

    void Start() override;
    void Update() override;
    // Leaving play: clears the main target if it is this enemy and tells its turrets.
    void OnDisable() override;

    // Puts the pooled enemy into play on waypoint 0 of `way` (the caller has activated it).
    void StartGame(const EnemyInfo& enemyInfo, Way* way);
    // Direct damage; at 0 or below the enemy explodes, pays and leaves play.
    void Damage(float fDamage);
    // Books damage a launched projectile will deal: lowers fHealthPre only.
    void DamagePre(float fDamage);
    // Each value keeps the larger of the running and the new one.
    void Slow(float fSlowPer, float fSlowSec);
    void Acid(float fDamagePerSecAcid, float fAcidEffectTime);
    // Units per second after slowing.
    float GetCurrentSpeed() const;
    void OnTurretCollide(Turret* turret);
    void OnTurrectDisable(Turret* turret);
    void OnBecomeEnemyMainTarget();
    void OnLoseEnemyMainTarget();

    // Main target red, else acid green, else slowed light blue, else none: the palette's
    // colour overlaid on the body's art (see kStatusMix).
    void UpdateColor();
    // The status colour the body is drawn toward, opaque; white with no status.
    Color StatusColor() const;
    // How far the body's art moves toward its status colour. A multiplied tint vanishes on
    // art of its own hue (green acid on a green tank); a blend this strong reads on every
    // kind's art and still shows its shape and shading.
    static constexpr float kStatusMix = 0.8f;
    void SetHealthBar();
    void PutDestroyAnim();
    void RemoveFromGame(bool bEndOfWay);
    // Stands on waypoint iPoint facing waypoint iPoint + 1, with that direction's sprite.
    void UpdatePositionForNewPoint(int32_t iPoint);

    static constexpr Color kColorMainTarget{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Color kColorAcid{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Color kColorSlow{0.5803922f, 0.84313726f, 1.0f, 1.0f};

  private:
    // The turret list is walked from here while the turrets are told, so a turret that
    // answers by calling OnTurrectDisable cannot change the list under the walk.
    std::vector<Turret*> listTurretNotify_;
    const Sprite* spHealthBarArt_ = nullptr;
    const Sprite* spHealthBarPlain_ = nullptr;
};
