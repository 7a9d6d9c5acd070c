/*
 * Runs a placed turret from pool to firing: preparing it for its parcel, tracking the enemies in
 * its range, choosing targets, turning the body and dealing damage. Trigger events and enemy or
 * main-target notices mostly edit the range list or set bOrderedListDirty; the choice itself waits
 * for Update, which refreshes targets, then aims, then fires, so each step uses what the previous
 * one left. StartGame must come before Activate, since Update does nothing until bActive is set.
 * Level values are copied from TurUpgMngr when a level is set and are not read again during fire.
 * Enemies are held as plain pointers that this code never frees.
 */
#include "turrets/Turret.h"

#include <algorithm>
#include <cmath>

#include "core/AidSettings.h"
#include "core/Level.h"
#include "core/Pooler.h"
#include "enemies/Enemy.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "platform/StableMath.h"
#include "platform/Time.h"
#include "turrets/Bullet.h"
#include "turrets/FlameAnim.h"
#include "turrets/ShootPoint.h"
#include "turrets/TeslaBolt.h"
#include "turrets/TurUpgMngr.h"
#include "turrets/TurretHooks.h"
#include "turrets/WeaponSoundHooks.h"

namespace {
// Room for every enemy a range can hold in a busy level, so the lists never grow in play.
constexpr size_t kRangeCapacity = 256;

// Null counts as inactive, so empty slots can be passed straight in. A switched-off enemy may stay
// listed for a while, so its object must remain valid memory until it has been dropped.
bool IsActive(const Enemy* e) {
    return e != nullptr && e->gameObject->activeInHierarchy();
}

// Erasing keeps the order of the remaining entries, which FirstContact and LastContact rely on;
// swapping in the last element would break them. An enemy that is not listed is ignored.
void RemoveFirst(std::vector<Enemy*>& list, Enemy* e) {
    auto it = std::find(list.begin(), list.end(), e);
    if (it != list.end()) list.erase(it);
}

// Without a level the game counts as running.
bool Paused() {
    return Level::ins && Level::ins->bPaused;
}
}  // namespace

Turret::Turret() {
    // Runs for every turret constructed, so Register has to bear repeated calls.
    TurretHooks::Register();
    listEnemy.reserve(kRangeCapacity);
    listTarget.reserve(2);
    listGone_.reserve(kRangeCapacity);
    listPass_.reserve(kRangeCapacity);
}

Enemy* Turret::Slot(int32_t i) const {
    // Before StartGame the list is empty, and kinds other than Tesla get one slot, so asking for
    // slot 1 there gives null instead of reading past the end.
    return i < static_cast<int32_t>(listTarget.size()) ? listTarget[static_cast<size_t>(i)]
                                                       : nullptr;
}

ShootPoint* Turret::CurrentShootPoint() const {
    // Callers treat null as a zero muzzle offset, so a level without a shoot point fires from the
    // turret's own position.
    if (iLevel < 0 || iLevel >= static_cast<int32_t>(listShootPoints.size())) return nullptr;
    return listShootPoints[static_cast<size_t>(iLevel)];
}

// ---------------------------------------------------------------------------------------------
// Lifecycle and level values

void Turret::StartGame(int32_t iNewLevel) {
    bActive = false;
    spriteRenderer = GetComponent<SpriteRenderer>();
    cirCol2d = GetComponent<CircleCollider2D>();
    const auto n = listSpritesLevel0.size();
    // Without frames a turn could not pick one; a full circle per frame keeps the arithmetic
    // finite and the body simply keeps its sprite.
    fAnglePerSprite = n > 0 ? 360.0f / static_cast<float>(n) : 360.0f;
    listEnemy.clear();
    // The setter is called while its flag still holds the state from the previous use, so a beam
    // sound that was left running is stopped before the flags are cleared at the end.
    if (teslaBolt_0) {
        teslaBolt_0->gameObject->SetActive(false);
        SetTeslaShooting_0(false);
    }
    if (teslaBolt_1) {
        teslaBolt_1->gameObject->SetActive(false);
        SetTeslaShooting_1(false);
    }
    iLevel = iNewLevel;
    const Vector3 p = transform->position();
    transform->SetPosition(Level::GetFixedPosZ({p.x, p.y, 0.0f}));
    // Slow and Tesla bodies do not turn. With bRotEnable false, Shot skips its aiming check and
    // UpdateSpriteRot never changes their frame.
    const bool bStill = turretType == TurretTypes::Slow || turretType == TurretTypes::Tesla;
    bRotEnable = !bStill;
    bRotReady = bStill;
    iBarrelNo = 0;
    iTargetCount = turretType == TurretTypes::Tesla ? 2 : 1;
    fRot = fRotSprite = bStill ? 0.0f : 270.0f;
    // Must precede SetLevelValues, which draws this frame. With 24 frames each covers 15 degrees,
    // so a turning turret starts at 270 / 15 = frame 18.
    iSpriteCur = static_cast<int32_t>(fRot / fAnglePerSprite);
    SetLevelValues();
    ShowRadius();
    // Gives the list its fixed size, two slots for Tesla and one otherwise. FindTarget fills these
    // slots but never adds any.
    listTarget.assign(static_cast<size_t>(iTargetCount), nullptr);
    bOrderedListDirty = true;
    bMachGunShooting = bTeslaShooting_0 = bTeslaShooting_1 = false;
}

void Turret::SetLevelValues() {
    TurUpgMngr* tables = TurUpgMngr::ins;
    // Without the tables the damage, timing and range values keep whatever they held before, and
    // the frame is not redrawn.
    if (!tables) {
        Debug::Log("Turret:SetLevelValues : no TurUpgMngr for " + gameObject->name);
        return;
    }
    fDamagePerSec = tables->GetBaseValuePerSec(turretType, iLevel);
    const float t = tables->GetBaseTime(turretType, iLevel);
    fShotSecRem = t;
    fShotSecMax = t;
    // One shot carries the damage of a whole interval, so the average stays at fDamagePerSec: 10
    // per second with a 0.5 s interval gives 5 per shot.
    fShotDamage = t * fDamagePerSec;
    // Levels 0, 1 and 2 slow by 0.3, 0.4 and 0.5.
    fSlowPer = 0.3f + 0.1f * static_cast<float>(iLevel);
    fEffectTime = tables->GetEffectTime(turretType, iLevel);
    fDamagePerSecAcid = fDamagePerSec;
    const float r = tables->GetRadius(turretType, iLevel);
    if (cirCol2d) cirCol2d->radius = r;
    // The disc is scaled by the diameter plus a margin of 0.5, so a radius of 2 gives a scale of
    // 4.5.
    if (srTurRadius) srTurRadius->transform->localScale = {2 * r + 0.5f, 2 * r + 0.5f, 1};
    shootPriority = ShootPriority::FirstContact;
    ShowBodyFrame();
}

void Turret::ShowBodyFrame() {
    // Every level other than 0 and 1 draws from the level 2 frames.
    const std::vector<const Sprite*>& frames = iLevel == 0   ? listSpritesLevel0
                                               : iLevel == 1 ? listSpritesLevel1
                                                             : listSpritesLevel2;
    if (spriteRenderer && iSpriteCur >= 0 && iSpriteCur < static_cast<int32_t>(frames.size()))
        spriteRenderer->sprite = frames[static_cast<size_t>(iSpriteCur)];
}

void Turret::UpgradeLevel() {
    // No upper bound is checked here, so the caller decides whether another level exists. The
    // turret keeps its active state, its range list and its current slots.
    iLevel += 1;
    SetLevelValues();
}

void Turret::Activate() {
    bActive = true;
    if (Level::ins) Level::ins->OnTurretSpawn(this);
    // Replaces the full interval set by SetLevelValues, so it has to run after StartGame.
    fShotSecRem = 0.1f;
    // Trigger events fill the range list even before activation, so enemies may already be waiting
    // to be chosen.
    bOrderedListDirty = true;
    HideRadius();
}

void Turret::ShowRadius() {
    if (srTurRadius) srTurRadius->enabled = true;
}

void Turret::HideRadius() {
    if (srTurRadius) srTurRadius->enabled = false;
}

void Turret::OnDisable() {
    // Walks the live list, so OnTurrectDisable must not call back into OnEnemyDisable on this
    // turret: the erase would invalidate the loop.
    for (Enemy* e : listEnemy) e->OnTurrectDisable(this);
    if (Level::ins) Level::ins->OnTurretHide(this);
    // Update never reaches Shot before activation, so a turret that was only being placed has no
    // firing sound to stop. The level is told in either case.
    if (!bActive) return;
    if (turretType == TurretTypes::Gun) SetMachGunShooting(false);
    if (turretType == TurretTypes::Tesla) {
        SetTeslaShooting_0(false);
        SetTeslaShooting_1(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Range bookkeeping

Enemy* Turret::EnemyOf(CircleCollider2D* other) {
    if (!other->gameObject->CompareTag("Enemy")) return nullptr;
    return other->gameObject->GetComponent<Enemy>();
}

void Turret::OnTriggerEnter2D(CircleCollider2D* other) {
    Enemy* enemy = EnemyOf(other);
    if (!enemy) return;
    listEnemy.push_back(enemy);
    // Under FirstContact and LastContact a newcomer forces a new choice only if it is the main
    // target or a slot is free, so the turret stays on its present target. Under the other
    // priorities any newcomer might rank higher.
    if ((Level::ins && Level::ins->enemyMainTarget == enemy) ||
        (shootPriority != ShootPriority::FirstContact &&
         shootPriority != ShootPriority::LastContact) ||
        Slot(0) == nullptr || (iTargetCount > 1 && Slot(1) == nullptr))
        bOrderedListDirty = true;
    enemy->OnTurretCollide(this);
}

void Turret::OnTriggerExit2D(CircleCollider2D* other) {
    Enemy* enemy = EnemyOf(other);
    if (!enemy) return;
    // The slot still points at the enemy that left. The flag makes the next Update choose again
    // before it aims or fires.
    if (Slot(0) == enemy || (iTargetCount > 1 && Slot(1) == enemy)) bOrderedListDirty = true;
    RemoveFirst(listEnemy, enemy);
}

void Turret::OnEnemyDisable(Enemy* enemy) {
    // The flag is not needed here: RefreshTargets notices by itself when a slot holds a
    // switched-off enemy. This can run in the middle of ShootArea, through a kill.
    RemoveFirst(listEnemy, enemy);
}

void Turret::OnEnemyMainTargetUpdate() {
    bOrderedListDirty = true;
}

// ---------------------------------------------------------------------------------------------
// The frame

void Turret::Update() {
    // A pause also freezes the shot clock, since only Shot advances it.
    if (Paused() || !bActive) return;
    RefreshTargets();
    UpdateSpriteRot();
    Shot();
}

void Turret::RefreshTargets() {
    if (!bOrderedListDirty) {
        Enemy* s0 = Slot(0);
        Enemy* s1 = Slot(1);
        // Catches changes that raise no flag: a target switched off, or a free slot while enough
        // enemies are listed to fill it.
        if ((s0 && !IsActive(s0)) || (!s0 && !listEnemy.empty()) ||
            (iTargetCount > 1 && !s1 && listEnemy.size() >= 2) ||
            (iTargetCount > 1 && s1 && !IsActive(s1)))
            bOrderedListDirty = true;
    }
    const bool bSlow = turretType == TurretTypes::Slow;
    const bool bAcid = turretType == TurretTypes::Acid;
    // Slow and acid effects run out without notifying the turret, so these kinds choose again
    // every frame.
    if (bSlow || bAcid) bOrderedListDirty = true;
    FindTarget(bSlow, bAcid);
    // The first pass skips enemies already affected. If that leaves nobody, the second accepts
    // them, so a Slow turret facing only slowed enemies still fires.
    if ((bSlow || bAcid) && Slot(0) == nullptr) {
        // The first FindTarget cleared the flag, and without setting it again the second call
        // would return at once.
        bOrderedListDirty = true;
        FindTarget(false, false);
    }
}

void Turret::FindTarget(bool bExcludeSlowed, bool bExludeAcid) {
    if (!bOrderedListDirty) return;
    bOrderedListDirty = false;
    std::fill(listTarget.begin(), listTarget.end(), nullptr);
    // Before StartGame there are no slots, and the code below writes to listTarget[0] unchecked.
    if (listTarget.empty()) return;
    const size_t slots = listTarget.size();
    listGone_.clear();

    // Walks one entry: false for a switched-off one (collected) or one not eligible.
    auto eligible = [&](Enemy* e) {
        if (!IsActive(e)) {
            listGone_.push_back(e);
            return false;
        }
        // A fHealthPre of exactly 0 still qualifies; only a value below 0 rules the enemy out.
        // Shot applies the same limit before firing.
        return e->fHealthPre >= 0.0f && !(bExcludeSlowed && e->fSlowSec > 0.0f) &&
               !(bExludeAcid && e->fAcidEffectTime > 0.0f);
    };

    switch (shootPriority) {
        case ShootPriority::FirstContact:
        case ShootPriority::LastContact: {
            const bool bFront = shootPriority == ShootPriority::FirstContact;
            size_t filled = 0;
            const size_t n = listEnemy.size();
            // Stops once the slots are full, so switched-off enemies further along stay listed
            // until a later walk reaches them.
            for (size_t k = 0; k < n && filled < slots; ++k) {
                // LastContact reads from the back: with four enemies, k = 0 takes index 3.
                Enemy* e = listEnemy[bFront ? k : n - 1 - k];
                if (eligible(e)) listTarget[filled++] = e;
            }
            break;
        }
        default: {
            auto key = [this](const Enemy* e) {
                return shootPriority == ShootPriority::Fastest ||
                               shootPriority == ShootPriority::Slowest
                           ? e->GetCurrentSpeed()
                           : e->fHealth;
            };
            const bool bHigher = shootPriority == ShootPriority::Fastest ||
                                 shootPriority == ShootPriority::Strongest;
            // The comparison is strict, so on a tie the enemy that entered first keeps its slot.
            auto better = [&](const Enemy* a, const Enemy* b) {
                return bHigher ? key(a) > key(b) : key(a) < key(b);
            };
            // Finds the best two in one walk. With Strongest and healths 5, 9, 7: 5 takes slot 0,
            // 9 moves it to slot 1, then 7 replaces 5, leaving 9 and 7.
            for (Enemy* c : listEnemy) {
                if (!eligible(c)) continue;
                if (!listTarget[0]) {
                    listTarget[0] = c;
                } else if (better(c, listTarget[0])) {
                    if (slots > 1) listTarget[1] = listTarget[0];
                    listTarget[0] = c;
                } else if (slots > 1 && (!listTarget[1] || better(c, listTarget[1]))) {
                    listTarget[1] = c;
                }
            }
            break;
        }
    }

    // Removal waits until here because the loops above are still walking listEnemy.
    for (Enemy* e : listGone_) RemoveFirst(listEnemy, e);

    Enemy* mt = Level::ins ? Level::ins->enemyMainTarget : nullptr;
    // The main target takes slot 0 if it is in range, regardless of priority and of the slow and
    // acid exclusions. If it was already in slot 1, the two entries swap, so no enemy fills both
    // slots.
    if (mt && std::find(listEnemy.begin(), listEnemy.end(), mt) != listEnemy.end() &&
        listTarget[0] != mt) {
        if (slots > 1) listTarget[1] = listTarget[0];
        listTarget[0] = mt;
    }
}

float Turret::GetDamageMult(const Enemy* enemy) const {
    // Rows by turret kind, columns Air, Tank, Other.
    static constexpr float kMult[7][3] = {
        {1.0f, 0.7f, 1.0f},  // Gun
        {1.0f, 1.0f, 1.0f},  // Slow
        {0.6f, 1.0f, 1.0f},  // Plasma
        {0.6f, 1.0f, 0.6f},  // Flame
        {0.6f, 0.6f, 1.0f},  // Acid
        {1.0f, 1.0f, 1.0f},  // Rocket
        {1.0f, 1.0f, 1.0f},  // Tesla
    };
    const auto k = static_cast<int32_t>(turretType);
    // Rejects None, which is -1 and would index before the table.
    if (!enemy || k < 0 || k >= 7) return 1.0f;
    const auto m = static_cast<int32_t>(enemy->enemyInfo.GetMainType());
    // Main types beyond the third share the Other column.
    return kMult[k][std::clamp(m, 0, 2)];
}

// ---------------------------------------------------------------------------------------------
// Aiming

void Turret::UpdateSpriteRot() {
    // Without a target this stays false, which holds a turning turret's fire. Still kinds ignore
    // it, so Shot goes on and can switch their beams off.
    bRotReady = false;
    Enemy* e = Slot(0);
    if (!e) return;
    Vector3 aim = e->transform->position();
    if (turretType == TurretTypes::Flame || turretType == TurretTypes::Acid) {
        // Sprays aim a quarter second ahead at the slowed speed: speed 2 with fSlowPer 0.5 gives a
        // lead of 0.25.
        const float lead = 0.25f * e->enemyInfo.fSpeed * (1.0f - e->fSlowPer);
        aim.x += e->vForward.x * lead;
        aim.y += e->vForward.y * lead;
    }
    const Vector3 p = transform->position();
    const float a = Mathf::AngleDeg(aim.x - p.x, aim.y - p.y);
    const float d = std::fabs(a - fRot);
    const float step = std::min(fRotPerSec * Time::deltaTime, d);
    float sign;
    // Takes the shorter way round. From 350 to 10 degrees d is 340, so although the goal is the
    // smaller number the turret turns upward through 360.
    if (a < fRot)
        sign = d > 180.0f ? 1.0f : -1.0f;
    else
        sign = d > 180.0f ? -1.0f : 1.0f;
    fRot += step * sign;
    while (fRot >= 360.0f) fRot -= 360.0f;
    while (fRot < 0.0f) fRot += 360.0f;
    bRotReady = std::fabs(fRot - a) <= fAnglePerSprite;
    // Rounds to the nearest frame: with 15 degrees per frame, 50 gives (50 + 7.5) / 15 = 3.83, so
    // frame 3 and fRotSprite 45.
    const auto k = static_cast<int32_t>((fRot + fAnglePerSprite / 2) / fAnglePerSprite);
    fRotSprite = static_cast<float>(k) * fAnglePerSprite;
    if (!bRotEnable) {
        bRotReady = true;
        return;
    }
    const auto n = static_cast<int32_t>(listSpritesLevel0.size());
    // With no frames this is -1, and the check below leaves the sprite alone.
    const int32_t i = std::min(k, n - 1);
    if (i != iSpriteCur && i >= 0) {
        iSpriteCur = i;
        ShowBodyFrame();
    }
}

// ---------------------------------------------------------------------------------------------
// Firing

void Turret::SetMachGunShooting(bool bShooting) {
    // Shot calls this every frame; passing on only real changes keeps sound starts and stops
    // paired.
    if (bShooting == bMachGunShooting) return;
    if (bShooting)
        WeaponSoundHooks::StartMachineGun();
    else
        WeaponSoundHooks::StopMachineGun();
    bMachGunShooting = bShooting;
}

void Turret::SetTeslaShooting_0(bool bShooting) {
    // Both beams use the same start and stop hooks, so each has its own flag and a Tesla with two
    // targets makes two starts and owes two stops.
    if (bShooting == bTeslaShooting_0) return;
    if (bShooting)
        WeaponSoundHooks::StartTesla();
    else
        WeaponSoundHooks::StopTesla();
    bTeslaShooting_0 = bShooting;
}

void Turret::SetTeslaShooting_1(bool bShooting) {
    if (bShooting == bTeslaShooting_1) return;
    if (bShooting)
        WeaponSoundHooks::StartTesla();
    else
        WeaponSoundHooks::StopTesla();
    bTeslaShooting_1 = bShooting;
}

void Turret::ShootTesla(Enemy* target, TeslaBolt* bolt, Vector3 vMuzzle) {
    const float ox = Random::Range(0.0f, 0.2f);
    const float oy = Random::Range(0.0f, 0.2f);
    if (bolt) {
        bolt->gameObject->SetActive(true);
        bolt->vBegin = transform->position() + vMuzzle;
        const Vector3 t = target->transform->position();
        bolt->vEnd = {t.x + ox, t.y + oy, t.z};
    }
    // Beam damage is spread over frames and bypasses the shot clock: 30 per second over a 0.02 s
    // frame deals 0.6 before the multiplier. It applies even without a bolt object.
    target->Damage(fDamagePerSec * Time::deltaTime * GetDamageMult(target));
}

void Turret::Shot() {
    const float dt = Time::deltaTime;
    // The clock also runs while there is no target, so a turret that has waited long enough fires
    // as soon as it is aimed. Overdue time is not saved up, because a shot resets it to the full
    // interval.
    fShotSecRem -= dt;
    const bool bGun = turretType == TurretTypes::Gun;
    auto gunOff = [&] {
        SetMachGunShooting(false);
        if (goGunShoot) goGunShoot->SetActive(false);
    };
    if (bRotEnable && !bRotReady) {
        if (bGun) gunOff();
        return;
    }
    const bool bTesla = turretType == TurretTypes::Tesla;
    if (bTesla) {
        // Has to come before the return for an empty slot 0, or the beams would stay lit after the
        // last target is gone.
        if (!Slot(0)) {
            SetTeslaShooting_0(false);
            if (teslaBolt_0) teslaBolt_0->gameObject->SetActive(false);
        }
        if (!Slot(1)) {
            SetTeslaShooting_1(false);
            if (teslaBolt_1) teslaBolt_1->gameObject->SetActive(false);
        }
    }
    Enemy* e = Slot(0);
    if (!e) {
        if (bGun) gunOff();
        return;
    }
    ShootPoint* sp = CurrentShootPoint();
    if (bTesla) {
        const float a = Random::Range(0.0f, 359.0f);
        const Vector3 vMuzzle = sp ? sp->GetShootPoint(a) : Vector3{};
        // The first beam may kill its target, which also empties nothing here: the slots are
        // replaced by the next frame's checks.
        Enemy* e1 = Slot(1);
        SetTeslaShooting_0(true);
        ShootTesla(e, teslaBolt_0, vMuzzle);
        // Checked again because the first beam's damage has just been dealt and may have switched
        // this enemy off too.
        if (IsActive(e1)) {
            SetTeslaShooting_1(true);
            ShootTesla(e1, teslaBolt_1, vMuzzle);
        }
    }
    if (bGun) {
        fGunShootIntRem -= dt;
        SetMachGunShooting(true);
        if (goGunShoot) {
            // The counter falls from twice fGunShootInt to 0 and the flash shows during the upper
            // half: with 0.05, it is on for about 0.05 s and off for 0.05 s.
            goGunShoot->SetActive(fGunShootIntRem >= fGunShootInt);
            AidSettings::DimFlash(goGunShoot);
            if (fGunShootIntRem < 0.0f) fGunShootIntRem = 2 * fGunShootInt;
            goGunShoot->transform->SetPosition(transform->position() +
                                               (sp ? sp->GetShootPoint(fRotSprite) : Vector3{}));
            goGunShoot->transform->SetRotation(fRot);
        } else if (fGunShootIntRem < 0.0f) {
            fGunShootIntRem = 2 * fGunShootInt;
        }
    }
    if (fShotSecRem > 0.0f) return;
    // The shot is withheld and the clock left expired, so the next eligible target can be fired at
    // without another full wait.
    if (e->fHealthPre < 0.0f) {
        bOrderedListDirty = true;
        return;
    }
    fShotSecRem = fShotSecMax;
    const float m = GetDamageMult(e);
    const float D = fShotDamage * m;
    const Vector3 pos = transform->position();
    Level* level = Level::ins;
    // Gives null for a missing pool or when the pool hands out nothing; otherwise the object is
    // switched on before it is set up.
    auto take = [](Pooler* pool) -> GameObject* {
        if (!pool) return nullptr;
        GameObject* go = pool->GetGo();
        if (go) go->SetActive(true);
        return go;
    };
    switch (turretType) {
        case TurretTypes::Gun:
            e->Damage(D);
            break;
        case TurretTypes::Slow: {
            // Projectile kinds report the damage through DamagePre at launch and hand the same D
            // to the bullet; only the Gun case calls Damage directly here.
            e->DamagePre(D);
            GameObject* go = take(level ? level->poolerBulletIce : nullptr);
            if (!go) break;
            go->transform->SetPosition(pos + (sp ? sp->vCenter : Vector3{}));
            if (auto* b = go->GetComponent<Bullet>())
                b->StartGameIce(e->gameObject, fSlowPer, fEffectTime, D);
            break;
        }
        case TurretTypes::Plasma: {
            e->DamagePre(D);
            GameObject* go = take(level ? level->poolerPlasma : nullptr);
            if (!go) break;
            go->transform->SetRotation(fRot);
            // The position follows the drawn frame's angle so the shot leaves the visible muzzle,
            // while the rotation uses the exact fRot.
            go->transform->SetPosition(pos + (sp ? sp->GetShootPoint(fRotSprite) : Vector3{}));
            if (auto* b = go->GetComponent<Bullet>()) b->StartGamePlasma(e->gameObject, D);
            break;
        }
        case TurretTypes::Rocket: {
            e->DamagePre(D);
            GameObject* go = take(level ? level->poolerRocket : nullptr);
            if (!go) break;
            go->transform->SetRotation(fRot);
            float b = 0.0f;
            if (iLevel == 2) {
                // At level 2 rockets leave from alternating sides, 0.25 either way from the centre
                // line.
                b = iBarrelNo == 0 ? -0.25f : 0.25f;
                iBarrelNo = 1 - iBarrelNo;
            }
            const float r = fRot * Mathf::Deg2Rad;
            // The firing direction turned 90 degrees counter-clockwise. At fRot 0 it is (0, 1), so
            // barrel 0 fires from 0.25 below the muzzle and barrel 1 from 0.25 above.
            const Vector3 up{-StableMath::Sin(r), StableMath::Cos(r), 0.0f};
            go->transform->SetPosition(pos + (sp ? sp->GetShootPoint(fRotSprite) : Vector3{}) +
                                       up * b);
            if (auto* bullet = go->GetComponent<Bullet>())
                bullet->StartGameRocket(e->gameObject, D);
            break;
        }
        case TurretTypes::Flame:
        case TurretTypes::Acid:
            ShootArea(e);
            break;
        // Tesla ends up here; its damage was already dealt by the beams above.
        default:
            break;
    }
}

void Turret::ShootArea(Enemy* e) {
    const bool bAcid = turretType == TurretTypes::Acid;
    Level* level = Level::ins;
    Pooler* pool = level ? (bAcid ? level->poolerAcid : level->poolerFlame) : nullptr;
    // Without a spray object only the visual part is lost; the damage pass below still runs.
    GameObject* go = pool ? pool->GetGo() : nullptr;
    ShootPoint* sp = CurrentShootPoint();
    const Vector3 vMuzzle = sp ? sp->GetShootPoint(fRotSprite) : Vector3{};
    if (go) {
        go->SetActive(true);
        go->transform->SetRotation(fRot);
        go->transform->SetPosition(transform->position() + vMuzzle);
    }
    const float m = GetDamageMult(e);
    const Vector3 t = e->transform->position();
    const float fRad2 = fFlameRad * fFlameRad;
    // A kill removes its enemy from `listEnemy` at once; the pass walks a copy so that every
    // other enemy is still hit exactly once.
    listPass_.assign(listEnemy.begin(), listEnemy.end());
    for (Enemy* x : listPass_) {
        // An earlier hit in this same pass may have switched this one off.
        if (!IsActive(x)) continue;
        const Vector3 xp = x->transform->position();
        const float dx = xp.x - t.x, dy = xp.y - t.y;
        // The aimed enemy is always hit; others must be within fFlameRad of it, compared as
        // squares to avoid a root. An enemy 0.5 away on both axes gives 0.5, inside a radius of 1.
        // Enemies outside the turret's own range are not in the copy and go unharmed.
        if (x != e && dx * dx + dy * dy > fRad2) continue;
        const float mx = GetDamageMult(x);
        x->Damage(fDamagePerSec * mx * fShotSecMax);
        if (!bAcid) continue;
        // Acid does not stack: strength and duration each keep the larger value. An enemy at 8 per
        // second for 3 s, hit with 5 for 4 s, ends at 8 for 4 s.
        x->fDamagePerSecAcid = std::max(x->fDamagePerSecAcid, fDamagePerSec * mx);
        x->fAcidEffectTime = std::max(x->fAcidEffectTime, fEffectTime);
        x->UpdateColor();
    }
    auto* spray = go ? go->GetComponent<FlameAnim>() : nullptr;
    if (!spray) return;
    if (bAcid)
        spray->StartGameAcid(vMuzzle, fDamagePerSec * m, fDamagePerSecAcid * m, fEffectTime);
    else
        spray->StartGameFlame(vMuzzle, fDamagePerSec * m);
}
