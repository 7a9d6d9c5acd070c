/*
 * Builds waves in one pass. CreateLevel stretches the health curve, then for each wave lets
 * CalculateAttackMult leave its result in fMultHealth and hands that, with the wave's budgets, to
 * GetNewWave. That draws the attacked ways, adds groups through AddAttack and prices kills last,
 * once the wave's whole health is known. Moving a random draw changes the waves a seed gives.
 */
#include "enemies/WaveMngrHelper.h"

#include <climits>
#include <cmath>

#include "battlefield/Way.h"
#include "enemies/WaveMngr.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Random.h"

namespace {

// A kill value: truncated toward zero, at least 1. A wave without health (or a curve that
// drove it to nothing) still pays 1 per enemy instead of an undefined conversion.
int32_t KillValue(float fToDist, float fTotal, float fHealth) {
    // The negated tests here and below also catch NaN, which fails every such comparison.
    if (!(fTotal > 0.0f)) return 1;
    float v = fToDist / fTotal * fHealth;
    if (!(v >= 1.0f)) return 1;
    // INT_MAX becomes 2147483648 as a float, one more than int32_t holds, so equality must be
    // caught before the cast.
    if (v >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int32_t>(v);
}

}  // namespace

void WaveMngrHelper::CreateLevel(WaveMngr* mngr) {
    if (!mngr) {
        Debug::Log("WaveMngrHelper:CreateLevel : no wave manager");
        return;
    }
    CreateLevel(mngr->listWave);
}

void WaveMngrHelper::CreateLevel(std::vector<Wave>& waves) {
    waves.clear();
    if (iTotalWaveCount < 1) {
        Debug::Log("WaveMngrHelper:CreateLevel : invalid iTotalWaveCount " +
                   std::to_string(iTotalWaveCount));
        return;
    }
    // The curve is stretched so that its last point lands on the wave count. Whole-number
    // arithmetic gives exactly that; a float factor can fall short by one wave (30 / 7 * 7).
    if (!listAttackMult.empty() && listAttackMult.back().iWaveNo > 0) {
        // Copied first, because the loop overwrites the last point too. For 30 waves, points at 10
        // and 20 move to 15 and 30.
        int64_t last = listAttackMult.back().iWaveNo;
        for (AttackMult& p : listAttackMult)
            p.iWaveNo =
                static_cast<int32_t>(static_cast<int64_t>(p.iWaveNo) * iTotalWaveCount / last);
    } else {
        Debug::Log("WaveMngrHelper:CreateLevel : listAttackMult has no positive last wave");
    }

    int32_t T = iTotalWaveCount;
    // Wave i gets i + 1 shares, so T waves need T(T + 1) / 2: 30 waves make 465, and 1000 coins
    // give the first wave about 2.15 and the last about 64.5.
    int64_t N = static_cast<int64_t>(T) * (T + 1) / 2;
    fCoinFirstWave = static_cast<float>(iCoinToDistribute) / static_cast<float>(N);
    fExpFirstWave = static_cast<float>(iExpToDistribute) / static_cast<float>(N);
    for (int32_t i = 0; i < T; ++i) {
        CalculateAttackMult(i);
        auto share = static_cast<float>(i + 1);
        waves.push_back(GetNewWave(nullptr, i, fMultHealth, fMultSpeed, fCoinFirstWave * share,
                                   fExpFirstWave * share));
    }
}

void WaveMngrHelper::ClearMngr(WaveMngr* mngr) {
    if (!mngr) return;
    mngr->listWave.clear();
}

void WaveMngrHelper::CalculateAttackMult(int32_t iWaveNo) {
    // Reset first, so that an early return leaves 1 and not the value of the wave before.
    fMultHealth = 1.0f;
    fMultSpeed = 1.0f;
    // A list always exists here, so the first of the designer's two faults cannot occur.
    if (listAttackMult.size() < 2) {
        Debug::Log("WaveMngr->CalculateAttackMult invalid listAttackMult 2 ");
        return;
    }
    size_t n = listAttackMult.size();
    const AttackMult& last = listAttackMult[n - 1];
    // Past both the level and the curve, health follows twice the last slope from the second last
    // point: (20, 2) and (30, 3) give wave 40 the value 2 + 2 * 0.1 * 20 = 6.
    if (iWaveNo > iTotalWaveCount && iWaveNo > last.iWaveNo) {
        const AttackMult& p = listAttackMult[n - 2];
        if (last.iWaveNo <= p.iWaveNo) {
            Debug::Log("WaveMngr->CalculateAttackMult invalid listAttackMult 3 ");
            return;
        }
        fMultHealth = p.fMult + 2.0f * (last.fMult - p.fMult) /
                                    static_cast<float>(last.iWaveNo - p.iWaveNo) *
                                    static_cast<float>(iWaveNo - p.iWaveNo);
        return;
    }
    // Looks for the first point beyond the wave; if there is none, the last segment is extended.
    // Points (0, 1) and (10, 3) give wave 5 the value 2.
    size_t k = n - 1;
    for (size_t j = 1; j < n; ++j) {
        if (listAttackMult[j].iWaveNo > iWaveNo) {
            k = j;
            break;
        }
    }
    const AttackMult& a = listAttackMult[k - 1];
    const AttackMult& b = listAttackMult[k];
    // Two points on one wave have no slope between them: the later point's value holds.
    if (b.iWaveNo == a.iWaveNo) {
        fMultHealth = b.fMult;
        return;
    }
    fMultHealth = a.fMult + (b.fMult - a.fMult) / static_cast<float>(b.iWaveNo - a.iWaveNo) *
                                static_cast<float>(iWaveNo - a.iWaveNo);
}

Wave WaveMngrHelper::GetNewWave(WaveMngr* /*mngr*/, int32_t iWaveCurrent, float fMultHealth,
                                float /*fMultSpeed*/, float fCoinToDist, float fExpToDist) {
    std::vector<Way*> ways;
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Way"))
        if (Way* w = go->GetComponent<Way>()) ways.push_back(w);
    auto W = static_cast<int32_t>(ways.size());

    Wave wave;
    wave.bWaveInfoShown = false;
    wave.fWaitTime = iWaveCurrent == 0 ? 5.0f : 1.0f;

    int32_t c = 1;
    if (iWaveCurrent >= 6 && W >= 3 && Random::Range(0, 2) == 0) c = Random::Range(1, W + 1);
    // Several attacked ways together carry 1.2 times the health of one.
    float h = fMultHealth / static_cast<float>(c);
    if (c > 1) h *= 1.2f;

    wave.listWaveWays.reserve(ways.size());
    for (int32_t i = 0; i < W; ++i) {
        Way* way = ways[static_cast<size_t>(i)];
        WaveWay ww;
        ww.way = way;
        if (c > 0) {
            // The ways left, this one included. When c reaches that number the draw is skipped and
            // the way is taken, so no attack is left over: with three ways and c = 1, the third is
            // attacked if both draws before it failed.
            int32_t r = W - i;
            bool attacked = c >= r || Random::Range(0, 2) == 1;
            if (attacked) {
                std::vector<WaveTemplate> g = WaveTemplate::GetRandomTemplate(h);
                c -= 1;
                for (size_t j = 0; j < g.size(); ++j)
                    AddAttack(ww, g[j], way->fWayMult, static_cast<int32_t>(j));
            }
        }
        wave.listWaveWays.push_back(std::move(ww));
    }

    // The payouts need the sum over the whole wave, hence a second pass: with 100 coins and a
    // total of 50, an enemy of health 5 pays 10.
    float S = 0.0f;
    for (const WaveWay& ww : wave.listWaveWays)
        for (const WaveAttack& a : ww.listWaveAtack) S += a.fHealth * static_cast<float>(a.iCount);
    for (WaveWay& ww : wave.listWaveWays)
        for (WaveAttack& a : ww.listWaveAtack) {
            a.iKillCoin = KillValue(fCoinToDist, S, a.fHealth);
            a.iKillExp = KillValue(fExpToDist, S, a.fHealth);
        }
    return wave;
}

void WaveMngrHelper::AddAttack(WaveWay& waveWay, const WaveTemplate& wt, float fWayMult,
                               int32_t /*iAttackNo*/) {
    WaveAttack a;
    a.fAttackWaitTime = wt.fAttackWaitTime;
    a.enemyType = wt.enemyType;
    a.fHealth = wt.fHealth;
    a.fSpeed = wt.fSpeed * fWayMult;
    a.fDistanceToNext = wt.fDistanceToNext;
    a.iCount = wt.iCount;
    // GetNewWave overwrites both payouts; they last only when AddAttack is called directly.
    a.iKillCoin = 5;
    a.iKillExp = 3;
    waveWay.listWaveAtack.push_back(a);
}
