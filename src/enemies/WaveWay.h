#pragma once
// The attacks of one wave on one way, in order; the first is the current one.

#include <vector>

#include "enemies/WaveAttack.h"

class Way;

struct WaveWay {
    Way* way = nullptr;
    std::vector<WaveAttack> listWaveAtack;
    bool bEditorGroupVisible = true;
};
