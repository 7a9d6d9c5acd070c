#include "enemies/Enemy.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battlefield/Way.h"
#include "core/AidSettings.h"
#include "core/Level.h"
#include "core/Pooler.h"
#include "enemies/LeakReport.h"
#include "enemies/WaveMngr.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "presentation/SoundMngr.h"
#include "turrets/MainTarget.h"
#include "turrets/SpriteAnim.h"
#include "turrets/Turret.h"

namespace {
constexpr int kEnemyLayer = 8;

bool LevelPaused() {
    return Level::ins && Level::ins->bPaused;
}
}  // namespace

Enemy::Enemy() {
    // Entries stay until the enemy leaves play (a winding way enters ranges again), and the
    // two lists trade storage at each switch-off, so both get room for a full field of
    // turrets when the pool is made and spawns never allocate.
    constexpr size_t kTurretRoom = 160;
    listTurretCollide.reserve(kTurretRoom);
    listTurretNotify_.reserve(kTurretRoom);
}

void Enemy::Start() {
    if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
    // Enemies walk through each other and nothing listens for one meeting another; on a
    // crowded way those pairs would outnumber all the others.
    if (auto* col = GetComponent<CircleCollider2D>()) {
        col->layer = kEnemyLayer;
        Physics2D::IgnoreLayerCollision(kEnemyLayer, kEnemyLayer);
    }
}

void Enemy::StartGame(const EnemyInfo& enemyInfo_, Way* way_) {
    if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
    listTurretCollide.clear();
    way = way_;
    enemyInfo = enemyInfo_;
    fSlowPer = fSlowSec = 0.0f;
    fDamagePerSecAcid = fAcidEffectTime = 0.0f;
    fHealth = fHealthPre = enemyInfo.fHealth;
    // Standing on waypoint 0 facing waypoint 1 needs two waypoints; with fewer the enemy
    // would read past the end of the way, so it never enters play.
    if (!way || way->listPoints.size() < 2) {
        Debug::Log("Enemy:StartGame : way has fewer than 2 points " +
                   (way ? way->gameObject->name : std::string("(none)")));
        gameObject->SetActive(false);
        return;
    }
    iPointTarget = 1;
    UpdatePositionForNewPoint(0);
    if (spriteRenderer) spriteRenderer->color = Color::white();
    SetHealthBar();
    UpdateColor();
    if (Level::ins) Level::ins->OnEnemySpawn(this);
}

void Enemy::UpdatePositionForNewPoint(int32_t iPoint) {
    auto i = static_cast<size_t>(iPoint);
    Vector3 from = way->listPoints[i]->transform->position();
    Vector3 dir = way->listPoints[i + 1]->transform->position() - from;
    dir.z = 0.0f;
    transform->SetPosition(Level::GetFixedPosZ({from.x, from.y, 0.0f}));
    float len = dir.magnitude();
    vForward = len > 1e-5f ? dir / len : Vector3{};
    auto k = static_cast<size_t>(enemyInfo.enemyType);
    if (!spriteRenderer) return;
    if (k >= listSpriteSet.size()) {
        Debug::Log("Enemy:UpdatePositionForNewPoint : missing sprite set " +
                   EnemyInfo::ToString(enemyInfo.enemyType));
        return;
    }
    const EnemySpriteSet& set = listSpriteSet[k];
    if (std::fabs(vForward.x) > std::fabs(vForward.y))
        spriteRenderer->sprite = vForward.x > 0.0f ? set.spriteRight : set.spriteLeft;
    else
        spriteRenderer->sprite = vForward.y > 0.0f ? set.spriteTop : set.spriteBottom;
}

void Enemy::Update() {
    if (LevelPaused() || !way) return;
    float dt = Time::deltaTime;

    if (fSlowSec > 0.0f) {
        fSlowSec -= dt;
        if (fSlowSec <= 0.0f) {
            fSlowPer = fSlowSec = 0.0f;
            UpdateColor();
        }
    }

    if (fAcidEffectTime > 0.0f) {
        fAcidEffectTime -= dt;
        Damage(fDamagePerSecAcid * dt);
        if (!gameObject->activeSelf()) return;
        if (fAcidEffectTime <= 0.0f) {
            fDamagePerSecAcid = fAcidEffectTime = 0.0f;
            UpdateColor();
        }
    }

    Vector3 target = way->listPoints[static_cast<size_t>(iPointTarget)]->transform->position();
    Vector3 pos = transform->position();
    float d0 = Vector3::Distance(pos, target);
    pos += vForward * (enemyInfo.fSpeed * (1.0f - fSlowPer) * dt);
    transform->SetPosition(pos);
    // A segment of zero length (a waypoint repeated) gives no direction to move away along;
    // the enemy already stands on its target, so it counts as passed instead of stalling the
    // wave for ever.
    bool passed = Vector3::Distance(pos, target) > d0 || vForward == Vector3{};
    if (passed) {
        if (static_cast<size_t>(iPointTarget) + 1 >= way->listPoints.size()) {
            RemoveFromGame(true);
            return;
        }
        UpdatePositionForNewPoint(iPointTarget);
        iPointTarget += 1;
    }
    SetHealthBar();
}

void Enemy::Damage(float fDamage) {
    // A hit that arrives after the enemy has left play (a stray projectile, a second spray
    // particle in the same frame) would pay the kill twice and explode a pooled object.
    if (!gameObject->activeSelf()) {
        Debug::Log("Enemy:Damage : enemy not in play " + gameObject->name);
        return;
    }
    fHealth -= fDamage;
    SetHealthBar();
    if (fHealth > 0.0f) return;
    SoundMngr::PlayExplosion();
    PutDestroyAnim();
    RemoveFromGame(false);
}

void Enemy::DamagePre(float fDamage) {
    fHealthPre -= fDamage;
}

void Enemy::Slow(float fSlowPer_, float fSlowSec_) {
    fSlowPer = std::max(fSlowPer, fSlowPer_);
    fSlowSec = std::max(fSlowSec, fSlowSec_);
    UpdateColor();
}

void Enemy::Acid(float fDamagePerSecAcid_, float fAcidEffectTime_) {
    fDamagePerSecAcid = std::max(fDamagePerSecAcid, fDamagePerSecAcid_);
    fAcidEffectTime = std::max(fAcidEffectTime, fAcidEffectTime_);
    UpdateColor();
}

float Enemy::GetCurrentSpeed() const {
    return enemyInfo.fSpeed * (1.0f - fSlowPer);
}

void Enemy::OnTurretCollide(Turret* turret) {
    listTurretCollide.push_back(turret);
}

void Enemy::OnTurrectDisable(Turret* turret) {
    auto it = std::find(listTurretCollide.begin(), listTurretCollide.end(), turret);
    if (it != listTurretCollide.end()) listTurretCollide.erase(it);
}

void Enemy::OnBecomeEnemyMainTarget() {
    UpdateColor();
}

void Enemy::OnLoseEnemyMainTarget() {
    UpdateColor();
}

void Enemy::UpdateColor() {
    if (!spriteRenderer) return;
    const AidPalette& palette = AidSettings::Palette();
    Color c = Color::clear();
    if (Level::ins && Level::ins->enemyMainTarget == this)
        c = palette.colorMainTarget;
    else if (fAcidEffectTime > 0.0f)
        c = palette.colorAcid;
    else if (fSlowSec > 0.0f)
        c = palette.colorSlow;
    spriteRenderer->overlay = c.a > 0.0f ? Color{c.r, c.g, c.b, kStatusMix} : Color::clear();
}

Color Enemy::StatusColor() const {
    if (!spriteRenderer || spriteRenderer->overlay.a <= 0.0f) return Color::white();
    const Color o = spriteRenderer->overlay;
    return {o.r, o.g, o.b, 1.0f};
}

void Enemy::SetHealthBar() {
    if (!srHealthBarGreen) return;
    // The bar's own art is green; the colour-blind-safe palette tints a plain bar instead.
    if (!spHealthBarArt_) spHealthBarArt_ = srHealthBarGreen->sprite;
    const AidPalette& palette = AidSettings::Palette();
    if (!spHealthBarPlain_) {
        spHealthBarPlain_ = Sprites::Find("aid_healthbar");
        if (!spHealthBarPlain_) spHealthBarPlain_ = spHealthBarArt_;
    }
    srHealthBarGreen->sprite = palette.bArtColours ? spHealthBarArt_ : spHealthBarPlain_;
    srHealthBarGreen->color = palette.bArtColours ? Color::white() : palette.colorHealth;
    // Below zero the bar would flip to the other side of its pivot; a record without health
    // would divide by zero.
    float f = enemyInfo.fHealth > 0.0f ? std::max(fHealth, 0.0f) / enemyInfo.fHealth : 0.0f;
    srHealthBarGreen->transform->localScale = {f, 1.0f, 1.0f};
}

void Enemy::PutDestroyAnim() {
    if (!poolerExp) return;
    GameObject* go = poolerExp->GetGo();
    if (!go) return;
    go->transform->SetPosition(transform->position());
    go->SetActive(true);
    if (auto* anim = go->GetComponent<SpriteAnim>()) anim->StartGame(true);
    AidSettings::DimFlash(go);
}

void Enemy::RemoveFromGame(bool bEndOfWay) {
    if (Level::ins) {
        if (bEndOfWay) {
            const int32_t iLifeBefore = Level::ins->iLifeRem;
            Level::ins->LifeLose(1);
            if (LeakReport::ins)
                LeakReport::ins->OnEnemyLeak(enemyInfo.enemyType, way,
                                             WaveMngr::ins ? WaveMngr::ins->iWaveNo : 1,
                                             iLifeBefore - Level::ins->iLifeRem);
        } else {
            Level::ins->AddCoin(enemyInfo.iKillCoin);
            Level::ins->AddExp(enemyInfo.iKillExp);
        }
        Level::ins->OnEnemyHide(this);
    }
    gameObject->SetActive(false);
}

void Enemy::OnDisable() {
    if (Level::ins && Level::ins->enemyMainTarget == this) {
        if (MainTarget::ins) MainTarget::ins->SelectTarget(this);
        // Without a marker nothing else would let go of an enemy that has left play.
        if (Level::ins->enemyMainTarget == this) Level::ins->enemyMainTarget = nullptr;
        UpdateColor();
    }
    listTurretNotify_.clear();
    std::swap(listTurretNotify_, listTurretCollide);
    for (Turret* t : listTurretNotify_) t->OnEnemyDisable(this);
    listTurretNotify_.clear();
}
