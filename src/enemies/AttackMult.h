#pragma once
// One point of a level's health curve: at wave `iWaveNo` (counted from 0) enemies carry
// `fMult` times their pattern health.

#include <cstdint>

struct AttackMult {
    int32_t iWaveNo = 0;
    float fMult = 1.0f;
};
