#include "enemies/Enemy.h"

#include <algorithm>
#include <cmath>

#include "battlefield/Way.h"
#include "core/Level.h"
#include "core/Pooler.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "turrets/MainTarget.h"
#include "turrets/SpriteAnim.h"
#include "turrets/Turret.h"

void Enemy::Start() {
    if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
}

void Enemy::StartGame(const EnemyInfo& info, Way* way_) {
    if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
    listTurretCollide.clear();
    way = way_;
    enemyInfo = info;
    iPointTarget = 1;
    if (way && way->listPoints.size() >= 2) UpdatePositionForNewPoint(0);
    fSlowPer = fSlowSec = 0.0f;
    fHealth = fHealthPre = enemyInfo.fHealth;
    if (spriteRenderer) spriteRenderer->color = Color::white();
    fDamagePerSecAcid = fAcidEffectTime = 0.0f;
    SetHealthBar();
    UpdateColor();
    if (Level::ins) Level::ins->OnEnemySpawn(this);
}

void Enemy::UpdatePositionForNewPoint(int32_t iPoint) {
    const auto i = static_cast<size_t>(iPoint);
    const Vector3 from = way->listPoints[i]->transform->position();
    Vector3 dir = way->listPoints[i + 1]->transform->position() - from;
    dir.z = 0.0f;
    transform->SetPosition(Level::GetFixedPosZ({from.x, from.y, 0.0f}));
    const float len = dir.magnitude();
    vForward = len > 1e-5f ? dir / len : Vector3{};
    const auto k = static_cast<size_t>(enemyInfo.enemyType);
    if (!spriteRenderer || k >= listSpriteSet.size()) return;
    const EnemySpriteSet& set = listSpriteSet[k];
    if (std::fabs(vForward.x) > std::fabs(vForward.y))
        spriteRenderer->sprite = vForward.x > 0.0f ? set.spriteRight : set.spriteLeft;
    else
        spriteRenderer->sprite = vForward.y > 0.0f ? set.spriteTop : set.spriteBottom;
}

void Enemy::Update() {
    if (Level::ins && Level::ins->bPaused) return;
    const float dt = Time::deltaTime;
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
    if (!way || static_cast<size_t>(iPointTarget) >= way->listPoints.size()) return;
    const Vector3 target =
        way->listPoints[static_cast<size_t>(iPointTarget)]->transform->position();
    Vector3 pos = transform->position();
    const float d0 = Vector3::Distance(pos, target);
    pos += vForward * (enemyInfo.fSpeed * (1.0f - fSlowPer) * dt);
    transform->SetPosition(pos);
    if (Vector3::Distance(pos, target) > d0) {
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
    fHealth -= fDamage;
    SetHealthBar();
    if (fHealth > 0.0f) return;
    PutDestroyAnim();
    RemoveFromGame(false);
}

void Enemy::DamagePre(float fDamage) {
    fHealthPre -= fDamage;
}

void Enemy::Slow(float fSlowPerNew, float fSlowSecNew) {
    fSlowPer = std::max(fSlowPer, fSlowPerNew);
    fSlowSec = std::max(fSlowSec, fSlowSecNew);
    UpdateColor();
}

void Enemy::Acid(float fDamagePerSecAcidNew, float fAcidEffectTimeNew) {
    fDamagePerSecAcid = std::max(fDamagePerSecAcid, fDamagePerSecAcidNew);
    fAcidEffectTime = std::max(fAcidEffectTime, fAcidEffectTimeNew);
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
    if (Level::ins && Level::ins->enemyMainTarget == this)
        spriteRenderer->color = {1, 0, 0, 1};
    else if (fAcidEffectTime > 0.0f)
        spriteRenderer->color = {0, 1, 0, 1};
    else if (fSlowSec > 0.0f)
        spriteRenderer->color = {0.5803922f, 0.84313726f, 1, 1};
    else
        spriteRenderer->color = Color::white();
}

void Enemy::SetHealthBar() {
    if (srHealthBarGreen && enemyInfo.fHealth > 0.0f)
        srHealthBarGreen->transform->localScale = {std::max(fHealth, 0.0f) / enemyInfo.fHealth, 1,
                                                   1};
}

void Enemy::PutDestroyAnim() {
    if (!poolerExp) return;
    GameObject* go = poolerExp->GetGo();
    if (!go) return;
    go->transform->SetPosition(transform->position());
    go->SetActive(true);
    if (auto* anim = go->GetComponent<SpriteAnim>()) anim->StartGame(true);
}

void Enemy::RemoveFromGame(bool bEndOfWay) {
    if (Level::ins) {
        if (bEndOfWay) {
            Level::ins->LifeLose(1);
        } else {
            Level::ins->AddCoin(enemyInfo.iKillCoin);
            Level::ins->AddExp(enemyInfo.iKillExp);
        }
        Level::ins->OnEnemyHide(this);
    }
    gameObject->SetActive(false);
}

void Enemy::OnDisable() {
    if (Level::ins && Level::ins->enemyMainTarget == this && MainTarget::ins)
        MainTarget::ins->SelectTarget(this);
    for (Turret* t : listTurretCollide) t->OnEnemyDisable(this);
}
