/*
 * Sets up a crowded battlefield in code: three straight ways, pools for weapons and enemies, and
 * turrets that wait inactive. BuildBusyCombatField has to run first, because the other two
 * functions work on the pool, ways and turrets it stores in the field. PlaceBusyTurrets then
 * switches the turrets on, and TopUpBusyEnemies can be called again and again to refill the enemy
 * list. Building and topping up share the flag gSpread, which belongs to the process and not to
 * one field.
 */
#include "scenes/BusyCombatField.h"

#include <algorithm>
#include <string>

#include "battlefield/Way.h"
#include "core/Level.h"
#include "core/Pooler.h"
#include "core/US.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpriteSet.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "scenes/PoolKit.h"
#include "scenes/TargetOverlayKit.h"
#include "scenes/TurretPrefabs.h"
#include "turrets/TurUpgMngr.h"
#include "turrets/Turret.h"

namespace {

using PoolKit::MakePool;

Prefab EnemyPrefab(Pooler* poolerExp) {
    return [poolerExp](Transform* parent) {
        GameObject* go = GameObject::Create("Enemy", parent);
        go->tag = "Enemy";
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprites::White();
        go->transform->localScale = {0.6f, 0.6f, 1};
        go->AddComponent<CircleCollider2D>()->radius = 0.5f;
        auto* enemy = go->AddComponent<Enemy>();
        enemy->poolerExp = poolerExp;
        // One default sprite set per enemy kind, so an index by kind stays inside the list
        // although no art is loaded here.
        enemy->listSpriteSet.resize(EnemyInfo::iEnemyTypeCount);
        return go;
    };
}

constexpr float kWayY[3] = {-3.0f, 0.0f, 3.0f};
constexpr float kWayStart = -9.0f;
constexpr float kWayEnd = 9.0f;
bool gSpread = false;

}  // namespace

BusyCombatField BuildBusyCombatField(int32_t iTurretCount, int32_t iEnemyCount) {
    BusyCombatField field;
    field.iEnemyCount = iEnemyCount;
    GameObject::Create("US")->AddComponent<US>();
    GameObject::Create("TurUpgMngr")->AddComponent<TurUpgMngr>();
    field.level = GameObject::Create("Level")->AddComponent<Level>();
    // The targeting overlay, off until a caller shows it, so its frames can be measured too.
    field.overlay = BuildTargetOverlay(std::max<int32_t>(iTurretCount, 160),
                                       std::max<int32_t>(iEnemyCount, 256));
    // Arrivals cost lives; the field must keep playing however many get through.
    field.level->iLife = 1 << 30;
    GameObject* pools = GameObject::Create("Pools");
    WeaponPoolSizes sizes;
    sizes.iIce = 80;
    sizes.iRocket = 80;
    sizes.iPlasma = 80;
    sizes.iFlame = 400;
    sizes.iAcid = 500;
    sizes.iExplosion = 200;
    field.weapons = BuildWeaponPools(field.level, pools->transform, sizes);
    // Twenty members above the target count: 300 wanted enemies get a pool of 320.
    field.enemyPool = MakePool("PoolEnemy", pools->transform, iEnemyCount + 20,
                               EnemyPrefab(field.weapons.poolerExp));
    for (int w = 0; w < 3; ++w) {
        GameObject* go = GameObject::Create("Way " + std::to_string(w + 1));
        go->tag = "Way";
        auto* way = go->AddComponent<Way>();
        for (float x : {kWayStart, kWayEnd}) {
            GameObject* p = GameObject::Create("Point", go->transform);
            p->transform->localPosition = Level::GetFixedPosZ({x, kWayY[w], 0});
            way->listPoints.push_back(p);
        }
        field.ways.push_back(way);
    }
    // The turrets' pool members are made now so placing them later creates nothing.
    GameObject* turretRoot = GameObject::Create("Turrets");
    // Kinds repeat after seven turrets: of 100, kinds 0 and 1 get 15 each and the other five get
    // 14.
    for (int32_t i = 0; i < iTurretCount; ++i) {
        GameObject* go = Instantiate(TurretPrefab(static_cast<Turret::TurretTypes>(i % 7)),
                                     turretRoot->transform);
        go->SetActive(false);
        field.turrets.push_back(go->GetComponent<Turret>());
    }
    gSpread = false;
    return field;
}

void PlaceBusyTurrets(BusyCombatField& field, int32_t iTurretCount) {
    // Four rows beside the ways, 25 columns each.
    constexpr float kRowY[4] = {-4.4f, -1.5f, 1.5f, 4.4f};
    for (int32_t i = 0; i < iTurretCount && i < static_cast<int32_t>(field.turrets.size()); ++i) {
        Turret* t = field.turrets[static_cast<size_t>(i)];
        // A column of four is filled before moving right: index 5 gives column 1 and row 1, so x
        // is -8.25 and y is -1.5. Index 99 lands at x 9, level with the end of the ways; higher
        // ones would stand beyond it.
        const float x = -9.0f + 0.75f * static_cast<float>(i / 4);
        t->transform->SetPosition({x, kRowY[i % 4], 0});
        t->gameObject->SetActive(true);
        // The argument cycles through 0, 1 and 2. As 3 and 7 share no factor, 21 turrets in a row
        // pair each kind with each of these values.
        t->StartGame(i % 3);
        t->Activate();
    }
}

void TopUpBusyEnemies(BusyCombatField& field) {
    if (!field.level) return;
    // Taken before the flag is set, so the whole first batch after a build is spread out and later
    // batches are not.
    const bool bSpread = !gSpread;
    gSpread = true;
    // Nothing in this loop adds to the list directly; it relies on the calls made on the enemy for
    // that. An empty pool ends the top-up early, below the target.
    while (static_cast<int32_t>(field.level->listEnemyInGame.size()) < field.iEnemyCount) {
        GameObject* go = field.enemyPool->GetGo();
        if (!go) return;
        go->SetActive(true);
        auto* e = go->GetComponent<Enemy>();
        EnemyInfo info;
        info.enemyType = static_cast<EnemyInfo::EnemyTypes>(Random::Range(0, 15));
        info.fHealth = field.fEnemyHealth;
        info.fSpeed = Random::Range(0.8f, 1.6f);
        Way* way = field.ways[static_cast<size_t>(Random::Range(0, 3))];
        e->StartGame(info, way);
        if (bSpread) {
            // Has to follow StartGame, whose position supplies y and z. Just x is replaced, which
            // keeps the enemy on its horizontal way and at least half a unit short of the end.
            const Vector3 p = e->transform->position();
            e->transform->SetPosition({Random::Range(kWayStart, kWayEnd - 0.5f), p.y, p.z});
        }
    }
}
