/*
 * Builds the enemy groups of one attack. A random draw picks an entry of a fixed table, and
 * GetRandomTemplate then scales its health and breaks larger groups into random pieces that take
 * the group's old place in the order. The draws run in a fixed sequence, pattern first and then
 * group by group, so adding or moving one changes what a given seed produces.
 */
#include "enemies/WaveTemplate.h"

#include "platform/Random.h"

WaveTemplate WaveTemplate::WT(float fH, float fS, int32_t iC, float fD, float fAWT) {
    WaveTemplate t;
    t.fHealth = fH;
    t.fSpeed = fS;
    t.iCount = iC;
    t.fDistanceToNext = fD;
    t.fAttackWaitTime = fAWT;
    t.enemyType = EnemyInfo::EnemyTypes::DronA;
    return t;
}

std::vector<WaveTemplate> WaveTemplate::Pattern(int32_t iPattern) {
    switch (iPattern) {
        case 0:
            return {WT(165, 2, 1, 1, 0)};
        case 1:
            return {WT(100, 2, 2, 1, 0)};
        case 2:
            return {WT(68, 2, 3, 1, 0)};
        case 3:
            return {WT(57, 2, 4, 1, 0)};
        case 4:
            return {WT(57, 2, 8, 1.5f, 0)};
        case 5:
            return {WT(50, 2, 13, 1.7f, 0)};
        case 6:
            return {WT(50, 2, 6, 2, 0), WT(150, 2, 1, 1, 0), WT(45, 2, 4, 1, 1)};
        case 7:
            return {WT(70, 1.5f, 1, 1, 0), WT(30, 2, 10, 1, 0)};
        case 8:
            return {WT(60, 3, 1, 1, 0), WT(20, 3.2f, 8, 1, 0)};
        case 9:
            return {WT(120, 3, 1, 1, 0)};
        case 10:
            return {WT(60, 3, 2, 1, 0)};
        case 11:
            return {WT(40, 3, 5, 1.5f, 0)};
        case 12:
            return {WT(50, 3, 6, 2.5f, 0)};
        case 13:
            return {WT(75, 3, 3, 3, 0)};
        case 14:
            return {WT(100, 2, 1, 1, 0), WT(40, 2, 5, 1, 0)};
        case 15:
            return {WT(75, 2, 1, 1, 0), WT(40, 2, 3, 1, 0), WT(75, 2, 1, 1.5f, 0)};
        case 16:
            return {WT(95, 3.5f, 1, 1, 0)};
        case 17:
            return {WT(60, 3.5f, 3, 3, 0)};
        case 18:
            return {WT(50, 3.5f, 5, 3, 0)};
        case 19:
            return {WT(45, 2, 1, 1, 0), WT(40, 3, 3, 1, 0), WT(45, 2, 1, 1, 2),
                    WT(50, 3.5f, 1, 1, 0)};
        default:
            return {};
    }
}

std::vector<WaveTemplate> WaveTemplate::RGT() {
    return Pattern(Random::Range(0, iPatternCount));
}

std::vector<WaveTemplate> WaveTemplate::GetRandomTemplate(float fMult) {
    std::vector<WaveTemplate> p = RGT();
    std::vector<WaveTemplate> result;
    for (WaveTemplate a : p) {
        a.fHealth *= fMult;
        a.enemyType = EnemyInfo::EnemyTypes::DronA;
        // Groups of one or two stay whole and use up no random draw.
        if (a.iCount < 3) {
            result.push_back(a);
            continue;
        }
        // n limits the number of pieces. A group of 5 with n = 3 may give 2, leaving 3, then 1,
        // leaving 2; the last step adds those 2, so the sum is still 5.
        int32_t n = Random::Range(1, a.iCount);
        for (int32_t i = 0; i < n; ++i) {
            if (i < n - 1) {
                // Every piece keeps the full scaled health, not a share of it. The count of 1 is
                // overwritten by the draw below.
                WaveTemplate t = WT(a.fHealth, a.fSpeed, 1, a.fDistanceToNext,
                                    i == 0 ? a.fAttackWaitTime : 0.0f);
                t.iCount = Random::Range(1, a.iCount);
                a.iCount -= t.iCount;
                result.push_back(t);
                // The pieces can use up the group early; the result then has fewer than n.
                if (a.iCount < 1) break;
            } else if (a.iCount >= 1) {
                result.push_back(a);
            }
        }
    }
    return result;
}
