#pragma once
// A placed turret: its kind and level values from the turret tables, the enemies inside its
// range (kept from trigger events), the targets it chooses by its shooting priority with the
// player's main target first, its turning body with 24 direction frames, and its fire: instant
// gun hits, homing projectiles, flame and acid sprays, and the Tesla's two continuous beams.
// Turret objects come from one pool per kind; `StartGame` prepares one on its parcel, `Activate`
// makes the purchase final, and switching the object off returns it to its pool.
//
// The two enumerations index the turret tables, the profile's upgrade array, the hover menu's
// pools and buttons and its priority radio buttons.
//
// Index of this file:
//   [SECTION] Kinds and shooting priorities
//   [SECTION] Settings and state
//   [SECTION] Placing, upgrading and the range
//   [SECTION] Targets and fire
//   [SECTION] Engine hooks
//   [SECTION] Inside the turret

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class CircleCollider2D;
class Enemy;
class GameObject;
class ShootPoint;
class SpriteRenderer;
class TeslaBolt;
struct Sprite;

class Turret : public Component {
  public:
    // ---- [SECTION] Kinds and shooting priorities ------------------------------------------------
    enum class TurretTypes : int32_t {
        Gun = 0,
        Slow = 1,
        Plasma = 2,
        Flame = 3,
        Acid = 4,
        Rocket = 5,
        Tesla = 6,
        None = -1
    };

    enum class ShootPriority : int32_t {
        FirstContact = 0,
        LastContact = 1,
        Fastest = 2,
        Slowest = 3,
        Strongest = 4,
        Weakest = 5
    };

    // The value name; the number for a value without one.
    static std::string ToString(TurretTypes t) {
        switch (t) {
            case TurretTypes::Gun:
                return "Gun";
            case TurretTypes::Slow:
                return "Slow";
            case TurretTypes::Plasma:
                return "Plasma";
            case TurretTypes::Flame:
                return "Flame";
            case TurretTypes::Acid:
                return "Acid";
            case TurretTypes::Rocket:
                return "Rocket";
            case TurretTypes::Tesla:
                return "Tesla";
            case TurretTypes::None:
                return "None";
        }
        return std::to_string(static_cast<int32_t>(t));
    }

    // ---- [SECTION] Settings and state -----------------------------------------------------------
    // Scene settings and state, in the order of the turret's design.
    TurretTypes turretType = TurretTypes::Gun;     // (scene)
    std::vector<ShootPoint*> listShootPoints;      // per turret level (scene)
    std::vector<const Sprite*> listSpritesLevel0;  // N direction frames each (scene); frame i
    std::vector<const Sprite*> listSpritesLevel1;  // faces i × fAnglePerSprite degrees,
    std::vector<const Sprite*> listSpritesLevel2;  // counter-clockwise from +x
    GameObject* goGunShoot = nullptr;              // muzzle flash (scene; Gun only)
    TeslaBolt* teslaBolt_0 = nullptr;              // (scene; Tesla only)
    TeslaBolt* teslaBolt_1 = nullptr;
    float fGunShootInt = 0.05f;  // half period of the flash blink
    float fGunShootIntRem = 0.0f;
    bool bActive = false;
    ShootPriority shootPriority = ShootPriority::FirstContact;
    bool bRotEnable = true;
    bool bRotReady = true;
    int32_t iLevel = 0;
    float fShotDamage = 0.0f;
    float fShotSecRem = 0.0f;
    float fShotSecMax = 0.5f;
    SpriteRenderer* spriteRenderer = nullptr;
    float fRotPerSec = 360.0f;
    float fRot = 0.0f;  // degrees in [0, 360), counter-clockwise from +x
    float fAnglePerSprite = 0.0f;
    float fRotSprite = 0.0f;
    int32_t iSpriteCur = 0;
    float fSlowPer = 0.0f;
    int32_t iBarrelNo = 0;
    float fDamagePerSec = 0.0f;
    float fDamagePerSecAcid = 0.0f;
    float fEffectTime = 0.0f;
    CircleCollider2D* cirCol2d = nullptr;
    float fFlameRad = 1.0f;
    std::vector<Enemy*> listEnemy;   // inside the range, in order of entry
    std::vector<Enemy*> listTarget;  // iTargetCount slots, nullptr for an empty one
    int32_t iTargetCount = 1;
    bool bOrderedListDirty = true;
    SpriteRenderer* srTurRadius = nullptr;  // the range disc (scene)
    bool bMachGunShooting = false;
    bool bTeslaShooting_0 = false;
    bool bTeslaShooting_1 = false;

    // ---- [SECTION] Placing, upgrading and the range ---------------------------------------------
    Turret();

    // Prepares a turret taken from its pool for level `iNewLevel`; not active yet.
    void StartGame(int32_t iNewLevel);
    // Damage, interval, effect, range and body frames of `iLevel` from the tables; the next
    // shot waits one full interval and the priority returns to FirstContact.
    void SetLevelValues();
    void UpgradeLevel();
    // The purchase is final: the turret joins the level and its first shot may leave 0.1 s on.
    void Activate();
    void ShowRadius();
    void HideRadius();
    // An enemy switched off anywhere leaves the range list.
    void OnEnemyDisable(Enemy* enemy);
    void OnEnemyMainTargetUpdate();

    // ---- [SECTION] Targets and fire -------------------------------------------------------------
    // Recomputes `listTarget` when it is stale; the flags exclude slowed / acid enemies.
    void FindTarget(bool bExcludeSlowed, bool bExludeAcid);
    // This kind's damage multiplier against the enemy's main type.
    float GetDamageMult(const Enemy* enemy) const;
    // The shot clock and this frame's fire.
    void Shot();
    void SetMachGunShooting(bool bShooting);
    void SetTeslaShooting_0(bool bShooting);
    void SetTeslaShooting_1(bool bShooting);
    // The aiming step: turns toward slot 0 and shows the frame for the direction.
    void UpdateSpriteRot();

    // ---- [SECTION] Engine hooks -----------------------------------------------------------------
    void Update() override;
    void OnTriggerEnter2D(CircleCollider2D* other) override;
    void OnTriggerExit2D(CircleCollider2D* other) override;
    void OnDisable() override;

  private:
    // ---- [SECTION] Inside the turret ------------------------------------------------------------
    // Step 2 of the frame: the staleness checks and the target choice.
    void RefreshTargets();
    void ShowBodyFrame();
    ShootPoint* CurrentShootPoint() const;
    Enemy* Slot(int32_t i) const;
    void ShootTesla(Enemy* target, TeslaBolt* bolt, Vector3 vMuzzle);
    void ShootArea(Enemy* e);
    static Enemy* EnemyOf(CircleCollider2D* other);

    // Reused scratch lists, so selection and the area pass allocate nothing once warm.
    std::vector<Enemy*> listGone_;
    std::vector<Enemy*> listPass_;
};
