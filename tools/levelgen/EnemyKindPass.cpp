/*
 * Turns generated waves into concrete enemies by editing the attacks in place. Apply sorts an
 * attack into a role by undoing the way and health factors already in its numbers, draws a kind
 * that fits the role, level and way, then scales the speed by that kind's pace. Crowd splits
 * attacks into larger groups of weaker enemies. Both multiply the stored values, so a second run
 * compounds them. Crowd also lowers the health that Apply reads, so running it first would shift
 * attacks toward lighter roles.
 */
#include "EnemyKindPass.h"

#include <algorithm>
#include <cmath>

#include "LevelPlan.h"
#include "battlefield/Way.h"
#include "platform/Random.h"

namespace {

using K = EnemyInfo::EnemyTypes;

// The list must not be empty. Range excludes its upper bound, so the index stays inside the list,
// and a kind listed twice would be drawn twice as often.
K Pick(std::initializer_list<K> kinds) {
    auto i = static_cast<size_t>(Random::Range(0, static_cast<int>(kinds.size())));
    return *(kinds.begin() + i);
}

K Tank(int32_t iLevel) {
    // Two tank models at Level_006 (as the hand-made levels end), one more every twenty
    // levels; the newest three alternate.
    const int32_t top = std::clamp(1 + (iLevel - 6) / 20, 1, 4);
    // Level 6 gives top 1 and low 0, so TankA or TankB; level 46 gives top 3 and low 1, so TankB
    // to TankD. The cast below needs TankA to TankE to stay consecutive in the enum.
    const int32_t low = std::max(0, top - 2);
    return static_cast<K>(static_cast<int32_t>(K::TankA) + Random::Range(low, top + 1));
}

enum class Role { Light, Medium, Heavy, Fast };

// Every kind the hand-made levels end with is in play from the first generated level; the
// mix moves toward the heavier and faster ones.
K Ground(int32_t iLevel, Role role) {
    switch (role) {
        case Role::Heavy:
            return Random::Range(0, 10) < 3 ? K::CombatVehicle : Tank(iLevel);
        case Role::Fast:
            if (iLevel < 35) return Pick({K::BuggyA, K::BuggyB, K::BuggyC});
            return Pick({K::BuggyB, K::BuggyC});
        case Role::Medium:
            if (iLevel < 50) return Pick({K::SUV, K::CombatVehicle});
            return Random::Range(0, 10) < 7 ? K::CombatVehicle : Tank(iLevel);
        case Role::Light:
            break;
    }
    // Light attacks leave the switch and are chosen here.
    if (iLevel < 20) return Pick({K::SUV, K::BuggyA, K::BuggyB, K::BuggyC, K::CombatVehicle});
    if (iLevel < 50) return Pick({K::SUV, K::BuggyA, K::BuggyB});
    return Pick({K::SUV, K::BuggyB, K::CombatVehicle});
}

K Air(int32_t iLevel, Role role) {
    switch (role) {
        case Role::Fast:
            if (iLevel < 45) return Pick({K::DronB, K::SmallPlaneA});
            return Pick({K::SmallPlaneA, K::SmallPlaneB});
        case Role::Heavy:
            return iLevel < 25 ? Pick({K::DronB, K::DronC}) : K::DronC;
        case Role::Medium:
            return iLevel < 30 ? Pick({K::DronA, K::DronB}) : K::DronB;
        case Role::Light:
            break;
    }
    if (iLevel < 20) return Pick({K::DronA, K::DronB, K::SmallPlaneA});
    return iLevel < 30 ? K::DronA : Pick({K::DronA, K::DronB});
}

}  // namespace

// The factor applied to an attack's generated speed: a BuggyA attack at 2.0 drops to 1.1 before
// the level's own factor. Kinds without a case get 0.5.
float EnemyKindPass::Pace(EnemyInfo::EnemyTypes kind) {
    switch (kind) {
        case K::BuggyA:
        case K::BuggyB:
        case K::BuggyC:
            return 0.55f;
        case K::SUV:
            return 0.5f;
        case K::CombatVehicle:
            return 0.45f;
        case K::TankA:
        case K::TankB:
            return 0.36f;
        case K::TankC:
        case K::TankD:
        case K::TankE:
            return 0.33f;
        case K::SmallPlaneA:
        case K::SmallPlaneB:
            return 0.65f;
        case K::DronA:
        case K::DronB:
        case K::DronC:
            return 0.55f;
    }
    return 0.5f;
}

void EnemyKindPass::Apply(std::vector<Wave>& waves, const std::vector<float>& listMultHealth,
                          int32_t iLevel) {
    // Later levels also move a little faster overall.
    float levelPace = 1.0f + 0.1f * LevelPlan::Progress(iLevel);
    for (size_t w = 0; w < waves.size(); ++w) {
        Wave& wave = waves[w];
        int32_t attacked = 0;
        for (const WaveWay& ww : wave.listWaveWays) attacked += ww.listWaveAtack.empty() ? 0 : 1;
        // The health factor the generator gave this wave's patterns.
        float mult = w < listMultHealth.size() ? listMultHealth[w] : 1.0f;
        // With several ways attacking, each is taken to carry an equal share of the wave's factor,
        // raised by a fifth: a factor of 2 over two ways gives 1.2. An attack with 90 health then
        // reads as 75, which is Medium.
        float h = attacked > 1 ? mult / static_cast<float>(attacked) * 1.2f : mult;
        for (WaveWay& ww : wave.listWaveWays) {
            bool air = ww.way && ww.way->wayType == Way::WayTypes::WayAir;
            float wayMult = ww.way ? ww.way->fWayMult : 1.0f;
            const WaveAttack* prev = nullptr;
            EnemyInfo::EnemyTypes prevKind = EnemyInfo::EnemyTypes::SUV;
            float prevSpeed = 0.0f;
            for (WaveAttack& a : ww.listWaveAtack) {
                // The parts of one split group keep one kind: same health, speed and spacing.
                if (prev && prev->fHealth == a.fHealth && prevSpeed == a.fSpeed &&
                    prev->fDistanceToNext == a.fDistanceToNext) {
                    a.enemyType = prevKind;
                    a.fSpeed *= Pace(a.enemyType) * levelPace;
                    prev = &a;
                    continue;
                }
                // Kept from before the pace is applied, because prev already holds the scaled
                // speed and would no longer match the next part of its group.
                prevSpeed = a.fSpeed;
                float patternSpeed = a.fSpeed / wayMult;
                float patternHealth = h > 0.0f ? a.fHealth / h : 0.0f;
                // Speed is tested first, so a quick attack counts as Fast however much health it
                // has.
                Role role = patternSpeed >= 3.0f     ? Role::Fast
                            : patternHealth >= 95.0f ? Role::Heavy
                            : patternHealth >= 65.0f ? Role::Medium
                                                     : Role::Light;
                a.enemyType = air ? Air(iLevel, role) : Ground(iLevel, role);
                a.fSpeed *= Pace(a.enemyType) * levelPace;
                prev = &a;
                prevKind = a.enemyType;
            }
        }
    }
}

void EnemyKindPass::Crowd(std::vector<Wave>& waves, int32_t iLevel) {
    // The generator's patterns carry few enemies; the hand-made levels end with crowds. Each
    // attack is split into more, weaker enemies, with the same health and pay in all.
    const float m = 2.5f - 1.0f * LevelPlan::Progress(iLevel);
    for (Wave& wave : waves)
        for (WaveWay& ww : wave.listWaveWays)
            for (WaveAttack& a : ww.listWaveAtack) {
                const int32_t n = a.iCount;
                const int32_t n2 = std::max(1, static_cast<int32_t>(std::lround(n * m)));
                // Taken from the rounded count instead of m, so that total health is preserved. At
                // m = 2.5, 4 enemies of 100 health become 10 of 40.
                const float f = static_cast<float>(n) / static_cast<float>(n2);
                a.iCount = n2;
                a.fHealth *= f;
                // Rounded per enemy, so the total can drift a little: one enemy worth 10 coins
                // split into three pays 3 each.
                a.iKillCoin = static_cast<int32_t>(std::lround(a.iKillCoin * f));
                a.iKillExp = std::max(1, static_cast<int32_t>(std::lround(a.iKillExp * f)));
                // Spacing shrinks by the root of m, less than the count grows, so the column gets
                // longer as well as denser. At m = 2.5 a gap of 2 becomes about 1.26, while a gap
                // of 1 would be 0.63 and is held at 0.8.
                a.fDistanceToNext = std::max(0.8f, a.fDistanceToNext / std::sqrt(m));
            }
}
