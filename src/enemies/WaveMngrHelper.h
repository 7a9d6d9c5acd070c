#pragma once
// The design-time wave generator: fills a level's wave manager with `iTotalWaveCount` waves.
// Each wave picks the ways it attacks, a random pattern per attacked way, splits large groups,
// scales health along the designer's curve and shares out a part of the level's coin and
// experience budgets in proportion to health. The running game never calls it; the level tool
// saves its output as a level file. All randomness goes through Random, so a seed gives the
// same waves.

#include <cstdint>
#include <vector>

#include "enemies/AttackMult.h"
#include "enemies/Wave.h"
#include "enemies/WaveTemplate.h"
#include "platform/Component.h"

class WaveMngr;

class WaveMngrHelper : public Component {
  public:
    WaveMngrHelper() { receivesUpdate_ = false; }

    // Coins and experience that all enemies of the level pay together when killed.
    int32_t iCoinToDistribute = 1000;
    int32_t iExpToDistribute = 500;
    // The health curve, in increasing wave number; rescaled in place to the wave count.
    std::vector<AttackMult> listAttackMult;
    int32_t iTotalWaveCount = 30;
    float fCoinFirstWave = 0.0f;
    float fExpFirstWave = 0.0f;
    float fMultHealth = 1.0f;
    float fMultSpeed = 1.0f;

    // Replaces every wave of `mngr` with `iTotalWaveCount` generated ones, on the ways tagged
    // "Way" in the active scene.
    void CreateLevel(WaveMngr* mngr);
    // The same into a list of waves of its own, without a wave manager (the level tool).
    void CreateLevel(std::vector<Wave>& waves);
    static void ClearMngr(WaveMngr* mngr);
    // Sets fMultHealth from the curve for a wave number (from 0), and fMultSpeed to 1.
    void CalculateAttackMult(int32_t iWaveNo);
    // One wave on the ways of the active scene; every way gets a wave-way, attacked or not.
    static Wave GetNewWave(WaveMngr* mngr, int32_t iWaveCurrent, float fMultHealth,
                           float fMultSpeed, float fCoinToDist, float fExpToDist);
    static void AddAttack(WaveWay& waveWay, const WaveTemplate& wt, float fWayMult,
                          int32_t iAttackNo);
};
