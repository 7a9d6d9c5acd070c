#pragma once
// One wave of a level: the ways it uses, each with its attacks, and the wait from its
// announcement to the start of its attacks (counts down in place).

#include <vector>

#include "enemies/WaveWay.h"

struct Wave {
    float fWaitTime = 1.0f;
    std::vector<WaveWay> listWaveWays;
    bool bEditorGroupVisible = true;
    bool bWaveInfoShown = false;
};
