/*
 * Plays the first level by the automatic player and checks the JSON line it prints, the
 * preferences it saves and that a seed gives a repeatable game. Each run gets its settings from
 * Level1 and goes through Play, which returns the printed text and hands back the exit code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "scenes/Autoplay.h"

namespace {

namespace fs = std::filesystem;

RunOptions Level1() {
    RunOptions o;
    o.level = 1;
    o.seed = 1;
    o.dataDir = std::string(CORVANTA_SOURCE_DIR) + "/data/levels";
    return o;
}

std::string Play(const RunOptions& o, int& rc) {
    std::ostringstream out;
    rc = RunAutoplay(o, out);
    return out.str();
}

TEST(AutoplayTest, WinsTheFirstLevelAndTheSaveFolderShowsTheResult) {
    const fs::path dir =
        fs::temp_directory_path() / ("corvanta_autoplay_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    RunOptions o = Level1();
    o.saveDir = dir.string();
    int rc = -1;
    const std::string line = Play(o, rc);
    EXPECT_EQ(rc, 0);
    nlohmann::json j = nlohmann::json::parse(line);
    EXPECT_EQ(j["result"], "won") << line;
    EXPECT_GE(j["stars"].get<int>(), 1) << line;
    EXPECT_GT(j["score"].get<int>(), 0);
    EXPECT_GT(j["turrets"].get<int>(), 0) << "the player built through the menus and the bar";
    for (const char* k : {"level", "difficulty", "gameType", "lifeRem", "wave", "waves", "frames",
                          "expEarned", "coinsLeft"})
        EXPECT_TRUE(j.contains(k)) << k;

    std::ifstream in(dir / "prefs.json");
    ASSERT_TRUE(in.good());
    nlohmann::json prefs = nlohmann::json::parse(in)["ints"];
    EXPECT_EQ(prefs["Slot_98_l_0_Casual_iStarCount"], j["stars"]);
    // These keys count levels from zero: the stars of level 1 are under l_0, and l_1 is the next
    // level, unlocked by the win.
    EXPECT_EQ(prefs["Slot_98_l_1_bLocked"], 0);
    EXPECT_EQ(prefs["Slot_98_iLevel"], 1);
    EXPECT_EQ(prefs["Slot_98_iExp"], j["expEarned"]);
    fs::remove_all(dir);
}

TEST(AutoplayTest, TheSameSeedPlaysTheSameGameAndAFrameLimitStopsARun) {
    int rc1 = -1, rc2 = -1;
    const std::string a = Play(Level1(), rc1);
    const std::string b = Play(Level1(), rc2);
    // Compares the whole line, so a difference in score, coins or frame count also fails.
    EXPECT_EQ(a, b);

    RunOptions shortRun = Level1();
    shortRun.frames = 600;
    int rc = -1;
    nlohmann::json j = nlohmann::json::parse(Play(shortRun, rc));
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(j["result"], "running");
    EXPECT_EQ(j["frames"], 600);
    EXPECT_EQ(j["stars"], 0);
}

}  // namespace
