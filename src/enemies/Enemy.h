#pragma once
// An enemy in play: walks its way, can be slowed and put under acid, takes damage, and leaves
// play killed (paying coins and experience) or at the end of its way (costing a life). It keeps
// the turrets whose range it entered so that they forget it when it is switched off.
//
// Minimal version written with the turrets so that combat can be built and tested; the
// enemies work replaces it with the complete component.

#include <cstdint>
#include <vector>

#include "enemies/EnemyInfo.h"
#include "enemies/EnemySpriteSet.h"
#include "platform/Component.h"
#include "platform/Math.h"

class Pooler;
class SpriteRenderer;
class Turret;
class Way;

class Enemy : public Component {
  public:
    std::vector<EnemySpriteSet> listSpriteSet;  // one per kind (scene)
    Pooler* poolerExp = nullptr;
    SpriteRenderer* srHealthBarGreen = nullptr;
    EnemyInfo enemyInfo;
    float fHealth = 0.0f;
    float fHealthPre = 0.0f;
    int32_t iPointTarget = 0;
    Way* way = nullptr;
    Vector3 vForward{};
    SpriteRenderer* spriteRenderer = nullptr;
    float fSlowPer = 0.0f;
    float fSlowSec = 0.0f;
    std::vector<Turret*> listTurretCollide;
    float fDamagePerSecAcid = 0.0f;
    float fAcidEffectTime = 0.0f;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void StartGame(const EnemyInfo& enemyInfo, Way* way);
    void Damage(float fDamage);
    void DamagePre(float fDamage);
    void Slow(float fSlowPer, float fSlowSec);
    void Acid(float fDamagePerSecAcid, float fAcidEffectTime);
    float GetCurrentSpeed() const;
    void OnTurretCollide(Turret* turret);
    void OnTurrectDisable(Turret* turret);
    void OnBecomeEnemyMainTarget();
    void OnLoseEnemyMainTarget();
    void UpdateColor();
    void SetHealthBar();
    void PutDestroyAnim();
    void RemoveFromGame(bool bEndOfWay);
    void UpdatePositionForNewPoint(int32_t iPoint);
};
