#pragma once
// What a coming wave brings of one enemy kind: how many and their total health.

#include <cstdint>

#include "enemies/EnemyInfo.h"

struct NextWaveInfo {
    EnemyInfo::EnemyTypes enemyType = EnemyInfo::EnemyTypes::DronA;
    int32_t iTotalHp = 0;
    // 0 when the wave has none of this kind.
    int32_t iCount = 0;
};
