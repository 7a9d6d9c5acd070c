/*
 * Plays the list of waves as a small state machine driven by Update. Active announces the front
 * wave, counts it down and spawns from the front attack of every way; a finished wave is erased,
 * and WaitingWaveEnd holds the next one back until no enemy is in play. After the last wave, End
 * waits for a clear field, ends the level and moves to GameEnd, where nothing more happens. Timers
 * and counts are changed inside listWave itself, so totals and the wave count must be taken in
 * Start, before anything is consumed.
 */
#include "enemies/WaveMngr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battlefield/LevelDesigner.h"
#include "battlefield/WayArrow.h"
#include "core/Level.h"
#include "core/Pooler.h"
#include "core/US.h"
#include "enemies/Enemy.h"
#include "enemies/MenuNextWave.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace {

// Speed and health factors by difficulty and zero-based level index; where two factors are
// listed they are applied one after the other, in single precision.
void ScaleForDifficulty(US::LevelDifficulties dif, int32_t L, float& fSpeed, float& fHealth) {
    // A difficulty without a case leaves both values as they are. On Normal, a health of 50
    // becomes 57.5 at level index 9 and 60 at index 10.
    switch (dif) {
        case US::LevelDifficulties::Casual:
            // The two steps multiply to about 0.90 for speed and 0.855 for health.
            if (L <= 1) {
                fSpeed *= 0.95f;
                fSpeed *= 0.95f;
                fHealth *= 0.95f;
                fHealth *= 0.9f;
            } else if (L <= 7) {
                fSpeed *= 0.95f;
                fHealth *= 0.95f;
            } else if (L <= 24) {
            } else if (L <= 29) {
                fSpeed *= 1.1f;
                fHealth *= 1.1f;
            } else {
                fSpeed *= 1.1f;
                fHealth *= 1.2f;
            }
            break;
        case US::LevelDifficulties::Normal:
            if (L <= 9) {
                fSpeed *= 1.1f;
                fHealth *= 1.15f;
            } else {
                fSpeed *= 1.15f;
                fHealth *= 1.2f;
            }
            break;
        case US::LevelDifficulties::Veteran:
            // Must come before the L <= 7 branch, which would otherwise take these two levels as
            // well.
            if (L == 3 || L == 5) {
                fSpeed *= 1.2f;
                fHealth *= 1.25f;
            } else if (L <= 7) {
                fSpeed *= 1.15f;
                fHealth *= 1.3f;
            } else {
                fSpeed *= 1.15f;
                fHealth *= 1.2f;
            }
            break;
    }
}

}  // namespace

void WaveMngr::Awake() {
    ins = this;
    // Room for every kind up front, so that filling the list for an announcement need not
    // allocate.
    listNextWaveInfo_.reserve(EnemyInfo::iEnemyTypeCount);
}

void WaveMngr::OnDestroy() {
    // Leaves the pointer alone if another manager has registered itself since.
    if (ins == this) ins = nullptr;
}

// The totals and the wave count are read while listWave is still complete. A first wait of 4.9 is
// replaced by 5.3, while one of exactly 5.0 stays.
void WaveMngr::Start() {
    CalculateTotals();
    iWaveNo = 1;
    iWaveTotalCount = static_cast<int32_t>(listWave.size());
    UpdateWaveText();
    bWaveSecVisible = false;
    // The first wave always leaves the player at least five seconds to look at the field.
    if (!listWave.empty() && listWave.front().fWaitTime < 5.0f) listWave.front().fWaitTime = 5.3f;
}

void WaveMngr::CalculateTotals() {
    const WaveTotals t = TotalsOf(listWave);
    fTotalHp = t.fHp;
    iTotalExp = t.iExp;
    iTotalCoin = t.iCoin;
}

void WaveMngr::UpdateWaveText() {
    if (!Level::ins || !Level::ins->txWaveNo) return;
    char buf[48];
    std::snprintf(buf, sizeof buf, "Wave %d of %d", iWaveNo, iWaveTotalCount);
    Level::ins->txWaveNo->text.assign(buf);
}

// Works on a fresh record, so the attack keeps its unscaled values and the factors are not applied
// again for the next enemy. Without US the values pass through unscaled.
EnemyInfo WaveMngr::GetEnemyInfo(const WaveAttack& waveAttack) const {
    EnemyInfo info;
    info.enemyType = waveAttack.enemyType;
    info.fSpeed = waveAttack.fSpeed;
    info.fHealth = waveAttack.fHealth;
    info.iKillCoin = waveAttack.iKillCoin;
    info.iKillExp = waveAttack.iKillExp;
    if (US::ins)
        ScaleForDifficulty(US::ins->levelDifficulty, US::ins->iLevel, info.fSpeed, info.fHealth);
    return info;
}

void WaveMngr::ShowWaveSec(bool show) {
    if (Level::ins && Level::ins->txWaveSec) Level::ins->txWaveSec->gameObject->SetActive(show);
}

void WaveMngr::ShowWaveInfo(Wave& wave) {
    listNextWaveInfo_.clear();
    // One zeroed entry per picture, so an entry's position equals its kind's value and the loop
    // below can index directly by kind. Without the panel the list stays empty and only the arrows
    // are shown.
    size_t kinds = MenuNextWave::ins ? MenuNextWave::ins->listSpriteEnemy.size() : 0;
    for (size_t i = 0; i < kinds; ++i)
        listNextWaveInfo_.push_back({static_cast<EnemyInfo::EnemyTypes>(i), 0, 0});

    for (WaveWay& ww : wave.listWaveWays) {
        if (MenuNextWave::ins) {
            for (const WaveAttack& a : ww.listWaveAtack) {
                auto k = static_cast<size_t>(a.enemyType);
                if (k >= listNextWaveInfo_.size()) {
                    Debug::Log("WaveMngr:ShowWaveInfo : missing enemy tyep : " +
                               EnemyInfo::ToString(a.enemyType));
                    continue;
                }
                EnemyInfo info = GetEnemyInfo(a);
                listNextWaveInfo_[k].iCount += a.iCount;
                // The fraction is dropped per enemy, before multiplying: three enemies of 57.5
                // health add 171, not 172.
                listNextWaveInfo_[k].iTotalHp += static_cast<int32_t>(info.fHealth) * a.iCount;
            }
        }
        if (!Level::ins || !Level::ins->poolerWayArrow) continue;
        GameObject* go = Level::ins->poolerWayArrow->GetGo();
        WayArrow* arrow = go ? go->GetComponent<WayArrow>() : nullptr;
        if (!arrow) continue;
        go->SetActive(true);
        arrow->StartGame(8.0f, ww.way);
    }
    if (MenuNextWave::ins) MenuNextWave::ins->ShowMenu(listNextWaveInfo_);
}

void WaveMngr::Update() {
    // While paused no state handler runs, so countdowns, attack delays and spawn gaps all stand
    // still.
    if (Level::ins && Level::ins->bPaused) return;
    switch (waveMngrState) {
        case WaveMngrStates::Active:
            HandleWaveMngrStateActive();
            break;
        case WaveMngrStates::WaitingWaveEnd:
            HandleWaveMngrStateWaitingWaveEnd();
            break;
        case WaveMngrStates::End:
            HandleWaveMngrStateEnd();
            break;
        case WaveMngrStates::GameEnd:
            break;
    }
}

void WaveMngr::HandleWaveMngrStateActive() {
    // A level without waves has nothing to release; it ends once the field is clear rather
    // than reading a wave that is not there.
    if (listWave.empty()) {
        waveMngrState = WaveMngrStates::End;
        return;
    }
    float dt = Time::deltaTime;
    Wave& w = listWave.front();
    // The flag is kept in the wave itself, so each wave is announced once although this handler
    // runs every frame.
    if (!w.bWaveInfoShown) {
        w.bWaveInfoShown = true;
        ShowWaveInfo(w);
        bWaveSecVisible = true;
        ShowWaveSec(true);
    }
    w.fWaitTime -= dt;
    if (bWaveSecVisible) {
        if (Level::ins && Level::ins->txWaveSec) {
            char buf[48];
            // Truncation shows 5.3 as 5, and the text is hidden once less than one second is left,
            // so the player does not see a 0.
            std::snprintf(buf, sizeof buf, "Wave starts in %d",
                          static_cast<int32_t>(std::trunc(w.fWaitTime)));
            Level::ins->txWaveSec->text.assign(buf);
        }
        if (w.fWaitTime < 1.0f) {
            bWaveSecVisible = false;
            ShowWaveSec(false);
        }
    }
    // The wait keeps falling below zero once it has run out, so from then on every frame reaches
    // the spawning below.
    if (w.fWaitTime > 0.0f) return;

    // Stays true only if no way has an enemy left to release or a timer still running; a way
    // without attacks does not hold the others up.
    bool done = true;
    for (WaveWay& ww : w.listWaveWays) {
        if (ww.listWaveAtack.empty()) continue;
        WaveAttack& a = ww.listWaveAtack.front();
        // Read before the spawn below, so the frame that releases the last enemy still counts as
        // unfinished.
        if (a.iCount >= 1) done = false;
        a.fAttackWaitTime -= dt;
        if (a.fAttackWaitTime > 0.0f) {
            done = false;
            continue;
        }
        a.fWaitTimeForNextEnemy -= dt;
        // This gap also runs after the last enemy of an attack. With 2 enemies, distance 3 and
        // speed 2, the attack is done 1.5 s after the second one appears, and only then can the
        // next attack's own delay begin.
        if (a.fWaitTimeForNextEnemy > 0.0f) {
            done = false;
            continue;
        }
        if (a.iCount <= 0) continue;

        EnemyInfo info = GetEnemyInfo(a);
        GameObject* go =
            Level::ins && Level::ins->poolerEnemy ? Level::ins->poolerEnemy->GetGo() : nullptr;
        Enemy* enemy = go ? go->GetComponent<Enemy>() : nullptr;
        // The count has not been lowered yet, so when the pool gives no enemy the same one is
        // tried again next frame.
        if (!enemy) continue;
        a.iCount -= 1;
        go->SetActive(true);
        enemy->StartGame(info, ww.way);
        // Uses the attack's unscaled speed, so difficulty changes the distance on the field but
        // not the rhythm: distance 1.5 at speed 1 is one enemy every 1.5 s, which at a speed
        // factor of 1.1 puts them 1.65 apart. A speed of zero or less gives no gap instead of a
        // division by zero.
        a.fWaitTimeForNextEnemy = a.fSpeed > 0.0f ? a.fDistanceToNext / a.fSpeed : 0.0f;
    }
    if (!done) return;

    bool anyLeft = false;
    for (WaveWay& ww : w.listWaveWays) {
        // All ways move on together, so a way with a short attack waits for the longest one before
        // its next attack starts.
        if (!ww.listWaveAtack.empty()) ww.listWaveAtack.erase(ww.listWaveAtack.begin());
        if (!ww.listWaveAtack.empty()) anyLeft = true;
    }
    if (anyLeft) return;
    // This ends the life of the wave that w refers to, so w must not be used from here on.
    listWave.erase(listWave.begin());
    waveMngrState = listWave.empty() ? WaveMngrStates::End : WaveMngrStates::WaitingWaveEnd;
}

void WaveMngr::HandleWaveMngrStateWaitingWaveEnd() {
    // Enemies still in play hold back the next announcement and its countdown. Without a Level
    // there is nothing to wait for.
    if (Level::ins && !Level::ins->listEnemyInGame.empty()) return;
    waveMngrState = WaveMngrStates::Active;
    iWaveNo = std::min(iWaveNo + 1, iWaveTotalCount);
    UpdateWaveText();
}

void WaveMngr::HandleWaveMngrStateEnd() {
    if (!Level::ins) return;
    if (!Level::ins->listEnemyInGame.empty()) return;
    // A level already ended or failed stays in this state, so LevelEnd is not called on top of
    // that outcome.
    if (Level::ins->levelState == Level::LevelStates::GameEnd ||
        Level::ins->levelState == Level::LevelStates::GameFailed)
        return;
    // A level opened for design stops here too, without a result screen.
    bool designer = LevelDesigner::ins != nullptr;
    if (!designer) Level::ins->LevelEnd();
    // Leaving End is what keeps LevelEnd from being called again on the next frame.
    waveMngrState = WaveMngrStates::GameEnd;
}

std::string WaveMngr::ToString(WaveMngrStates s) {
    switch (s) {
        case WaveMngrStates::Active:
            return "Active";
        case WaveMngrStates::WaitingWaveEnd:
            return "WaitingWaveEnd";
        case WaveMngrStates::End:
            return "End";
        case WaveMngrStates::GameEnd:
            return "GameEnd";
    }
    // Reached only by a value outside the enumeration, which is written as its number.
    return std::to_string(static_cast<int32_t>(s));
}
