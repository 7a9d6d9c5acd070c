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
#include "platform/Debug.h"
#include "run/Autoplay.h"
#include "run/HeadlessRun.h"
#include "leveldata/LevelFile.h"
#include "leveldata/StageTheme.h"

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
    EXPECT_GT(Enemies(*last), 2 * Enemies(*six));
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
