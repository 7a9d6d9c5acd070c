/*
 * Carries a pooled projectile from launch to explosion. A launch method stores target, damage and
 * speed, then StartGame resets the flight; Update turns and moves the bullet each frame until its
 * trigger meets the target or the target goes inactive, and both ways end in Explode. Because the
 * object is reused, a launch has to overwrite whatever the last flight changed.
 */
#include "turrets/Bullet.h"

#include <cmath>

#include "core/AidSettings.h"
#include "core/Level.h"
#include "core/Pooler.h"
#include "enemies/Enemy.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/StableMath.h"
#include "platform/Time.h"
#include "turrets/SpriteAnim.h"
#include "turrets/WeaponSoundHooks.h"

void Bullet::Awake() {
    spriteRenderer = GetComponent<SpriteRenderer>();
}

void Bullet::StartGameIce(GameObject* goTarget_, float fSlowPer_, float fSlowSec_, float fDamage_) {
    goTarget = goTarget_;
    fSlowPer = fSlowPer_;
    fSlowSec = fSlowSec_;
    fDamage = fDamage_;
    bulletType = BulletType::Ice;
    fSpeed = 8.0f;
    WeaponSoundHooks::PlayIce();
    StartGame();
}

void Bullet::StartGamePlasma(GameObject* goTarget_, float fDamage_) {
    goTarget = goTarget_;
    fDamage = fDamage_;
    bulletType = BulletType::Plasma;
    fSpeed = 5.0f;
    WeaponSoundHooks::PlayPlasma();
    StartGame();
}

void Bullet::StartGameRocket(GameObject* goTarget_, float fDamage_) {
    goTarget = goTarget_;
    fDamage = fDamage_;
    bulletType = BulletType::Rocket;
    // Update raises fSpeed during a rocket's flight, so the slow start must be set again at each
    // launch.
    fSpeed = 0.5f;
    audioRocket = WeaponSoundHooks::PlayRocket();
    StartGame();
}

void Bullet::StartGame() {
    if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
    // Explode switched the renderer off; without this a reused bullet would fly unseen.
    if (spriteRenderer) spriteRenderer->enabled = true;
    fFlyTime = 0.0f;
}

void Bullet::Update() {
    if (Level::ins && Level::ins->bPaused) return;
    if (!goTarget || !goTarget->activeInHierarchy()) {
        Explode();
        return;
    }
    Vector3 pos = transform->position();
    const Vector3 target = goTarget->transform->position();
    const float a = Mathf::AngleDeg(target.x - pos.x, target.y - pos.y);
    transform->SetRotation(a);
    const float dt = Time::deltaTime;
    fFlyTime += dt;
    // The growth compounds: at 60 frames a second each step multiplies the speed by about 1.083,
    // taking 0.5 to a little over 10 by 0.65 s.
    if (bulletType == BulletType::Rocket && fFlyTime < 0.65f) fSpeed += fSpeed * dt * 5.0f;
    const float r = a * Mathf::Deg2Rad;
    // The step is not cut short at the target. The trigger alone decides a hit, and a bullet that
    // overshoots turns back on the next frame.
    pos += Vector3{StableMath::Cos(r), StableMath::Sin(r), 0.0f} * (fSpeed * dt);
    transform->SetPosition(pos);
}

void Bullet::OnTriggerEnter2D(CircleCollider2D* other) {
    if (!goTarget || other->gameObject != goTarget) return;
    if (auto* enemy = goTarget->GetComponent<Enemy>()) {
        switch (bulletType) {
            case BulletType::Ice:
                enemy->Slow(fSlowPer, fSlowSec);
                enemy->Damage(fDamage);
                break;
            case BulletType::Rocket:
            case BulletType::Plasma:
                enemy->Damage(fDamage);
                break;
            case BulletType::Poison:
                break;
        }
    }
    Explode();
}

void Bullet::Explode() {
    if (audioRocket) {
        audioRocket->Stop();
        audioRocket = nullptr;
    }
    if (spriteRenderer) spriteRenderer->enabled = false;
    gameObject->SetActive(false);
    if ((bulletType == BulletType::Rocket || bulletType == BulletType::Plasma) && poolerExp) {
        GameObject* go = poolerExp->GetGo();
        // The bullet itself is already switched off here, so without an explosion object only the
        // visuals are lost.
        if (!go) return;
        go->transform->SetPosition(transform->position());
        go->SetActive(true);
        if (auto* anim = go->GetComponent<SpriteAnim>()) anim->StartGame(true);
        AidSettings::DimFlash(go);
    }
}
