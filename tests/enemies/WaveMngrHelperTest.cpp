// The wave generator: its pattern table, the splitting of groups, the health curve, the
// attacked ways per wave, the coin and experience shares, and the same waves from the same
// seed. Ways are real scene objects tagged "Way", found the way a designer's scene has them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "../EngineFixture.h"
#include "battlefield/Way.h"
#include "enemies/WaveMngr.h"
#include "enemies/WaveMngrHelper.h"
#include "enemies/WaveTemplate.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Random.h"

namespace {

// The health of every group of the pattern table, at multiplier 1.
const std::set<float> kPatternHealths = {165, 100, 68, 57,  50, 150, 45, 70,
                                         30,  60,  20, 120, 40, 75,  95};
// Speeds of the table's groups before a way's length factor. Both sets are searched by exact float
// value, so a result has its factors divided out and is rounded to two decimals before the lookup.
const std::set<float> kPatternSpeeds = {1.5f, 2, 3, 3.2f, 3.5f};

// Adds up enemies rather than groups, so a group that was split into parts gives the same sum as
// the whole one.
int32_t Enemies(const std::vector<WaveTemplate>& groups) {
    int32_t n = 0;
    for (const WaveTemplate& g : groups) n += g.iCount;
    return n;
}

// Each wave holds an entry for each way, attacked or not, so the size of listWaveWays says nothing
// here; an entry counts only when it has an attack.
int32_t AttackedWays(const Wave& w) {
    return static_cast<int32_t>(
        std::count_if(w.listWaveWays.begin(), w.listWaveWays.end(),
                      [](const WaveWay& ww) { return !ww.listWaveAtack.empty(); }));
}

// Gives each test a scene whose ways have known lengths, and a curve that leaves the table's
// health unscaled, so expected values can be worked out by hand.
class WaveMngrHelperTest : public EngineFixture {
  protected:
    // A scene with straight ways of these lengths (world units), all tagged "Way".
    void LoadWays(std::vector<float> lengths) {
        LoadScene("Design", [lengths] {
            for (size_t w = 0; w < lengths.size(); ++w) {
                GameObject* go = GameObject::Create("Way " + std::to_string(w + 1));
                go->tag = "Way";
                auto* way = go->AddComponent<Way>();
                // Two points make the way: for length 30 they lie at x -7 and 23. The shift by -7
                // moves both ends and leaves the length alone, and each way has its own y.
                for (float x : {0.0f, lengths[w]}) {
                    GameObject* p = GameObject::Create("Point", go->transform);
                    p->transform->localPosition = {x - 7.0f, static_cast<float>(w) - 3.0f, 0.0f};
                    way->listPoints.push_back(p);
                }
            }
        });
    }

    // A flat curve: every wave at multiplier 1.
    static void Flat(WaveMngrHelper& h, int32_t waves) {
        h.iTotalWaveCount = waves;
        // Both points carry 1, so the slope is zero and moving the last point from wave 10 to the
        // level's wave count changes no multiplier.
        h.listAttackMult = {{0, 1.0f}, {10, 1.0f}};
    }
};

TEST_F(WaveMngrHelperTest, PatternTableHoldsTheTwentyPatterns) {
    struct Case {
        int32_t pattern;
        size_t groups;
        int32_t enemies;
        float health;  // sum of health x count
    };
    // The columns are pattern, groups, enemies and summed health. Pattern 5 is one group of 13 at
    // health 50, which gives 650.
    const Case cases[] = {{0, 1, 1, 165},  {1, 1, 2, 200},  {2, 1, 3, 204},  {3, 1, 4, 228},
                          {4, 1, 8, 456},  {5, 1, 13, 650}, {6, 3, 11, 630}, {7, 2, 11, 370},
                          {8, 2, 9, 220},  {9, 1, 1, 120},  {10, 1, 2, 120}, {11, 1, 5, 200},
                          {12, 1, 6, 300}, {13, 1, 3, 225}, {14, 2, 6, 300}, {15, 3, 5, 270},
                          {16, 1, 1, 95},  {17, 1, 3, 180}, {18, 1, 5, 250}, {19, 4, 6, 260}};
    for (const Case& c : cases) {
        std::vector<WaveTemplate> p = WaveTemplate::Pattern(c.pattern);
        float health = 0;
        for (const WaveTemplate& g : p) {
            health += g.fHealth * static_cast<float>(g.iCount);
            EXPECT_EQ(g.enemyType, EnemyInfo::EnemyTypes::DronA);
        }
        EXPECT_EQ(p.size(), c.groups) << "pattern " << c.pattern;
        EXPECT_EQ(Enemies(p), c.enemies) << "pattern " << c.pattern;
        EXPECT_FLOAT_EQ(health, c.health) << "pattern " << c.pattern;
    }
    // The waits and spacings that make patterns 6, 15, 17 and 19 what they are.
    EXPECT_FLOAT_EQ(WaveTemplate::Pattern(6)[2].fAttackWaitTime, 1.0f);
    EXPECT_FLOAT_EQ(WaveTemplate::Pattern(15)[2].fDistanceToNext, 1.5f);
    EXPECT_FLOAT_EQ(WaveTemplate::Pattern(17)[0].fDistanceToNext, 3.0f);
    EXPECT_FLOAT_EQ(WaveTemplate::Pattern(19)[2].fAttackWaitTime, 2.0f);
    EXPECT_FLOAT_EQ(WaveTemplate::Pattern(19)[3].fSpeed, 3.5f);
    // Valid patterns are 0 to 19; the first index past them gives an empty list.
    EXPECT_TRUE(WaveTemplate::Pattern(20).empty());
}

// For many seeds: the pattern that RGT draws, then the split of that same draw.
TEST_F(WaveMngrHelperTest, SplittingKeepsEveryGroupsCountHealthAndFirstWait) {
    // These record what the seeds produced and are checked after the loop. Without them the test
    // would also pass if no group were ever split.
    bool countThreeSplit = false, countThreeWhole = false;
    size_t mostPartsOfThirteen = 0;
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        Random::InitState(seed);
        int32_t drawn = Random::Range(0, WaveTemplate::iPatternCount);
        // Setting the same seed again makes GetRandomTemplate repeat the draw above, so the
        // pattern behind its result is known. This holds only while Range(0, iPatternCount) is the
        // first draw it makes; a draw added ahead of it would break the match.
        Random::InitState(seed);
        std::vector<WaveTemplate> out = WaveTemplate::GetRandomTemplate(2.0f);
        std::vector<WaveTemplate> pattern = WaveTemplate::Pattern(drawn);
        ASSERT_EQ(Enemies(out), Enemies(pattern)) << "pattern " << drawn;

        // Walks the output while the loop walks the pattern, so the groups must come out in table
        // order with the parts of one group next to each other.
        size_t at = 0;
        for (const WaveTemplate& g : pattern) {
            ASSERT_LT(at, out.size());
            // Groups of one or two are never split: each takes exactly one output entry, with the
            // multiplier 2 applied to its health.
            if (g.iCount < 3) {
                EXPECT_EQ(out[at].iCount, g.iCount);
                EXPECT_FLOAT_EQ(out[at].fHealth, g.fHealth * 2.0f);
                ++at;
                continue;
            }
            // The parts of this group: same health, speed and spacing, counts adding up.
            size_t first = at;
            // Counts down the enemies still to be found. A group of 8 split into 3 and 5 goes 8,
            // 5, 0; a part that is too large takes it below zero, which ends the loop and fails
            // the check for 0 after it.
            int32_t left = g.iCount;
            while (left > 0) {
                ASSERT_LT(at, out.size()) << "pattern " << drawn;
                const WaveTemplate& part = out[at++];
                EXPECT_GE(part.iCount, 1);
                EXPECT_FLOAT_EQ(part.fHealth, g.fHealth * 2.0f);
                EXPECT_FLOAT_EQ(part.fSpeed, g.fSpeed);
                EXPECT_FLOAT_EQ(part.fDistanceToNext, g.fDistanceToNext);
                EXPECT_EQ(part.enemyType, EnemyInfo::EnemyTypes::DronA);
                left -= part.iCount;
            }
            ASSERT_EQ(left, 0) << "pattern " << drawn;
            size_t parts = at - first;
            // The group's own wait stays on its first part, so splitting does not move the moment
            // at which the group begins.
            EXPECT_FLOAT_EQ(out[first].fAttackWaitTime, g.fAttackWaitTime);
            // Looks only at the parts between the first and the last. For four parts at 5 to 8, at
            // is 9 and m takes 6 and 7.
            for (size_t m = first + 1; m + 1 < at; ++m)
                EXPECT_FLOAT_EQ(out[m].fAttackWaitTime, 0.0f);
            // At most count - 1 parts: a group of 3 stays whole or becomes two.
            EXPECT_LE(parts, static_cast<size_t>(std::max(1, g.iCount - 1)));
            if (g.iCount == 3) (parts == 1 ? countThreeWhole : countThreeSplit) = true;
            if (g.iCount == 13) mostPartsOfThirteen = std::max(mostPartsOfThirteen, parts);
        }
        // Anything left over would be an entry that belongs to no group of the pattern.
        EXPECT_EQ(at, out.size());
    }
    EXPECT_TRUE(countThreeWhole);
    EXPECT_TRUE(countThreeSplit);
    // More than three parts means at least three cuts in one group, so a single division into two
    // is not enough to pass.
    EXPECT_GT(mostPartsOfThirteen, 3u);
}

TEST_F(WaveMngrHelperTest, HealthCurveIsStretchedToTheWaveCountAndInterpolated) {
    LoadWays({25});
    WaveMngr mngr;
    WaveMngrHelper h;
    h.iTotalWaveCount = 30;
    h.listAttackMult = {{0, 1.0f}, {10, 2.0f}};
    // CreateLevel rewrites the helper's own curve, moving its last point from wave 10 to wave 30,
    // and fills the manager's wave list.
    h.CreateLevel(&mngr);
    ASSERT_EQ(h.listAttackMult.size(), 2u);
    EXPECT_EQ(h.listAttackMult[0].iWaveNo, 0);
    EXPECT_EQ(h.listAttackMult[1].iWaveNo, 30);

    struct Case {
        int32_t wave;
        float mult;
    };
    // Inside the curve, at its ends, and past the end (the last slope doubled).
    for (Case c : {Case{0, 1.0f}, Case{15, 1.5f}, Case{29, 1.0f + 29.0f / 30.0f}, Case{30, 2.0f},
                   Case{40, 1.0f + 2.0f / 30.0f * 40.0f}}) {
        // The stretched curve rises by 1/30 a wave, so wave 15 gives 1.5. Past the end the doubled
        // slope is measured from the start of the last segment, not from its end: wave 40 gives 1
        // + 40 x 2/30, about 3.67.
        h.CalculateAttackMult(c.wave);
        EXPECT_NEAR(h.fMultHealth, c.mult, 1e-5f) << "wave " << c.wave;
        EXPECT_FLOAT_EQ(h.fMultSpeed, 1.0f);
    }

    // Running it again changes the curve no more and replaces the waves.
    h.CreateLevel(&mngr);
    // The last point already lies on the wave count, so a second stretch has a factor of one.
    EXPECT_EQ(h.listAttackMult[1].iWaveNo, 30);
    EXPECT_EQ(mngr.listWave.size(), 30u);

    // A wave count that a float factor would miss by one (30 / 7 x 7 < 30).
    WaveMngrHelper odd;
    odd.iTotalWaveCount = 30;
    odd.listAttackMult = {{0, 1.0f}, {3, 1.5f}, {7, 2.0f}};
    odd.CreateLevel(&mngr);
    // The middle point is scaled and then cut to a whole wave: 3 x 30 / 7 is 12.86 and becomes 12.
    // The last point must land on 30 exactly.
    EXPECT_EQ(odd.listAttackMult[1].iWaveNo, 12);
    EXPECT_EQ(odd.listAttackMult[2].iWaveNo, 30);
}

TEST_F(WaveMngrHelperTest, CurveFaultsAndEdgesGiveAFiniteMultiplier) {
    struct Case {
        const char* what;
        std::vector<AttackMult> curve;
        int32_t total;
        int32_t wave;
        float mult;
        const char* log;  // expected line, or empty
    };
    // Before the first point the first segment is extended backwards: a slope of 0.2 over five
    // waves takes 1 down to 0. With fewer than two points there is no slope, so the result is 1
    // and a logged line. The last two cases share curve and wave and differ in the total: wave 12
    // lies past a total of 10 and falls back to 1, but within a total of 20 it takes the later
    // point's 4.
    const Case cases[] = {
        {"before the first point", {{5, 1.0f}, {10, 2.0f}}, 10, 0, 0.0f, ""},
        {"one point",
         {{0, 3.0f}},
         10,
         2,
         1.0f,
         "WaveMngr->CalculateAttackMult invalid listAttackMult 2 "},
        {"no points", {}, 10, 2, 1.0f, "WaveMngr->CalculateAttackMult invalid listAttackMult 2 "},
        {"past the end on a flat last step",
         {{0, 1.0f}, {10, 2.0f}, {10, 4.0f}},
         10,
         12,
         1.0f,
         "WaveMngr->CalculateAttackMult invalid listAttackMult 3 "},
        {"two points on one wave", {{0, 1.0f}, {10, 2.0f}, {10, 4.0f}}, 20, 12, 4.0f, ""},
    };
    for (const Case& c : cases) {
        WaveMngrHelper h;
        // CreateLevel is not called here, so the curve is used as written, without being stretched
        // to the total.
        h.iTotalWaveCount = c.total;
        h.listAttackMult = c.curve;
        Debug::StartCapture();
        h.CalculateAttackMult(c.wave);
        std::vector<std::string> lines = Debug::StopCapture();
        EXPECT_TRUE(std::isfinite(h.fMultHealth)) << c.what;
        EXPECT_FLOAT_EQ(h.fMultHealth, c.mult) << c.what;
        if (*c.log) {
            ASSERT_EQ(lines.size(), 1u) << c.what;
            EXPECT_EQ(lines[0], c.log);
        } else {
            EXPECT_TRUE(lines.empty()) << c.what;
        }
    }
}

TEST_F(WaveMngrHelperTest, WavesAttackOneWayFirstAndSeveralLaterWithSharedHealth) {
    // Lengths 30, 20 and 25 units give the factors 1.2, 0.85 and 1.
    LoadWays({30, 20, 25});
    WaveMngr mngr;
    WaveMngrHelper h;
    Flat(h, 30);
    // A fixed seed makes the run repeatable, which matters because the check for several attacked
    // ways depends on the draws.
    Random::InitState(7);
    h.CreateLevel(&mngr);
    ASSERT_EQ(mngr.listWave.size(), 30u);
    // Indexed like listWaveWays, so this relies on the ways being listed in the order LoadWays
    // created them.
    const float wayMult[] = {1.2f, 0.85f, 1.0f};

    bool several = false;
    for (size_t i = 0; i < mngr.listWave.size(); ++i) {
        const Wave& w = mngr.listWave[i];
        EXPECT_FLOAT_EQ(w.fWaitTime, i == 0 ? 5.0f : 1.0f);
        EXPECT_FALSE(w.bWaveInfoShown);
        ASSERT_EQ(w.listWaveWays.size(), 3u) << "every way gets a wave-way";
        int32_t c = AttackedWays(w);
        EXPECT_GE(c, 1);
        // The first six waves, 0 to 5, must keep to one way; only later ones may attack more.
        if (i < 6) {
            EXPECT_EQ(c, 1) << "wave " << i;
        }
        several = several || c > 1;
        // Several attacked ways carry 1.2 times the health of one between them.
        float share = c > 1 ? 1.2f / static_cast<float>(c) : 1.0f;
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(w.listWaveWays[k].way, mngr.listWave[0].listWaveWays[k].way);
            for (const WaveAttack& a : w.listWaveWays[k].listWaveAtack) {
                // Dividing by the share recovers the table's health. With two ways attacked the
                // share is 0.6, so a group of 165 arrives as 99 and 99 / 0.6 is 165 again.
                EXPECT_EQ(kPatternHealths.count(std::round(a.fHealth / share * 100) / 100), 1u)
                    << a.fHealth << " in wave " << i;
                // Speed carries the way's factor but not the share: 2 on the 30-unit way becomes
                // 2.4.
                EXPECT_EQ(kPatternSpeeds.count(std::round(a.fSpeed / wayMult[k] * 100) / 100), 1u)
                    << a.fSpeed << " on way " << k;
            }
        }
    }
    EXPECT_TRUE(several);
}

// Runs the full 30 waves, so the waves after the sixth, where three ways may be attacked together,
// are covered too.
TEST_F(WaveMngrHelperTest, FewerThanThreeWaysAttackOneWayEveryWave) {
    for (int ways : {1, 2}) {
        LoadWays(std::vector<float>(static_cast<size_t>(ways), 25.0f));
        WaveMngr mngr;
        WaveMngrHelper h;
        Flat(h, 30);
        h.CreateLevel(&mngr);
        for (const Wave& w : mngr.listWave) EXPECT_EQ(AttackedWays(w), 1) << ways << " ways";
    }
}

TEST_F(WaveMngrHelperTest, CoinsAndExperienceAreSharedByWaveNumberAndHealth) {
    LoadWays({25, 25, 25});
    WaveMngr mngr;
    WaveMngrHelper h;
    Flat(h, 30);
    h.CreateLevel(&mngr);
    // Wave n is paid n times the first wave's share, and 1 + 2 + ... + 30 is 465. A budget of 1000
    // coins therefore gives the first wave about 2.15.
    EXPECT_FLOAT_EQ(h.fCoinFirstWave, 1000.0f / 465.0f);
    EXPECT_FLOAT_EQ(h.fExpFirstWave, 500.0f / 465.0f);

    // The last wave shares out 30 x 1000 / 465, about 64.5 coins: each enemy loses less than
    // one coin to the truncation and pays at least one.
    const Wave& last = mngr.listWave.back();
    int32_t coins = 0, enemies = 0;
    for (const WaveWay& ww : last.listWaveWays)
        for (const WaveAttack& a : ww.listWaveAtack) {
            EXPECT_GE(a.iKillCoin, 1);
            EXPECT_GE(a.iKillExp, 1);
            coins += a.iKillCoin * a.iCount;
            enemies += a.iCount;
        }
    EXPECT_LE(static_cast<float>(coins), 30.0f * 1000.0f / 465.0f);
    // With less than one coin lost per enemy, the coins paid plus the number of enemies must
    // exceed the wave's 64.5.
    EXPECT_GT(coins + enemies, 64);

    // With budgets large enough that no enemy is raised to 1, the whole level pays its
    // budgets less at most one per enemy; equal health pays equally within a wave.
    h.iCoinToDistribute = 1000000;
    h.iExpToDistribute = 500000;
    h.CreateLevel(&mngr);
    // The totals are summed from the wave list, so this has to follow CreateLevel.
    mngr.CalculateTotals();
    int32_t all = 0;
    for (const Wave& w : mngr.listWave) {
        // Holds the attack before the current one, across ways. It starts empty in each wave
        // because the same health pays more in a later wave.
        const WaveAttack* ref = nullptr;
        for (const WaveWay& ww : w.listWaveWays)
            for (const WaveAttack& a : ww.listWaveAtack) {
                all += a.iCount;
                if (ref && ref->fHealth == a.fHealth) {
                    EXPECT_EQ(a.iKillCoin, ref->iKillCoin);
                    EXPECT_EQ(a.iKillExp, ref->iKillExp);
                }
                ref = &a;
            }
    }
    EXPECT_LE(mngr.iTotalCoin, 1000000);
    // Truncation costs each enemy less than one coin, so the loss stays below the enemy count; the
    // further 1 is slack.
    EXPECT_GE(mngr.iTotalCoin, 1000000 - all - 1);
    EXPECT_LE(mngr.iTotalExp, 500000);
    EXPECT_GE(mngr.iTotalExp, 500000 - all - 1);
}

TEST_F(WaveMngrHelperTest, SameSeedSameWavesAndTheOldWavesGo) {
    LoadWays({22, 28, 25});
    auto make = [](uint32_t seed) {
        WaveMngr mngr;
        // If CreateLevel added to the list instead of replacing it, the size checked below would
        // be 23, not 20.
        mngr.listWave.resize(3);  // a designer's earlier waves
        WaveMngrHelper h;
        h.iTotalWaveCount = 20;
        h.listAttackMult = {{0, 1.0f}, {4, 1.5f}, {10, 3.0f}};
        // Seeded right before the call, so the draws in CreateLevel start from a known state
        // whatever ran earlier.
        Random::InitState(seed);
        h.CreateLevel(&mngr);
        std::string dump;
        for (const Wave& w : mngr.listWave)
            for (const WaveWay& ww : w.listWaveWays) {
                // Marks the start of each way, so the same attacks on a different way give a
                // different text.
                dump += "|";
                for (const WaveAttack& a : ww.listWaveAtack)
                    dump += std::to_string(a.iCount) + "," + std::to_string(a.fHealth) + "," +
                            std::to_string(a.fSpeed) + "," + std::to_string(a.fDistanceToNext) +
                            "," + std::to_string(a.fAttackWaitTime) + "," +
                            std::to_string(a.iKillCoin) + "," + std::to_string(a.iKillExp) + ";";
            }
        return std::make_pair(mngr.listWave.size(), dump);
    };
    // Two runs of one seed must agree, and a third with another seed must differ; otherwise waves
    // that ignored the seed would pass.
    auto a = make(42), b = make(42), c = make(43);
    EXPECT_EQ(a.first, 20u);
    EXPECT_EQ(a.second, b.second);
    EXPECT_NE(a.second, c.second);
}

}  // namespace
