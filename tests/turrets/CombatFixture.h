#pragma once
// A level field for combat tests: profile, turret tables, the running level with its weapon
// pools, the main-target marker, one pool per turret kind and a pool of enemies. Turrets are
// placed as the hover menu does (pool, StartGame, Activate); enemies are put on short ways of
// their own so they stand still (speed 0) or walk where a test wants them. The weapon sounds
// are counted, so tests can see registrations balance.

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "battlefield/Way.h"
#include "core/Level.h"
#include "core/Pooler.h"
#include "core/US.h"
#include "enemies/Enemy.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "scenes/EnemyPrefab.h"
#include "scenes/PoolKit.h"
#include "scenes/TurretPrefabs.h"
#include "scenes/WeaponPools.h"
#include "turrets/MainTarget.h"
#include "turrets/TurUpgMngr.h"
#include "turrets/Turret.h"
#include "turrets/WeaponSoundHooks.h"

struct CombatField {
    Level* level = nullptr;
    WeaponPools weapons;
    std::array<Pooler*, 7> turretPools{};
    Pooler* enemyPool = nullptr;
    MainTarget* mainTarget = nullptr;
    std::array<SpriteRenderer*, 3> targetButtons{};  // prev, set, next
};

class CombatFixture : public EngineFixture {
  protected:
    using TT = Turret::TurretTypes;
    using ET = EnemyInfo::EnemyTypes;

    static inline CombatField field;

    // Named frames "L<level>_<frame>" so tests can read which frame a body shows.
    static inline std::array<std::array<Sprite, kTurretFrameCount>, 3> frames;

    static inline int machineGunCount = 0, teslaCount = 0, sprayCount = 0;

    // Builds the field; `sizes` lets the busy-level tests make larger pools.
    void BuildField(WeaponPoolSizes sizes = {}, int32_t turretsPerKind = 4, int32_t enemies = 40) {
        for (int l = 0; l < 3; ++l)
            for (int k = 0; k < kTurretFrameCount; ++k)
                frames[l][k].name = "L" + std::to_string(l) + "_" + std::to_string(k);
        machineGunCount = teslaCount = sprayCount = 0;
        WeaponSoundHooks::startMachineGun = [] { ++machineGunCount; };
        WeaponSoundHooks::stopMachineGun = [] { --machineGunCount; };
        WeaponSoundHooks::startTesla = [] { ++teslaCount; };
        WeaponSoundHooks::stopTesla = [] { --teslaCount; };
        WeaponSoundHooks::startSpray = [] { ++sprayCount; };
        WeaponSoundHooks::stopSpray = [] { --sprayCount; };
        LoadScene("Combat", [sizes, turretsPerKind, enemies] {
            field = CombatField{};
            GameObject::Create("US")->AddComponent<US>();
            GameObject::Create("TurUpgMngr")->AddComponent<TurUpgMngr>();
            field.level = GameObject::Create("Level")->AddComponent<Level>();
            GameObject* pools = GameObject::Create("Pools");
            field.weapons = BuildWeaponPools(field.level, pools->transform, sizes);
            for (int t = 0; t < 7; ++t)
                field.turretPools[static_cast<size_t>(t)] =
                    PoolKit::MakePool("PoolTurret" + std::to_string(t), pools->transform,
                                      turretsPerKind, TurretPrefab(static_cast<TT>(t)));
            field.enemyPool =
                PoolKit::MakePool("PoolEnemy", pools->transform, enemies, EnemyPrefab(nullptr));
            GameObject* marker = BuildMainTarget();
            field.mainTarget = marker->GetComponent<MainTarget>();
            const char* names[3] = {"BtnTargetPrev", "BtnTargetSet", "BtnTargetNext"};
            for (int b = 0; b < 3; ++b)
                field.targetButtons[static_cast<size_t>(b)] =
                    GameObject::Create(names[b])->AddComponent<SpriteRenderer>();
            field.mainTarget->srBtnTargetPrev = field.targetButtons[0];
            field.mainTarget->srBtnTargetSet = field.targetButtons[1];
            field.mainTarget->srBtnTargetNext = field.targetButtons[2];
        });
        Step();
    }

    void TearDown() override {
        WeaponSoundHooks::Clear();
        EngineFixture::TearDown();
    }

    // Takes a turret of `type` from its pool and stands it at `at` as a purchase does.
    static Turret* Place(TT type, Vector2 at, int32_t level = 0, bool activate = true) {
        GameObject* go = field.turretPools[static_cast<size_t>(type)]->GetGo();
        go->transform->SetPosition({at.x, at.y, 0});
        go->SetActive(true);
        auto* t = go->GetComponent<Turret>();
        for (int l = 0; l < 3; ++l) {
            auto& list = l == 0   ? t->listSpritesLevel0
                         : l == 1 ? t->listSpritesLevel1
                                  : t->listSpritesLevel2;
            for (int k = 0; k < kTurretFrameCount; ++k)
                list[static_cast<size_t>(k)] =
                    &frames[static_cast<size_t>(l)][static_cast<size_t>(k)];
        }
        t->StartGame(level);
        if (activate) t->Activate();
        return t;
    }

    // An enemy in play at `at` on a way of its own toward `dir`; speed 0 stands still.
    static Enemy* Spawn(Vector2 at, float health = 1000.0f, ET type = ET::SUV, float speed = 0.0f,
                        Vector2 dir = {1, 0}) {
        GameObject* wayGo = GameObject::Create("TestWay");
        auto* way = wayGo->AddComponent<Way>();
        for (int i = 0; i < 2; ++i) {
            GameObject* p = GameObject::Create("P", wayGo->transform);
            const Vector2 q = at + dir * (30.0f * static_cast<float>(i));
            p->transform->localPosition = {q.x, q.y, 0};
            way->listPoints.push_back(p);
        }
        GameObject* go = field.enemyPool->GetGo();
        go->SetActive(true);
        auto* e = go->GetComponent<Enemy>();
        EnemyInfo info;
        info.enemyType = type;
        info.fHealth = health;
        info.fSpeed = speed;
        e->StartGame(info, way);
        return e;
    }

    static bool On(const Enemy* e) { return e->gameObject->activeInHierarchy(); }

    // Active members of a pool (projectiles or sprays in flight).
    static std::vector<GameObject*> Live(const Pooler* pool) {
        std::vector<GameObject*> out;
        for (GameObject* go : pool->list)
            if (go->activeSelf()) out.push_back(go);
        return out;
    }

    static Vector2 Dir(float deg) {
        const float r = deg * Mathf::Deg2Rad;
        return {std::cos(r), std::sin(r)};
    }
};
