// The level-file loader on any bytes. It must refuse a bad file in one safe line naming the
// file, never crash, hang or leak, and what it accepts must be a level the game can play:
// every number inside its range as the type the game stores.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "SafeLine.h"
#include "leveldata/LevelFile.h"

namespace {
void Require(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<LevelData> level = ParseLevelText("Level_001.json", text, error);
    if (!level) {
        CheckSafeLine(error);
        Require(error.rfind("Level_001.json: ", 0) == 0);
        return 0;
    }
    Require(error.empty());
    Require(!level->ways.empty() && !level->waves.empty());
    Require(level->iLevelStartLife >= 1 && level->iLevelStartCoin >= 0);
    Require(level->waveWayIndex.size() == level->waves.size());
    for (const LevelWayData& way : level->ways) {
        Require(way.points.size() >= 2);
        for (const Vector2& p : way.points) Require(std::isfinite(p.x) && std::isfinite(p.y));
    }
    for (size_t w = 0; w < level->waves.size(); ++w) {
        const Wave& wave = level->waves[w];
        Require(std::isfinite(wave.fWaitTime) && wave.fWaitTime >= 0);
        Require(level->waveWayIndex[w].size() == wave.listWaveWays.size());
        for (int32_t i : level->waveWayIndex[w])
            Require(i >= 0 && static_cast<size_t>(i) < level->ways.size());
        for (const WaveWay& ww : wave.listWaveWays)
            for (const WaveAttack& a : ww.listWaveAtack) {
                Require(std::isfinite(a.fSpeed) && a.fSpeed > 0);
                Require(std::isfinite(a.fHealth) && a.fHealth > 0);
                Require(std::isfinite(a.fDistanceToNext) && a.fDistanceToNext >= 0);
                Require(std::isfinite(a.fAttackWaitTime) && a.fAttackWaitTime >= 0);
                Require(std::isfinite(a.fWaitTimeForNextEnemy) && a.fWaitTimeForNextEnemy >= 0);
                Require(a.iCount >= 1 && a.iKillCoin >= 0 && a.iKillExp >= 0);
            }
    }
    return 0;
}
