/*
 * Plays levels headless under the autoplay player and checks the JSON line a run writes, the
 * profile it saves and, in two tests, the live game state. Tests start from the options of
 * Level1() and change only what they need. Play goes through RunAutoplay and returns the raw text,
 * while PlayWatched hangs an Autoplay on the hooks of RunHeadlessLevel so that a test can look in
 * before each frame and once more at the end. The watchers read the engine's shared instances,
 * such as Level::ins and US::ins, and test them for null first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "core/Level.h"
#include "core/US.h"
#include "enemies/Enemy.h"
#include "input/InputMngr.h"
#include "platform/GameObject.h"
#include "run/Autoplay.h"

namespace {

namespace fs = std::filesystem;

// The fixed seed is what makes runs comparable: two runs with these options must write the same
// line.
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
    // The process id keeps test processes that run side by side out of each other's folder.
    // Clearing it first means that the prefs.json read below can only come from this run.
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
    // Has to stop the test here, since parsing a stream that did not open would throw.
    ASSERT_TRUE(in.good());
    nlohmann::json prefs = nlohmann::json::parse(in)["ints"];
    // Level keys count from zero: the stars of level 1 are stored under l_0, and l_1 is the level
    // that the win unlocks.
    EXPECT_EQ(prefs["Slot_98_l_0_Casual_iStarCount"], j["stars"]);
    EXPECT_EQ(prefs["Slot_98_l_1_bLocked"], 0);
    EXPECT_EQ(prefs["Slot_98_iLevel"], 1);
    // The folder started empty, so the stored experience is exactly what this one level earned.
    EXPECT_EQ(prefs["Slot_98_iExp"], j["expEarned"]);
    fs::remove_all(dir);
}

TEST(AutoplayTest, TheSameSeedPlaysTheSameGameAndAFrameLimitStopsARun) {
    int rc1 = -1, rc2 = -1;
    const std::string a = Play(Level1(), rc1);
    const std::string b = Play(Level1(), rc2);
    // Compares the whole text, so a field that differs between equal runs, such as a clock time,
    // would break this test.
    EXPECT_EQ(a, b);

    RunOptions shortRun = Level1();
    // Stopping at the limit is not an error: the return code stays 0, the result is "running" and
    // no stars are given.
    shortRun.frames = 600;
    int rc = -1;
    nlohmann::json j = nlohmann::json::parse(Play(shortRun, rc));
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(j["result"], "running");
    EXPECT_EQ(j["frames"], 600);
    EXPECT_EQ(j["stars"], 0);
}

// Plays `o` with the autoplay player; `watch` sees the level before each frame and `atEnd`
// once the run is over, before the engine stops.
nlohmann::json PlayWatched(
    RunOptions o, const std::function<void()>& watch, const std::function<void()>& atEnd = [] {}) {
    // Both hooks hold this object by reference, so it has to live until RunHeadlessLevel returns.
    Autoplay player;
    o.player = [&](int64_t frame) {
        // Runs before the player acts, so the watcher sees the state that the previous frame left
        // behind.
        watch();
        player.BeforeFrame(frame);
    };
    o.extraFields = [&](std::ostream& out) {
        atEnd();
        player.WriteFields(out);
    };
    std::ostringstream out;
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_EQ(RunHeadlessLevel(o, out), 0);
    return nlohmann::json::parse(out.str());
}

// Quick play used to overspend on these levels: buttons follow the shown coins, which are
// still counting down after a purchase. The real balance must never go below zero.
TEST(AutoplayTest, CoinsNeverGoBelowZeroWhereQuickPlayUsedToOverspend) {
    for (int32_t level : {20, 36, 51, 65, 66, 69, 80, 88, 99}) {
        for (US::LevelDifficulties d :
             {US::LevelDifficulties::Casual, US::LevelDifficulties::Normal}) {
            SCOPED_TRACE("level " + std::to_string(level) + " " + US::ToString(d));
            RunOptions o = Level1();
            o.level = level;
            o.difficulty = d;
            int32_t lowest = INT_MAX;
            int64_t framesBelowZero = 0;
            const nlohmann::json j = PlayWatched(o, [&] {
                if (!Level::ins) return;
                // The two coin fields can differ while the display catches up, so the lower one
                // counts: a target of -5 with 40 still shown gives -5.
                const int32_t now = std::min(Level::ins->iCoinTarget, Level::ins->iCoin);
                lowest = std::min(lowest, now);
                framesBelowZero += now < 0 ? 1 : 0;
            });
            EXPECT_GE(j["coinsLeft"].get<int>(), 0) << j.dump();
            EXPECT_GE(lowest, 0);
            EXPECT_EQ(framesBelowZero, 0);
        }
    }
}

// The profile of a fresh player gains, for a won level, the experience of every kill less
// the price of every power used, including the kills that end the level.
TEST(AutoplayTest, AWonLevelCreditsEveryKillLessWhatThePowersCost) {
    for (int32_t level : {25, 20}) {
        SCOPED_TRACE("level " + std::to_string(level));
        RunOptions o = Level1();
        o.level = level;
        struct Seen {
            const Enemy* enemy;
            int32_t iKillExp;
        };
        std::vector<Seen> last;
        int64_t killed = 0, spent = 0;
        float bomb = 0, slow = 0, acid = 0;
        int32_t credited = -1;
        // The remaining time of a power only rises when it is used, so a rise marks one use. Going
        // from 0 to 8 is a use, 8 to 7.9 is not, and 3 to 8 is a second use. The old value is
        // replaced on every call, so each timer needs its own variable and one call per frame.
        auto used = [](float& before, float now) {
            const bool fresh = now > before;
            before = now;
            return fresh;
        };
        const nlohmann::json j = PlayWatched(
            o,
            [&] {
                if (!Level::ins || !InputMngr::ins || !US::ins) return;
                const auto& list = Level::ins->listEnemyInGame;
                // Compares the previous frame's enemies with the current list. One that is gone
                // counts as a kill only if its health is at or below zero; one that left with
                // health remaining adds nothing.
                for (const Seen& s : last)
                    if (std::find(list.begin(), list.end(), s.enemy) == list.end() &&
                        s.enemy->fHealth <= 0.0f)
                        killed += s.iKillExp;
                last.clear();
                for (const Enemy* e : list) last.push_back({e, e->enemyInfo.iKillExp});
                const InputMngr& im = *InputMngr::ins;
                if (used(bomb, im.fBombUseRem)) spent += US::ins->iBombExp;
                if (used(slow, im.fGasSlowUseRem)) spent += US::ins->iGasSlowExp;
                if (used(acid, im.fGasAcidUseRem)) spent += US::ins->iGasAcidExp;
            },
            [&] {
                // The kills of the very last frame: the level has ended with them.
                for (const Seen& s : last)
                    if (s.enemy->fHealth <= 0.0f) killed += s.iKillExp;
                if (US::ins) credited = US::ins->iExp;
            });
        ASSERT_EQ(j["result"], "won") << j.dump();
        EXPECT_GT(killed, 0);
        // The profile began at zero, so its total is the net gain: kills worth 120 and powers
        // costing 30 must give 90.
        EXPECT_EQ(credited, killed - spent) << "spent on powers " << spent;
        EXPECT_EQ(j["expEarned"].get<int64_t>(), killed - spent) << j.dump();
    }
}

}  // namespace
