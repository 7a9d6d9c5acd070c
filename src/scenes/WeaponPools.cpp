/*
 * Builds the object pools for a level's projectiles, sprays and explosions. Each pool gets a
 * prefab, a function that creates one complete object under a given parent, with its sprite,
 * behaviour and, for bullets and sprays, a collider. Sprites are looked up when a prefab runs, and
 * a tinted white square stands in for missing art without changing the collider's world size. The
 * explosion pool comes first because the rocket and plasma prefabs carry a pointer to it.
 */
#include "scenes/WeaponPools.h"

#include <cstdio>
#include <string>
#include <utility>

#include "core/Level.h"
#include "core/Pooler.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "scenes/PoolKit.h"
#include "turrets/Bullet.h"
#include "turrets/FlameAnim.h"
#include "turrets/SpriteAnim.h"

namespace {

using PoolKit::MakePool;

// Pads the index to two digits, so "flame" and 3 give "flame_03", the form in which the frame
// sprites are named.
std::string Numbered(const std::string& stem, int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", i);
    return stem + "_" + buf;
}

// The named sprite; else the white square tinted and shrunk to `placeholderSize` units. The
// scale is returned so colliders on the same object can keep their world radius.
float SetSprite(SpriteRenderer* sr, const std::string& name, Color fallback,
                float placeholderSize) {
    // Real art keeps the renderer's own colour and the object's scale, hence the 1.
    if (const Sprite* s = Sprites::Find(name)) {
        sr->sprite = s;
        return 1.0f;
    }
    sr->sprite = Sprites::White();
    sr->color = fallback;
    sr->transform->localScale = {placeholderSize, placeholderSize, 1};
    return placeholderSize;
}

// The list has `count` entries even when art is missing: a white square fills each gap, so the
// animation keeps its length and timing.
std::vector<const Sprite*> Frames(const std::string& stem, int count) {
    std::vector<const Sprite*> list;
    for (int i = 0; i < count; ++i) {
        const Sprite* s = Sprites::Find(Numbered(stem, i));
        list.push_back(s ? s : Sprites::White());
    }
    return list;
}

Prefab BulletPrefab(std::string name, std::string sprite, Color fallback, float size,
                    Pooler* poolerExp) {
    return [=](Transform* parent) {
        GameObject* go = GameObject::Create(name, parent);
        auto* sr = go->AddComponent<SpriteRenderer>();
        const float scale = SetSprite(sr, sprite, fallback, size);
        // The object's scale multiplies the radius, so it is divided out first: at scale 0.25 the
        // local radius is 0.4, which is 0.1 in the world, the same as with real art.
        go->AddComponent<CircleCollider2D>()->radius = 0.1f / scale;
        auto* bullet = go->AddComponent<Bullet>();
        bullet->spriteRenderer = sr;
        bullet->poolerExp = poolerExp;
        return go;
    };
}

Prefab SprayPrefab(std::string name, std::string stem, Color fallback) {
    return [=](Transform* parent) {
        GameObject* go = GameObject::Create(name, parent);
        auto* sr = go->AddComponent<SpriteRenderer>();
        const float scale = SetSprite(sr, Numbered(stem, 0), fallback, 0.5f);
        go->AddComponent<CircleCollider2D>()->radius = 0.3f / scale;
        auto* spray = go->AddComponent<FlameAnim>();
        spray->listSprite = Frames(stem, 10);
        // Ten frames at 150 show each for 1/15 s: a puff lives 0.67 s and drifts 0.8 units,
        // from the muzzle to about the edge of the 1.5-unit range.
        spray->fFps = 150.0f;
        return go;
    };
}

}  // namespace

Prefab ExplosionPrefab() {
    return [](Transform* parent) {
        GameObject* go = GameObject::Create("Explosion", parent);
        auto* sr = go->AddComponent<SpriteRenderer>();
        SetSprite(sr, "explosion_00", Color::Hex(0xffb347, 0.8f), 0.6f);
        auto* anim = go->AddComponent<SpriteAnim>();
        anim->listSprite = Frames("explosion", 12);
        // Twelve frames at 240 show each for 0.05 s: a 0.6 s blast.
        anim->fFps = 240.0f;
        anim->bOneTime = true;
        return go;
    };
}

WeaponPools BuildWeaponPools(Level* level, Transform* parent, const WeaponPoolSizes& sizes) {
    WeaponPools pools;
    pools.poolerExp = MakePool("PoolExplosion", parent, sizes.iExplosion, ExplosionPrefab());
    // Ice bullets get no explosion pool, unlike rockets and plasma.
    pools.poolerBulletIce =
        MakePool("PoolBulletIce", parent, sizes.iIce,
                 BulletPrefab("BulletIce", "bullet_ice", Color::Hex(0x9fd8ff), 0.2f, nullptr));
    pools.poolerRocket = MakePool(
        "PoolRocket", parent, sizes.iRocket,
        BulletPrefab("Rocket", "bullet_rocket", Color::Hex(0xd9d9d9), 0.25f, pools.poolerExp));
    pools.poolerPlasma = MakePool(
        "PoolPlasma", parent, sizes.iPlasma,
        BulletPrefab("Plasma", "bullet_plasma", Color::Hex(0xc77dff), 0.25f, pools.poolerExp));
    pools.poolerFlame = MakePool("PoolFlame", parent, sizes.iFlame,
                                 SprayPrefab("Flame", "flame", Color::Hex(0xff8c1a, 0.8f)));
    pools.poolerAcid = MakePool("PoolAcid", parent, sizes.iAcid,
                                SprayPrefab("Acid", "acid", Color::Hex(0x8cff1a, 0.8f)));
    // Without a level the pools are handed back in the result alone. The explosion pool is not
    // among the level's fields, so callers take it from there.
    if (level) {
        level->poolerBulletIce = pools.poolerBulletIce;
        level->poolerRocket = pools.poolerRocket;
        level->poolerPlasma = pools.poolerPlasma;
        level->poolerFlame = pools.poolerFlame;
        level->poolerAcid = pools.poolerAcid;
    }
    return pools;
}
