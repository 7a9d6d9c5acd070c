// The headless level runner: the outcome line of a level played without turrets.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <vector>

#include "platform/Debug.h"
#include "platform/ScreenCapture.h"
#include "run/HeadlessRun.h"
#include "run/RunStatus.h"

namespace {

// Sets no player hook, so nothing builds turrets unless a test adds one.
RunOptions Options(int level) {
    RunOptions o;
    o.level = level;
    o.dataDir = std::string(CORVANTA_SOURCE_DIR) + "/data/levels";
    return o;
}

// A run must write exactly one line, newline included. Parsing has exceptions turned off, so
// broken text gives a discarded value that fails the caller's is_object check instead of throwing.
nlohmann::json RunLine(const RunOptions& o, int& rc) {
    std::ostringstream out;
    rc = RunHeadlessLevel(o, out);
    std::string line = out.str();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    return nlohmann::json::parse(line, nullptr, false);
}

TEST(HeadlessRunTest, FirstLevelWithoutTurretsIsLostToTheEnemies) {
    int rc = -1;
    nlohmann::json j = RunLine(Options(1), rc);
    EXPECT_EQ(rc, 0);
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["level"], 1);
    EXPECT_EQ(j["difficulty"], "Casual");
    EXPECT_EQ(j["gameType"], "Normal");
    EXPECT_EQ(j["result"], "failed");
    EXPECT_EQ(j["lifeRem"], 0);
    EXPECT_EQ(j["waves"], 8);
    EXPECT_GE(j["wave"].get<int>(), 1);
    EXPECT_LE(j["wave"].get<int>(), 8);
    // More than 600 frames shows that the level was really played and not lost at the start.
    EXPECT_GT(j["frames"].get<int>(), 60 * 10);
}

TEST(HeadlessRunTest, LevelOpenedForDesignWaitsWithEveryLife) {
    RunOptions o = Options(1);
    o.frames = 3000;
    // In this mode the level stays in its first wave for all 3000 frames and no enemy costs a
    // life.
    o.designer = true;
    int rc = -1;
    nlohmann::json j = RunLine(o, rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(j["result"], "running");
    EXPECT_EQ(j["lifeRem"], 10);
    EXPECT_EQ(j["wave"], 1);
    EXPECT_EQ(j["frames"], 3000);
}

TEST(HeadlessRunTest, FrameLimitLeavesTheLevelRunning) {
    RunOptions o = Options(2);
    o.frames = 120;
    o.difficulty = US::LevelDifficulties::Veteran;
    o.gameType = US::GameTypes::SingleLife;
    int rc = -1;
    nlohmann::json j = RunLine(o, rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(j["result"], "running");
    EXPECT_EQ(j["frames"], 120);
    EXPECT_EQ(j["wave"], 1);
    EXPECT_EQ(j["lifeRem"], 1);  // a single life
    EXPECT_EQ(j["difficulty"], "Veteran");
    EXPECT_EQ(j["gameType"], "SingleLife");
}

TEST(HeadlessRunTest, ScreenshotMidWaveShowsTheEnemiesAndTheirBars) {
    RunOptions o = Options(1);
    o.frames = 60 * 10;  // the first wave's enemies are walking
    o.screenshot = ::testing::TempDir() + "headless_mid_wave.png";
    o.assetsDir = std::string(CORVANTA_SOURCE_DIR) + "/assets";
    o.width = 480;  // small: every frame is drawn
    o.height = 270;
    std::ostringstream out;
    ASSERT_EQ(RunHeadlessLevel(o, out), 0);
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    // The pixel checks below need a decoded image, so a failed read ends the test.
    ASSERT_TRUE(ScreenCapture::ReadPng(o.screenshot, w, h, px));
    EXPECT_EQ(w, 480);
    EXPECT_EQ(h, 270);
    // Health bars are the only bright pure green on the field: none before the first enemy.
    size_t green = 0;
    for (uint32_t p : px) {
        // Pixels are packed with red in the top byte, then green, then blue; the lowest byte isn't
        // used here.
        uint32_t r = p >> 24, g = (p >> 16) & 0xff, b = (p >> 8) & 0xff;
        // Adds one for each pixel that passes all three limits. 0x20E020FF has red 32, green 224
        // and blue 32 and counts; white fails because its red is 255.
        green += g > 180 && r < 120 && b < 120;
    }
    EXPECT_GT(green, 20u);
}

TEST(HeadlessRunTest, UnusableLevelExitsWithAnErrorAndNoLine) {
    // The quiet flag outlives this test, so it is switched back after the loop. The checks inside
    // are EXPECTs, which let a failure still reach that line.
    Debug::SetQuiet(true);
    // Every level number has a shipped file; a folder without level files stands for one gone.
    RunOptions missing = Options(7);
    missing.dataDir = (std::filesystem::temp_directory_path() / "corvanta_no_levels").string();
    // Two kinds of unusable level: 0 and 101 are outside the shipped numbers, while 7 is a valid
    // number whose file can't be found.
    for (RunOptions o : {Options(0), Options(101), missing}) {
        std::ostringstream out;
        EXPECT_EQ(RunHeadlessLevel(o, out), RunStatus::kNotRunnable) << o.level;
        // A caller that reads the output must not find a partial or empty result object; the
        // return code alone reports the failure.
        EXPECT_TRUE(out.str().empty());
    }
    Debug::SetQuiet(false);
}

}  // namespace
