#pragma once
// One enemy group of an attack pattern of the level generator, and the table of twenty
// patterns the generator draws from.

#include <cstdint>
#include <vector>

#include "enemies/EnemyInfo.h"

struct WaveTemplate {
    static constexpr int32_t iPatternCount = 20;

    float fHealth = 1.0f;
    // Before the way's length factor.
    float fSpeed = 1.0f;
    int32_t iCount = 1;
    float fDistanceToNext = 1.0f;
    float fAttackWaitTime = 0.0f;
    EnemyInfo::EnemyTypes enemyType = EnemyInfo::EnemyTypes::DronA;

    static WaveTemplate WT(float fH, float fS, int32_t iC, float fD, float fAWT);
    // The groups of pattern `iPattern` (0 to 19) as fresh records; empty for any other number.
    static std::vector<WaveTemplate> Pattern(int32_t iPattern);
    // One pattern drawn at random.
    static std::vector<WaveTemplate> RGT();
    // A random pattern with its health scaled by `fMult` and its groups of three or more
    // enemies split at random into smaller groups that add up to the same count.
    static std::vector<WaveTemplate> GetRandomTemplate(float fMult);
};
