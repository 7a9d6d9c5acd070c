#pragma once
// Scene content of a level's weapons: the pools of ice bullets, rockets, plasma balls, flame and
// acid spray puffs, and the explosion animations that rockets and plasma balls leave. The
// level builder calls BuildWeaponPools once; the pools are wired into the level's fields.

#include <cstdint>

#include "platform/Scene.h"

class Level;
class Pooler;
class Transform;

struct WeaponPoolSizes {
    int32_t iIce = 20;
    // A bomb sends one rocket at every enemy in play (the enemy pool holds 40), so rockets and
    // their explosions come in bursts of that size.
    int32_t iRocket = 48;
    int32_t iPlasma = 16;
    int32_t iFlame = 60;
    int32_t iAcid = 60;
    int32_t iExplosion = 56;
};

struct WeaponPools {
    Pooler* poolerBulletIce = nullptr;
    Pooler* poolerRocket = nullptr;
    Pooler* poolerPlasma = nullptr;
    Pooler* poolerFlame = nullptr;
    Pooler* poolerAcid = nullptr;
    // One-time explosion animations; enemies may share it for their own explosions.
    Pooler* poolerExp = nullptr;
};

// Builds the pools under `parent` and, with a level, sets its five weapon pool fields.
WeaponPools BuildWeaponPools(Level* level, Transform* parent, const WeaponPoolSizes& sizes = {});

// The explosion animation: a one-time `SpriteAnim` over explosion_00..11.
Prefab ExplosionPrefab();
