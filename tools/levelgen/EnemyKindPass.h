#pragma once
// The level tool's pass over generated waves. The wave generator makes every enemy a drone;
// this pass gives each attack a kind that fits its way and the level (ground: SUV and buggies
// first, then combat vehicles and tanks; air: drones, then planes), choosing by the group's
// role in its pattern (fast groups ride buggies or planes, the strongest single enemies tanks),
// and sets its pace: the generator's speeds are pattern speeds, of which each kind moves at
// its own share.

#include <cstdint>
#include <vector>

#include "enemies/EnemyInfo.h"
#include "enemies/Wave.h"

class EnemyKindPass {
  public:
    // `listMultHealth[i]` is the health multiplier the generator used for wave i.
    static void Apply(std::vector<Wave>& waves, const std::vector<float>& listMultHealth,
                      int32_t iLevel);

    // Splits every attack into more, weaker enemies (two and a half times as many at
    // Level_006, one and a half at Level_100) with the same health and pay in all.
    static void Crowd(std::vector<Wave>& waves, int32_t iLevel);

    // The share of the pattern speed a kind moves at.
    static float Pace(EnemyInfo::EnemyTypes kind);
};
