#include "LevelPlan.h"

#include <algorithm>
#include <cmath>

#include "leveldata/StageTheme.h"
#include "platform/Random.h"

namespace {

// Total pattern health of one attacked way at multiplier 1, averaged over the twenty
// patterns: the wave health a multiplier buys.
constexpr float kPatternHealth = 272.15f;

int32_t Lerp(float a, float b, float t) {
    return static_cast<int32_t>(std::lround(a + (b - a) * t));
}

}  // namespace

float LevelPlan::Progress(int32_t iLevel) {
    return std::clamp(static_cast<float>(iLevel - 6) / 94.0f, 0.0f, 1.0f);
}

std::string LevelPlan::ThemeFor(int32_t iLevel) {
    constexpr int32_t kStageSize = 10;
    const auto& themes = StageThemes::All();
    const auto stage = static_cast<size_t>(std::max(iLevel - 1, 0) / kStageSize);
    return themes[stage % themes.size()].name;
}

LevelPlan LevelPlan::For(int32_t iLevel) {
    LevelPlan p;
    float t = Progress(iLevel);
    p.iLevel = iLevel;
    p.theme = ThemeFor(iLevel);
    p.iTotalWaveCount = Lerp(12, 30, t);
    p.iCoinToDistribute = Lerp(850, 4000, t);
    p.iExpToDistribute = Lerp(550, 3000, t);
    p.iLevelStartCoin = Lerp(120, 450, t);
    p.iLevelStartLife = 10;

    // Health per coin paid: the player's permanent upgrades and a growing choice of turrets
    // let later levels carry more health for each coin their enemies pay.
    float healthPerCoin = 9.0f + 55.0f * t;
    float mean = static_cast<float>(p.iCoinToDistribute) * healthPerCoin /
                 (static_cast<float>(p.iTotalWaveCount) * kPatternHealth);
    // Within a level health rises from 0.3 to 1.8 times the level's mean, slowly at first:
    // the first waves pay little and are met with the start coins.
    p.listAttackMult = {{0, 0.3f * mean}, {5, 0.9f * mean}, {10, 1.8f * mean}};

    int32_t ways = 2;
    if (iLevel >= 10) ways = Random::Range(0, 100) < (iLevel >= 25 ? 70 : 40) ? 3 : 2;
    int32_t airChance = iLevel < 30 ? 50 : 65;
    p.iAirWays = Random::Range(0, 100) < airChance ? 1 : 0;
    p.iGroundWays = ways - p.iAirWays;
    // Three roads of their own would split the first coins three ways: those join.
    p.bJoinRoads = p.iGroundWays >= 3 || Random::Range(0, 100) < 70;
    p.iScenery = Random::Range(4, 11);
    return p;
}
