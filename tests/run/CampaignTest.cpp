// The campaign player: levels in order on one stored profile, permanent upgrades bought
// between them by its stated policy, a lost level played again three more times.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "run/Campaign.h"
#include "turrets/TurUpgMngr.h"

namespace {

namespace fs = std::filesystem;

// Gives a test an empty folder and deletes it when the scope ends, which also covers a test that a
// failed ASSERT leaves early. The name separates the tests of this process, the process id
// separates processes.
struct TempDir {
    fs::path path;
    explicit TempDir(const std::string& name)
        : path(fs::temp_directory_path() /
               ("corvanta_campaign_" + name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// Returns one parsed object for each line the campaign wrote, in playing order, so a repeated
// level appears once per attempt. No output gives an empty vector, and a line that isn't JSON
// throws.
std::vector<nlohmann::json> Play(CampaignOptions o, int& rc) {
    std::ostringstream out;
    rc = RunCampaign(o, out);
    std::vector<nlohmann::json> lines;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
    return lines;
}

TEST(CampaignTest, PlaysInOrderOnOneProfileAndBuysTheCheapestUpgradesAboveTheReserve) {
    TempDir dir("order");
    CampaignOptions o;
    o.from = 1;
    o.to = 3;
    o.run.dataDir = std::string(CORVANTA_SOURCE_DIR) + "/data/levels";
    o.run.saveDir = dir.path.string();
    int rc = -1;
    const std::vector<nlohmann::json> lines = Play(o, rc);
    EXPECT_EQ(rc, 0);
    ASSERT_EQ(lines.size(), 3u);
    // Serves only as the price table, to work out what the campaign could still have afforded.
    TurUpgMngr prices;
    int upgradesBefore = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json& j = lines[i];
        EXPECT_EQ(j["level"], static_cast<int>(i) + 1);
        EXPECT_EQ(j["result"], "won") << j;
        EXPECT_EQ(j["attempt"], 1);
        // What is left is the reserve and less than the next cheapest upgrade on top of it.
        const std::vector<int> upg = j["upgrades"].get<std::vector<int>>();
        // Starts above the prices it is compared with, so the first turret's price replaces it.
        int cheapest = 1 << 30, total = 0;
        for (size_t t = 0; t < upg.size(); ++t) {
            // The index in the array is the turret and the value its current upgrade level, which
            // together select the price of its next step.
            cheapest = std::min(cheapest, prices.GetUpgradeExp(static_cast<int32_t>(t), upg[t]));
            total += upg[t];
        }
        const int exp = j["exp"].get<int>();
        EXPECT_GE(exp, kCampaignExpReserve) << j;
        // With a cheapest price of 50, the experience left must lie from the reserve up to 49
        // above it; at 50 above, one more upgrade could have been bought.
        EXPECT_LT(exp, kCampaignExpReserve + cheapest) << j;
        // Upgrades are permanent, so the total may stay level from one line to the next but not
        // fall.
        EXPECT_GE(total, upgradesBefore) << j;
        upgradesBefore = total;
    }
    EXPECT_GT(upgradesBefore, 0) << "three won levels pay for an upgrade";

    // The profile stays in the save folder: a second campaign goes on from it.
    o.from = o.to = 4;
    // Uses the same save folder as before, so the upgrade total has to start from what the first
    // three levels left.
    const std::vector<nlohmann::json> more = Play(o, rc);
    ASSERT_EQ(more.size(), 1u);
    int total = 0;
    for (int u : more[0]["upgrades"]) total += u;
    EXPECT_GE(total, upgradesBefore);
}

TEST(CampaignTest, ALostLevelIsPlayedFourTimesAndTheCampaignGoesOn) {
    TempDir dir("lost");
    fs::create_directories(dir.path / "levels");
    const fs::path shipped = fs::path(CORVANTA_SOURCE_DIR) / "data" / "levels";
    // Level 2 gets the content of the shipped level 1, which the campaign can win, so only the
    // first level of this folder is hopeless.
    fs::copy_file(shipped / "Level_001.json", dir.path / "levels" / "Level_002.json");
    // Level 1: no coins to build with, so its enemies get through.
    std::ifstream in(shipped / "Level_001.json");
    nlohmann::json hopeless = nlohmann::json::parse(in);
    hopeless["iLevelStartCoin"] = 0;
    // Starting with nothing isn't enough, as kills would pay for turrets later; every attack in
    // every wave must pay zero too.
    for (auto& wave : hopeless["waves"])
        for (auto& way : wave["ways"])
            for (auto& attack : way["attacks"]) attack["iKillCoin"] = 0;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // campaign reads it.
    std::ofstream(dir.path / "levels" / "Level_001.json") << hopeless.dump();

    CampaignOptions o;
    o.from = 1;
    o.to = 2;
    o.run.dataDir = (dir.path / "levels").string();
    o.run.saveDir = (dir.path / "save").string();
    fs::create_directories(o.run.saveDir);
    int rc = -1;
    const std::vector<nlohmann::json> lines = Play(o, rc);
    EXPECT_EQ(rc, 0) << "a lost level is still a run that went well";
    // Four lines for level 1, the first try and three repeats, then one for level 2.
    ASSERT_EQ(lines.size(), 5u);
    for (int a = 0; a < 4; ++a) {
        EXPECT_EQ(lines[static_cast<size_t>(a)]["level"], 1);
        EXPECT_EQ(lines[static_cast<size_t>(a)]["attempt"], a + 1);
        EXPECT_EQ(lines[static_cast<size_t>(a)]["result"], "failed");
    }
    EXPECT_EQ(lines[4]["level"], 2);
    EXPECT_EQ(lines[4]["result"], "won") << lines[4];
}

}  // namespace
