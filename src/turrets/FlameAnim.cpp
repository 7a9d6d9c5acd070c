/*
 * Plays one spray puff and damages whatever it overlaps. A start method stores the damage figures
 * and calls `Begin`, which resets the animation and takes a hold on the spray sound; trigger
 * events keep `listEnemy` current, and `Update` advances the frames, moves the puff and then deals
 * damage. Running out of frames switches the object off and gives up the sound, so each
 * `StartSpray` is matched by one `StopSpray`.
 */
#include "turrets/FlameAnim.h"

#include <algorithm>

#include "core/Level.h"
#include "enemies/Enemy.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "turrets/WeaponSoundHooks.h"

namespace {
// Enough room that the lists never grow during play.
constexpr size_t kTouchCapacity = 128;
}  // namespace

FlameAnim::FlameAnim() {
    // At construction, not creation: a pool member is first switched on deep into play.
    listEnemy.reserve(kTouchCapacity);
    listPass_.reserve(kTouchCapacity);
}

void FlameAnim::Awake() {
    spriteRenderer = GetComponent<SpriteRenderer>();
    if (spriteRenderer) colorSprite = spriteRenderer->color;
    // Six frames at 30 fps give 0.2 s per frame, so the whole puff lasts about 1.2 s.
    fSpriteChangeTime = static_cast<float>(listSprite.size()) / fFps;
}

// Acid figures from an earlier use may remain in the object; `turretType` keeps `Update` from
// applying them.
void FlameAnim::StartGameFlame(Vector3 vForwardNew, float fDamagePerSecNew) {
    fDamagePerSec = fDamagePerSecNew;
    turretType = Turret::TurretTypes::Flame;
    Begin(vForwardNew);
}

void FlameAnim::StartGameAcid(Vector3 vForwardNew, float fDamagePerSecNew,
                              float fDamagePerSecAcidNew, float fAcidEffectTimeNew) {
    fDamagePerSec = fDamagePerSecNew;
    fDamagePerSecAcid = fDamagePerSecAcidNew;
    fAcidEffectTime = fAcidEffectTimeNew;
    turretType = Turret::TurretTypes::Acid;
    Begin(vForwardNew);
}

void FlameAnim::Begin(Vector3 vForwardNew) {
    const float len = vForwardNew.magnitude();
    // A zero-length direction leaves the puff standing still instead of dividing by zero.
    vForward = len > 0.00001f ? vForwardNew / len : Vector3{};
    iSprite = 0;
    fSpriteTime = 0.0f;
    if (spriteRenderer) {
        // This tint lasts for the first frame only; the first frame change restores `colorSprite`.
        spriteRenderer->color = {1, 1, 1, fAlphaMult};
        if (!listSprite.empty()) spriteRenderer->sprite = listSprite[0];
    }
    listEnemy.clear();
    WeaponSoundHooks::StartSpray();
}

void FlameAnim::Update() {
    if (Level::ins && Level::ins->bPaused) return;
    const float dt = Time::deltaTime;
    const auto n = static_cast<int32_t>(listSprite.size());
    fSpriteTime += dt;
    if (fSpriteTime > fSpriteChangeTime) {
        // A long update can pass several frames: 0.5 s at 0.2 s per frame advances two and keeps
        // 0.1 s.
        while (fSpriteTime > fSpriteChangeTime) {
            fSpriteTime -= fSpriteChangeTime;
            ++iSprite;
            // Without frames the spray ends here (a zero change time would loop for ever).
            if (iSprite >= n || fSpriteChangeTime <= 0.0f) {
                iSprite = 0;
                gameObject->SetActive(false);
                WeaponSoundHooks::StopSpray();
                listEnemy.clear();
                return;
            }
        }
        if (spriteRenderer) {
            spriteRenderer->sprite = listSprite[static_cast<size_t>(iSprite)];
            spriteRenderer->color = colorSprite;
        }
    }

    transform->SetPosition(transform->position() + vForward * (fSpeed * dt));

    listPass_.assign(listEnemy.begin(), listEnemy.end());
    const bool bAcid = turretType == Turret::TurretTypes::Acid;
    for (Enemy* e : listPass_) {
        // The copy can still name an enemy that died or left play since it touched the spray, so
        // each is checked before being hurt.
        if (!e->gameObject->activeInHierarchy() || e->fHealth <= 0.0f) continue;
        e->Damage(fDamagePerSec * dt);
        if (!bAcid) continue;
        // Taking the larger value means overlapping puffs do not add up, and a weaker one cannot
        // reduce acid already there: 10 against a new 6 stays 10.
        e->fDamagePerSecAcid = std::max(e->fDamagePerSecAcid, fDamagePerSecAcid);
        e->fAcidEffectTime = std::max(e->fAcidEffectTime, fAcidEffectTime);
        e->UpdateColor();
    }
}

void FlameAnim::OnTriggerEnter2D(CircleCollider2D* other) {
    if (!other->gameObject->CompareTag("Enemy")) return;
    if (auto* e = other->gameObject->GetComponent<Enemy>()) listEnemy.push_back(e);
}

void FlameAnim::OnTriggerExit2D(CircleCollider2D* other) {
    if (!other->gameObject->CompareTag("Enemy")) return;
    auto* e = other->gameObject->GetComponent<Enemy>();
    if (!e) return;
    auto it = std::find(listEnemy.begin(), listEnemy.end(), e);
    // Not finding the enemy is normal, since `Begin` and the end of the spray both empty the list.
    if (it != listEnemy.end()) listEnemy.erase(it);
}
