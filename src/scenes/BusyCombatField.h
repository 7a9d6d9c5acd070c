#pragma once
// A crowded battlefield for measuring combat: a hundred active turrets of every kind between
// three ways, with a few hundred enemies kept walking them (killed or arrived enemies are
// replaced from the pool between frames). Used by the combat benchmark and by the test that
// checks steady combat frames allocate nothing. Nothing here is drawn from level files.

#include <cstdint>
#include <vector>

#include "scenes/WeaponPools.h"

class Level;
class Pooler;
class Turret;
class Way;
class TargetOverlay;

struct BusyCombatField {
    Level* level = nullptr;
    TargetOverlay* overlay = nullptr;
    WeaponPools weapons;
    Pooler* enemyPool = nullptr;
    std::vector<Way*> ways;
    std::vector<Turret*> turrets;
    int32_t iEnemyCount = 300;
    float fEnemyHealth = 400.0f;
};

// Builds the field into the scene being loaded. Call from a scene builder.
BusyCombatField BuildBusyCombatField(int32_t iTurretCount = 100, int32_t iEnemyCount = 300);

// Places and activates the turrets (after the scene has started).
void PlaceBusyTurrets(BusyCombatField& field, int32_t iTurretCount = 100);

// Spawns enemies until the level holds `iEnemyCount` of them; the first call spreads them
// along the ways. Allocation-free once the pools and lists have reached their size.
void TopUpBusyEnemies(BusyCombatField& field);
