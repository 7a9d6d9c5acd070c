// The hundred shipped level files: every one loads through the game's loader, keeps the
// bottom row for the bottom bar, and the generated ones (Level_006 on) grow over the levels and
// play to an outcome; a sample is won on Casual by the autoplay player.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "core/Defs.h"
#include "leveldata/LevelFile.h"
#include "leveldata/StageTheme.h"
#include "platform/Debug.h"
#include "run/Autoplay.h"
#include "run/HeadlessRun.h"

namespace {

const std::string kLevels = std::string(CORVANTA_SOURCE_DIR) + "/data/levels";

std::optional<LevelData> Load(int n, std::string& error) {
    return LoadLevelFile(kLevels + "/Level_" + Defs::GetString000(n) + ".json", error);
}

int Enemies(const LevelData& d) {
    int n = 0;
    for (const Wave& w : d.waves)
        for (const WaveWay& ww : w.listWaveWays)
            for (const WaveAttack& a : ww.listWaveAtack) n += a.iCount;
    return n;
}

TEST(ShippedLevels, AllHundredLoadWithTheBottomRowBlocked) {
    for (int n = 1; n <= 100; ++n) {
        std::string error;
        std::optional<LevelData> d = Load(n, error);
        ASSERT_TRUE(d) << error;
        EXPECT_GE(d->ways.size(), 1u) << n;
        EXPECT_LE(d->ways.size(), 3u) << n;
        for (auto s : d->grid[0]) EXPECT_EQ(s, ParcelMngr::ParcelStates::Disable) << n;
        // Waves name only the ways they attack.
        for (const Wave& w : d->waves)
            for (const WaveWay& ww : w.listWaveWays) EXPECT_FALSE(ww.listWaveAtack.empty()) << n;
    }
}

// A stage of ten levels shares one land, and the next stage has another; the hand-made first
// five keep the grassland they were made on.
TEST(ShippedLevels, EachStageStandsOnItsOwnLand) {
    std::set<std::string> used;
    for (int stage = 0; stage < 10; ++stage) {
        std::string error;
        std::optional<LevelData> first = Load(stage * 10 + 1, error);
        ASSERT_TRUE(first) << error;
        used.insert(first->theme);
        for (int n = stage * 10 + 1; n <= stage * 10 + 10; ++n) {
            std::optional<LevelData> d = Load(n, error);
            ASSERT_TRUE(d) << error;
            EXPECT_EQ(d->theme, first->theme) << n;
            if (n <= 5) {
                EXPECT_EQ(d->theme, "grassland") << n;
            }
        }
        if (stage > 0) {
            std::optional<LevelData> before = Load(stage * 10, error);
            ASSERT_TRUE(before) << error;
            EXPECT_NE(before->theme, first->theme) << "stage " << stage + 1;
        }
    }
    EXPECT_EQ(used.size(), StageThemes::All().size());
}

TEST(ShippedLevels, GeneratedLevelsGrowFromAGentleStart) {
    std::string error;
    std::optional<LevelData> five = Load(5, error), six = Load(6, error), last = Load(100, error);
    ASSERT_TRUE(five && six && last) << error;
    EXPECT_GE(six->iLevelStartCoin, five->iLevelStartCoin);
    EXPECT_GE(six->waves.size(), five->waves.size());
    EXPECT_GT(last->waves.size(), six->waves.size());
    EXPECT_GT(last->iLevelStartCoin, six->iLevelStartCoin);
    // Level_006 is already as crowded as the hand-made levels end; the crowds still grow.
    EXPECT_GT(Enemies(*last), Enemies(*six) * 3 / 2);
}

// Level_006 picks up where the hand-made levels end: as crowded, as varied and about as hard
// per coin as Level_005, not a step back.
TEST(ShippedLevels, TheFirstGeneratedLevelFollowsOnFromTheLastHandMadeOne) {
    std::string error;
    std::optional<LevelData> five = Load(5, error), six = Load(6, error);
    ASSERT_TRUE(five && six) << error;
    auto kinds = [](const LevelData& d) {
        std::set<EnemyInfo::EnemyTypes> k;
        for (const Wave& w : d.waves)
            for (const WaveWay& ww : w.listWaveWays)
                for (const WaveAttack& a : ww.listWaveAtack) k.insert(a.enemyType);
        return static_cast<int>(k.size());
    };
    auto healthPerCoin = [](const LevelData& d) {
        double health = 0, coins = d.iLevelStartCoin;
        for (const Wave& w : d.waves)
            for (const WaveWay& ww : w.listWaveWays)
                for (const WaveAttack& a : ww.listWaveAtack) {
                    health += a.fHealth * a.iCount;
                    coins += a.iKillCoin * a.iCount;
                }
        return health / coins;
    };
    EXPECT_GE(Enemies(*six), Enemies(*five) * 3 / 4);
    EXPECT_GE(kinds(*six), kinds(*five) / 2);
    EXPECT_NEAR(healthPerCoin(*six), healthPerCoin(*five), 0.35 * healthPerCoin(*five));
}

// Air lanes come in by one edge and leave by another through one to four turns; no two levels
// (one of them generated) share more than 40% of all the road parcels the two have.
TEST(ShippedLevels, GeneratedFieldsHaveLanesOfTheirOwnAndRoadsOfTheirOwn) {
    std::vector<std::set<std::pair<int, int>>> roads(101);
    for (int n = 1; n <= 100; ++n) {
        std::string error;
        std::optional<LevelData> d = Load(n, error);
        ASSERT_TRUE(d) << error;
        for (int y = 0; y < LevelData::kCountY; ++y)
            for (int x = 0; x < LevelData::kCountX; ++x)
                if (d->grid[static_cast<size_t>(y)][static_cast<size_t>(x)] ==
                    ParcelMngr::ParcelStates::Way)
                    roads[static_cast<size_t>(n)].insert({x, y});
        if (n < 6) continue;
        for (const LevelWayData& w : d->ways) {
            if (w.wayType != Way::WayTypes::WayAir) continue;
            EXPECT_GE(w.points.size(), 3u) << n;
            EXPECT_LE(w.points.size(), 6u) << n;
            auto edge = [](Vector2 p) {
                return p.x <= -0.5f ? 0 : p.x >= 15.5f ? 1 : p.y >= 9.5f ? 2 : -1;
            };
            EXPECT_NE(edge(w.points.front()), -1) << n;
            EXPECT_NE(edge(w.points.back()), -1) << n;
            EXPECT_NE(edge(w.points.front()), edge(w.points.back())) << n;
        }
    }
    for (size_t a = 1; a <= 100; ++a)
        for (size_t b = std::max<size_t>(a + 1, 6); b <= 100; ++b) {
            size_t both = 0;
            for (const auto& c : roads[a]) both += roads[b].count(c);
            const size_t all = roads[a].size() + roads[b].size() - both;
            EXPECT_LE(static_cast<double>(both), 0.4 * static_cast<double>(all))
                << "Level " << a << " and Level " << b;
        }
}

// Without turrets the enemies win, and nothing goes into the log on the way.
TEST(ShippedLevels, GeneratedLevelsPlayToAnOutcomeWithoutTurrets) {
    for (int n : {6, 37, 72, 100}) {
        RunOptions o;
        o.level = n;
        o.dataDir = kLevels;
        std::ostringstream out;
        Debug::StartCapture();
        int rc = RunHeadlessLevel(o, out);
        std::vector<std::string> log = Debug::StopCapture();
        EXPECT_EQ(rc, 0) << n;
        EXPECT_TRUE(log.empty()) << n << ": " << log.front();
        nlohmann::json j = nlohmann::json::parse(out.str(), nullptr, false);
        ASSERT_TRUE(j.is_object()) << out.str();
        EXPECT_EQ(j["result"], "failed") << n;
        EXPECT_EQ(j["lifeRem"], 0) << n;
    }
}

TEST(ShippedLevels, ASampleIsWonOnCasualByTheAutoplayPlayer) {
    for (int n : {6, 20, 45, 70, 100}) {
        RunOptions o;
        o.level = n;
        o.dataDir = kLevels;
        o.difficulty = US::LevelDifficulties::Casual;
        std::ostringstream out;
        EXPECT_EQ(RunAutoplay(o, out), 0) << n;
        nlohmann::json j = nlohmann::json::parse(out.str(), nullptr, false);
        ASSERT_TRUE(j.is_object()) << out.str();
        EXPECT_EQ(j["result"], "won") << out.str();
    }
}

}  // namespace
