#pragma once
// Releases a level's enemies. A level is a list of waves; a wave holds, per way it uses, a
// list of attacks. Each wave is announced (way arrows and the next-wave panel), counts down,
// spawns the current attack of all its ways in lock-step, and waits for the field to clear;
// after the last wave the level ends. Enemies are scaled by the profile's difficulty and
// level. The wave data are consumed in place: a replay reloads the scene.

#include <cstdint>
#include <string>
#include <vector>

#include "enemies/EnemyInfo.h"
#include "enemies/NextWaveInfo.h"
#include "enemies/Wave.h"
#include "platform/Component.h"

class WaveMngrHelper;

class WaveMngr : public Component {
  public:
    enum class WaveMngrStates : int32_t { Active = 0, WaitingWaveEnd = 1, End = 2, GameEnd = 3 };

    // The design-time generator; not used in play (scene).
    WaveMngrHelper* waveMngrHelper = nullptr;
    int32_t iLevelStartCoin = 0;
    int32_t iLevelStartLife = 10;
    static inline WaveMngr* ins = nullptr;
    // The remaining waves in order; the first is the current one.
    std::vector<Wave> listWave;
    WaveMngrStates waveMngrState = WaveMngrStates::Active;
    // Unscaled sums over every attack of health, kill experience and kill coins times count.
    float fTotalHp = 0.0f;
    int32_t iTotalExp = 0;
    int32_t iTotalCoin = 0;
    // One-based number of the current wave, for display.
    int32_t iWaveNo = 1;
    int32_t iWaveTotalCount = 0;
    float fMinHealthForExp = 150.0f;
    float fMinHealthForCoin = 50.0f;
    // The "Wave starts in" countdown is on screen.
    bool bWaveSecVisible = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void CalculateTotals();
    // "Wave 3 of 12" into the level's wave counter.
    void UpdateWaveText();
    // A new record for one enemy of the attack, speed and health scaled by difficulty and
    // level; rewards unscaled.
    EnemyInfo GetEnemyInfo(const WaveAttack& waveAttack) const;
    // Announces a wave: arrows along its ways and its totals per kind to the next-wave panel.
    void ShowWaveInfo(Wave& wave);
    void HandleWaveMngrStateActive();
    void HandleWaveMngrStateWaitingWaveEnd();

    static std::string ToString(WaveMngrStates s);

  private:
    void HandleWaveMngrStateEnd();
    void ShowWaveSec(bool show);
    // Reused for every announcement so that announcing allocates nothing once warm.
    std::vector<NextWaveInfo> listNextWaveInfo_;
};
