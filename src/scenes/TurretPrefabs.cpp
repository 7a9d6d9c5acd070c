/*
 * Assembles turrets in code: a prefab is a closure that creates a root with body, range and Turret
 * component, then adds children for muzzles, range disc and the effects of certain kinds. The
 * Turret component is given pointers to these parts before the root is returned. Each sprite
 * lookup has a white square to fall back on, so a turret can be built without any art. The
 * main-target marker is made in the same way.
 */
#include "scenes/TurretPrefabs.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "turrets/MainTarget.h"
#include "turrets/ShootPoint.h"
#include "turrets/TeslaBolt.h"

namespace {

// Tints the body's white square. This set is separate from TurretLook::Placeholder and differs
// from it for some kinds: Gun is 0xb0b8c0 here and 0xc9b458 there.
Color KindColor(Turret::TurretTypes type) {
    switch (type) {
        case Turret::TurretTypes::Gun:
            return Color::Hex(0xb0b8c0);
        case Turret::TurretTypes::Slow:
            return Color::Hex(0x7fd4ff);
        case Turret::TurretTypes::Plasma:
            return Color::Hex(0xc77dff);
        case Turret::TurretTypes::Flame:
            return Color::Hex(0xff8c1a);
        case Turret::TurretTypes::Acid:
            return Color::Hex(0x8cff1a);
        case Turret::TurretTypes::Rocket:
            return Color::Hex(0xe0e070);
        case Turret::TurretTypes::Tesla:
            return Color::Hex(0x4da6ff);
        case Turret::TurretTypes::None:
            break;
    }
    return Color::white();
}

// The frame is padded to two digits but the level is not: level 1, frame 5 ends in "_1_05".
std::string FrameName(Turret::TurretTypes type, int level, int frame) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", frame);
    return "turret_" + Turret::ToString(type) + "_" + std::to_string(level) + "_" + buf;
}

// A child with a sprite; without the real sprite a tinted square of `placeholderSize` units.
SpriteRenderer* MakeChildSprite(const std::string& name, Transform* parent, Vector3 localPos,
                                const std::string& sprite, Color fallback, float placeholderSize) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform->localPosition = localPos;
    auto* sr = go->AddComponent<SpriteRenderer>();
    // The fallback colour and size apply to the square only; a sprite that is found keeps the
    // renderer's default colour and the object's default scale.
    if (const Sprite* s = Sprites::Find(sprite)) {
        sr->sprite = s;
    } else {
        sr->sprite = Sprites::White();
        sr->color = fallback;
        go->transform->localScale = {placeholderSize, placeholderSize, 1};
    }
    return sr;
}

// How far the muzzle sits from the body's centre at each turret level, as the art draws the
// barrels (Slow and Tesla shoot from the centre).
float Muzzle(Turret::TurretTypes type, int level) {
    // The level indexes these tables directly, so it must be 0, 1 or 2.
    static constexpr float kGun[3] = {0.36f, 0.40f, 0.44f};
    static constexpr float kSpray[3] = {0.34f, 0.38f, 0.42f};
    static constexpr float kRocket[3] = {0.30f, 0.32f, 0.32f};
    switch (type) {
        case Turret::TurretTypes::Gun:
            return kGun[level];
        case Turret::TurretTypes::Plasma:
        case Turret::TurretTypes::Flame:
        case Turret::TurretTypes::Acid:
            return kSpray[level];
        case Turret::TurretTypes::Rocket:
            return kRocket[level];
        // A radius of zero puts all seven muzzle points on the centre.
        default:
            return 0.0f;
    }
}

}  // namespace

// The closure copies the type, so the prefab can be kept and called repeatedly, each call making
// an independent turret.
Prefab TurretPrefab(Turret::TurretTypes type) {
    return [type](Transform* parent) {
        GameObject* go = GameObject::Create("Turret_" + Turret::ToString(type), parent);
        auto* body = go->AddComponent<SpriteRenderer>();
        auto* range = go->AddComponent<CircleCollider2D>();
        range->radius = 1.5f;
        range->isStatic = true;  // ranges only look for enemies, never at each other
        auto* turret = go->AddComponent<Turret>();
        turret->turretType = type;
        turret->spriteRenderer = body;
        turret->cirCol2d = range;

        const bool bStill = type == Turret::TurretTypes::Slow || type == Turret::TurretTypes::Tesla;
        std::vector<const Sprite*>* lists[3] = {
            &turret->listSpritesLevel0, &turret->listSpritesLevel1, &turret->listSpritesLevel2};
        // A missing frame still takes up an entry, as a white square, so the index in each list
        // stays equal to the frame number.
        for (int level = 0; level < 3; ++level) {
            lists[level]->reserve(kTurretFrameCount);
            for (int k = 0; k < kTurretFrameCount; ++k) {
                const Sprite* s = Sprites::Find(FrameName(type, level, k));
                lists[level]->push_back(s ? s : Sprites::White());
            }
        }
        // Frame 18 faces down, as 18 steps of 15 degrees make 270. Slow and Tesla start on frame 0
        // instead.
        body->sprite = turret->listSpritesLevel0[bStill ? 0 : 18];
        // The placeholder square is a whole parcel; the real art brings its own colours.
        if (!Sprites::Find(FrameName(type, 0, 0))) body->color = KindColor(type);

        // Shoot points are pushed in level order, so entry n of the list belongs to level n.
        for (int level = 0; level < 3; ++level) {
            GameObject* spGo =
                GameObject::Create("ShootPoint_" + std::to_string(level), go->transform);
            auto* sp = spGo->AddComponent<ShootPoint>();
            sp->vCenter = {0, 0, 0};
            // Seven points cover 0 to 90 degrees in steps of 15. For a level 0 Gun, i = 2 gives 30
            // degrees at radius 0.36, which is about (0.31, 0.18).
            for (int i = 0; i < 7; ++i) {
                const float a = static_cast<float>(15 * i) * Mathf::Deg2Rad;
                // Slightly nearer the camera than the body, so flashes and shots lie on top.
                const float r = Muzzle(type, level);
                sp->vList[static_cast<size_t>(i)] = {r * std::cos(a), r * std::sin(a), -0.01f};
            }
            turret->listShootPoints.push_back(sp);
        }

        // A positive z puts the disc behind the body, the opposite side from the muzzle points.
        SpriteRenderer* disc = MakeChildSprite("Radius", go->transform, {0, 0, 0.01f}, "range_disc",
                                               Color(1, 1, 1, 0.18f), 1.0f);
        // Only the renderer is switched off; the disc's object stays active, unlike the flash and
        // the bolts below.
        disc->enabled = false;
        turret->srTurRadius = disc;

        if (type == Turret::TurretTypes::Gun) {
            // At z -0.02 the flash lies in front of the muzzle points, which are at -0.01.
            SpriteRenderer* flash = MakeChildSprite("GunShoot", go->transform, {0, 0, -0.02f},
                                                    "gun_flash", Color::Hex(0xffe680), 0.15f);
            flash->gameObject->SetActive(false);
            turret->goGunShoot = flash->gameObject;
        }
        if (type == Turret::TurretTypes::Tesla) {
            // Addresses of the two fields, so that one loop can fill both.
            TeslaBolt** bolts[2] = {&turret->teslaBolt_0, &turret->teslaBolt_1};
            const bool bArt = Sprites::Find("tesla_bolt") != nullptr;
            for (int b = 0; b < 2; ++b) {
                GameObject* boltGo =
                    GameObject::Create("TeslaBolt_" + std::to_string(b), go->transform);
                auto* bolt = boltGo->AddComponent<TeslaBolt>();
                // The picture sits inside a separate stretch object, so its own offset and scale
                // survive when the stretch object is scaled. The placeholder spans x from 0 to 1;
                // scaling its parent by 3 along x makes it span 0 to 3, with the start still at 0.
                GameObject* stretch = GameObject::Create("Bolt", boltGo->transform);
                GameObject* picture = GameObject::Create("BoltSprite", stretch->transform);
                auto* sr = picture->AddComponent<SpriteRenderer>();
                if (bArt) {
                    sr->sprite = Sprites::Find("tesla_bolt");
                    bolt->fBoltWidth = 2.0f;
                } else {
                    // The placeholder square is centred: half a unit along +x it starts at
                    // the bolt's start and is one unit long at scale 1.
                    sr->sprite = Sprites::White();
                    sr->color = Color::Hex(0x9fdcff);
                    picture->transform->localPosition = {0.5f, 0, 0};
                    picture->transform->localScale = {1, 0.06f, 1};
                    bolt->fBoltWidth = 1.0f;
                }
                bolt->goBolt = stretch;
                // Bolts start inactive, so a newly built Tesla shows none.
                boltGo->SetActive(false);
                *bolts[b] = bolt;
            }
        }
        return go;
    };
}

GameObject* BuildMainTarget(Transform* parent) {
    GameObject* go = GameObject::Create("MainTarget", parent);
    auto* sr = go->AddComponent<SpriteRenderer>();
    if (const Sprite* s = Sprites::Find("main_target")) {
        sr->sprite = s;
    } else {
        sr->sprite = Sprites::White();
        sr->color = Color(1, 0.2f, 0.2f, 0.5f);
    }
    // Hides the marker while its object stays active. This applies to the real sprite and the
    // placeholder alike.
    sr->enabled = false;
    go->AddComponent<MainTarget>();
    return go;
}
