#pragma once
// What a generated level asks of the player, from its number (6 to 100): the wave count, the
// health curve, the coin and experience budgets, the start coins and lives, and how many ways
// of which kind it has. The numbers rise smoothly over the levels from a start just gentler
// than the last hand-made level; the few random choices (way counts) come from Random.

#include <cstdint>
#include <string>
#include <vector>

#include "enemies/AttackMult.h"

struct LevelPlan {
    int32_t iLevel = 6;
    int32_t iTotalWaveCount = 12;
    int32_t iCoinToDistribute = 850;
    int32_t iExpToDistribute = 550;
    std::vector<AttackMult> listAttackMult;
    int32_t iLevelStartCoin = 120;
    int32_t iLevelStartLife = 10;
    int32_t iGroundWays = 1;
    bool bJoinRoads = true;
    int32_t iAirWays = 1;
    int32_t iScenery = 6;
    // The land: each stage of ten levels has its own, the five lands in turn.
    std::string theme = "grassland";

    // Level progress from 0 (Level_006) to 1 (Level_100).
    static float Progress(int32_t iLevel);
    static LevelPlan For(int32_t iLevel);
    // The theme of the stage that holds a level: stage 1 (levels 1 to 10) grassland, stage 2
    // desert, and so on through the stage themes, starting over after the last.
    static std::string ThemeFor(int32_t iLevel);
};
