#pragma once
// The stats of one enemy in play, made by the wave manager from an attack and owned by that
// enemy: kind, speed, health and what a kill pays.

#include <cstdint>
#include <string>

struct EnemyInfo {
    // The value indexes sprite lists; names are stored in level files.
    enum class EnemyTypes : int32_t {
        DronA = 0,
        DronB = 1,
        DronC = 2,
        SUV = 3,
        CombatVehicle = 4,
        TankA = 5,
        TankB = 6,
        TankC = 7,
        TankD = 8,
        TankE = 9,
        SmallPlaneA = 10,
        SmallPlaneB = 11,
        BuggyA = 12,
        BuggyB = 13,
        BuggyC = 14
    };
    enum class EnemyMainTypes : int32_t { Air = 0, Tank = 1, Other = 2 };

    static constexpr int32_t iEnemyTypeCount = 15;

    EnemyTypes enemyType = EnemyTypes::SUV;
    float fSpeed = 1.0f;
    float fHealth = 20.0f;
    float fDistanceForNext = 1.5f;
    int32_t iKillCoin = 5;
    int32_t iKillExp = 5;

    EnemyMainTypes GetMainType() const;

    static std::string ToString(EnemyTypes t);
};
