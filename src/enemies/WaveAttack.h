#pragma once
// One attack of a wave on one way: a number of enemies of one kind with their speed, health,
// rewards, spacing and start delay. Counts and timers count down in place while it plays.

#include <cstdint>

#include "enemies/EnemyInfo.h"

struct WaveAttack {
    float fAttackWaitTime = 0.0f;
    EnemyInfo::EnemyTypes enemyType = EnemyInfo::EnemyTypes::SUV;
    float fSpeed = 1.0f;
    float fHealth = 50.0f;
    // Spacing between consecutive enemies, in units at base speed.
    float fDistanceToNext = 1.0f;
    int32_t iCount = 1;
    float fWaitTimeForNextEnemy = 0.0f;
    bool bEditorGroupVisible = true;
    int32_t iKillCoin = 3;
    int32_t iKillExp = 3;
};
