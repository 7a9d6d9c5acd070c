#pragma once
// One wave of a level: the ways it uses, each with its attacks, and the wait from its
// announcement to the start of its attacks (counts down in place).

#include <cstdint>
#include <vector>

#include "enemies/WaveWay.h"

struct Wave {
    float fWaitTime = 1.0f;
    std::vector<WaveWay> listWaveWays;
    bool bEditorGroupVisible = true;
    bool bWaveInfoShown = false;
};

// Unscaled sums over every attack of health, kill experience and kill coins times count.
struct WaveTotals {
    float fHp = 0.0f;
    int32_t iExp = 0;
    int32_t iCoin = 0;
};

inline WaveTotals TotalsOf(const std::vector<Wave>& waves) {
    WaveTotals t;
    for (const Wave& w : waves)
        for (const WaveWay& ww : w.listWaveWays)
            for (const WaveAttack& a : ww.listWaveAtack) {
                t.fHp += a.fHealth * static_cast<float>(a.iCount);
                t.iExp += a.iKillExp * a.iCount;
                t.iCoin += a.iKillCoin * a.iCount;
            }
    return t;
}
