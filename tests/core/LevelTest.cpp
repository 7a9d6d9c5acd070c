/*
 * Runs a shipped level headless and checks its counters, lives, speed buttons, menus and scene
 * changes. Tests drive it through public calls and button clicks, then step frames by hand and
 * read the fields, labels and visible panels. Level::ins and US::ins are globals that a scene load
 * replaces, so a setting the new level must start with is saved before the load, while one meant
 * for the running level is set after it. The depth test at the end uses only static functions and
 * needs no engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Level.h"
#include "core/LevelHooks.h"
#include "core/US.h"
#include "menus/MainMenuController.h"
#include "platform/Canvas.h"
#include "platform/Time.h"
#include "scenes/LevelFixture.h"

namespace {

class LevelTest : public LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        StartScene("Level_001");
        // A fatal failure in SetUp makes gtest skip the test body, so L() is not reached with a
        // null level.
        ASSERT_NE(Level::ins, nullptr);
    }
    // Looks the level up on each call, so it follows a scene reload where a kept reference would
    // dangle. It must not be called while the main menu is loaded, because Level::ins is null
    // there.
    static Level& L() { return *Level::ins; }
    static std::string CoinText() { return L().txCoin->text; }
};

// Steps until the shown coins stop moving; returns every value shown on the way.
std::vector<int> CountCoins(int maxFrames = 120) {
    std::vector<int> shown;
    // The frame limit ends the loop if the count never arrives. The result is empty when the shown
    // value already equals the target.
    for (int i = 0; i < maxFrames && Level::ins->iCoin != Level::ins->iCoinTarget; ++i) {
        Engine::Step();
        shown.push_back(Level::ins->iCoin);
    }
    return shown;
}

TEST_F(LevelTest, CoinDisplayCountsToTheExactTargetInBothDirections) {
    L().SetCoin(100);
    EXPECT_EQ(CoinText(), "100");

    L().AddCoin(5);  // a kill worth 5
    std::vector<int> up = CountCoins();
    ASSERT_FALSE(up.empty());
    EXPECT_GT(up.size(), 1u) << "a rise is counted over a few frames, not jumped";
    EXPECT_LT(up.size(), 10u);
    for (size_t i = 1; i < up.size(); ++i) EXPECT_GT(up[i], up[i - 1]);
    EXPECT_EQ(up.back(), 105);
    EXPECT_EQ(CoinText(), "105");

    L().AddCoin(5);
    Step(1);  // mid-count
    // One frame into the second rise the display shows 106 while the target is 110. The loss must
    // come off the target, giving 80; taken off the shown value it would give 76.
    L().AddCoin(-30);
    std::vector<int> down = CountCoins();
    ASSERT_FALSE(down.empty());
    for (size_t i = 1; i < down.size(); ++i) EXPECT_LT(down[i], down[i - 1]);
    EXPECT_EQ(down.back(), 80);
    EXPECT_EQ(CoinText(), "80");
}

// Each frame the shown value moves by a share of what is left (a quarter for rising coins at
// 60 frames a second, a twelfth for falling coins and for experience) and drops the fraction;
// once a step would not move it, it lands on the target.
TEST_F(LevelTest, CountingTruncatesAndRunsAtTheCoinAndExperienceRates) {
    struct Case {
        const char* name;
        bool coins;
        int32_t from, to;
        std::vector<int> shown;  // the first frames
    };
    // Rising from 100 to 105: 101.25 shows 101, then 102, then 102.75 would stay at 102, so the
    // count lands on 105. Falling never stalls this way, since dropping the fraction still lowers
    // the number: 81 less 11/12 is 80.08 and shows 80.
    const Case cases[] = {
        {"coins rise", true, 100, 105, {101, 102, 105}},
        {"coins fall", true, 100, 70, {97, 94, 92, 90, 88, 86, 84, 82, 81, 80}},
        {"experience rises", false, 0, 100, {8, 15, 22, 28, 34, 39, 44, 48, 52, 56}},
        {"experience rises less than a share", false, 100, 105, {105}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A reference to the live field, so each read after a Step sees the new value.
        int32_t& shown = c.coins ? L().iCoin : L().iExp;
        if (c.coins) {
            L().SetCoin(c.from);
            L().AddCoin(c.to - c.from);
        } else {
            L().SetExp(c.from);
            L().AddExp(c.to - c.from);
        }
        std::vector<int> seen;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            Step();
            seen.push_back(shown);
        }
        EXPECT_EQ(seen, c.shown);
        for (int i = 0; i < 120 && shown != c.to; ++i) Step();
        EXPECT_EQ(shown, c.to);
    }
}

TEST_F(LevelTest, ExperienceCountsAndShowsProfilePlusLevel) {
    US::ins->iExp = 1200;
    L().AddExp(35);
    for (int i = 0; i < 120 && L().iExp != L().iExpTarget; ++i) Step();
    EXPECT_EQ(L().iExp, 35);
    EXPECT_EQ(L().txExp->text, "1200+35");
}

TEST_F(LevelTest, AddingNothingRedrawsAtOnceWithoutCounting) {
    L().SetCoin(100);
    // A planted text shows whether the label was redrawn, as the number itself does not change.
    L().txCoin->text = "stale";
    L().AddCoin(0);
    EXPECT_EQ(CoinText(), "100");
    EXPECT_EQ(L().iCoin, 100);
}

// Lives at namespace scope because the hook is a plain function pointer, so its lambda cannot
// capture a local counter. Each use sets it back to zero first.
int gFailedReports = 0;

TEST_F(LevelTest, LosingMoreLivesThanLeftShowsZeroAndFailsOnce) {
    gFailedReports = 0;
    LevelHooks::analyticsLevelResult = [](bool ok, int32_t stars) {
        if (!ok && stars == -1) ++gFailedReports;
    };
    L().iLifeRem = 1;
    L().LifeLose(2);
    EXPECT_EQ(L().iLifeRem, 0);
    EXPECT_EQ(L().txLife->text, "0");
    EXPECT_EQ(L().levelState, Level::LevelStates::GameFailed);
    EXPECT_TRUE(L().bPaused);
    EXPECT_TRUE(Shown("MenuFailed"));
    EXPECT_FALSE(Shown("MenuGame"));

    L().LifeLose(1);  // a late enemy at the end of its way costs nothing now
    EXPECT_EQ(L().iLifeRem, 0);
    EXPECT_EQ(gFailedReports, 1);
    LevelHooks::analyticsLevelResult = LevelHooks::NoLevelResult;
}

// A failed level is reported only from the highest level the player has reached; failing a
// level replayed below it reports nothing.
TEST_F(LevelTest, AFailureIsReportedOnlyAtTheHighestLevelReached) {
    struct Case {
        int32_t iLevel, iLevelUserMax;
        int reports;
    };
    for (const Case& c : {Case{3, 3, 1}, Case{2, 5, 0}}) {
        SCOPED_TRACE(std::to_string(c.iLevel) + " of " + std::to_string(c.iLevelUserMax));
        // A failed level ignores further losses, so each case needs a new one. The profile fields
        // are set after the load because the new scene reads its profile from the store.
        SceneManager::LoadSceneNow("Level_001");
        Step();
        gFailedReports = 0;
        LevelHooks::analyticsLevelResult = [](bool ok, int32_t stars) {
            if (!ok && stars == -1) ++gFailedReports;
        };
        US::ins->iLevel = c.iLevel;
        US::ins->iLevelUserMax = c.iLevelUserMax;
        L().LifeLose(L().iLifeRem);
        EXPECT_EQ(L().levelState, Level::LevelStates::GameFailed);
        EXPECT_EQ(gFailedReports, c.reports);
        LevelHooks::analyticsLevelResult = nullptr;
    }
}

TEST_F(LevelTest, SingleLifeStartsWithOneLife) {
    US::ins->gameType = US::GameTypes::SingleLife;
    // The level picks its number of lives as the scene starts, so the game type has to be in the
    // store before the load.
    US::ins->SaveSettings();
    SceneManager::LoadSceneNow("Level_001");
    Step();
    EXPECT_EQ(L().iLifeRem, 1);
    L().LifeLose(1);
    EXPECT_EQ(L().levelState, Level::LevelStates::GameFailed);
}

struct SpeedCase {
    const char* name;
    std::vector<const char*> presses;
    bool paused;
    int speed;
    float timeScale;
    const char* selected;  // the one play button shown as selected
};

// Speed and pause are separate states. The pause button leaves the time scale at 2, while the
// pause menu drops it to 1 but keeps iSpeed at 2, which is how play can resume at double speed.
TEST_F(LevelTest, SpeedAndPauseButtonsFollowTheStateTable) {
    const std::vector<SpeedCase> cases = {
        {"start", {}, false, 1, 1.0f, "BtnPlaySel"},
        {"double speed", {"BtnPlayForward"}, false, 2, 2.0f, "BtnPlayForwardSel"},
        {"pause at double", {"BtnPlayForward", "BtnPause"}, true, 2, 2.0f, "BtnPauseSel"},
        {"pause twice resumes double",
         {"BtnPlayForward", "BtnPause", "BtnPause"},
         false,
         2,
         2.0f,
         "BtnPlayForwardSel"},
        {"play after pause", {"BtnPause", "BtnPlay"}, false, 1, 1.0f, "BtnPlaySel"},
        {"pause menu at double", {"BtnPlayForward", "BtnMenu"}, true, 2, 1.0f, "BtnPauseSel"},
        {"pause menu play resumes double",
         {"BtnPlayForward", "BtnMenu", "BtnPausedPlay"},
         false,
         2,
         2.0f,
         "BtnPlayForwardSel"},
    };
    const char* looks[] = {"BtnPauseSel", "BtnPlaySel", "BtnPlayForwardSel"};
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneManager::LoadSceneNow("Level_001");
        Step();
        CloseHelpIfOpen();
        for (const char* b : c.presses) {
            ASSERT_TRUE(Click(b)) << b;
            Step();
        }
        EXPECT_EQ(L().bPaused, c.paused);
        EXPECT_EQ(L().iSpeed, c.speed);
        EXPECT_FLOAT_EQ(Time::timeScale, c.timeScale);
        // The pause menu hides the play screen, so the looks are compared only while the level is
        // in play, and the selected entry of the pause menu row goes unused.
        if (L().levelState == Level::LevelStates::Game) {
            for (const char* look : looks) {
                // Swaps the ending: BtnPauseSel loses its last three letters and becomes
                // BtnPauseUnsel.
                std::string unsel = std::string(look, std::string(look).size() - 3) + "Unsel";
                bool sel = std::string(look) == c.selected;
                EXPECT_EQ(Shown(look), sel) << look;
                EXPECT_EQ(Shown(unsel), !sel) << unsel;
            }
        }
    }
}

TEST_F(LevelTest, PauseMenuShowsOnlyFromPlayAndHidesThePlayScreen) {
    ASSERT_TRUE(Click("BtnMenu"));
    EXPECT_EQ(L().levelState, Level::LevelStates::PauseMenu);
    EXPECT_TRUE(Shown("MenuPaused"));
    EXPECT_TRUE(Shown("MenuBg"));
    EXPECT_FALSE(Shown("MenuGame"));
    EXPECT_FALSE(Shown("BtnMenu"));
    ASSERT_TRUE(Click("BtnPausedPlay"));
    EXPECT_EQ(L().levelState, Level::LevelStates::Game);
    EXPECT_FALSE(Shown("MenuBg"));

    L().LifeLose(100);
    L().BtnMenuClick();  // no way back into play from a failed level
    EXPECT_EQ(L().levelState, Level::LevelStates::GameFailed);
}

TEST_F(LevelTest, PanelButtonsLeadToTheRightScenes) {
    ASSERT_TRUE(Click("BtnMenu"));
    // The handler itself, to see the frame between the press and the scene change.
    L().BtnPausedMainMenuClick();
    EXPECT_TRUE(Shown("MenuLoading"));
    EXPECT_FALSE(Shown("MenuPaused"));
    EXPECT_EQ(SceneManager::pendingScene(), "MainMenu");
    Step();
    EXPECT_EQ(Level::ins, nullptr);
    SceneManager::LoadSceneNow("Level_001");
    Step();
    ASSERT_TRUE(Click("BtnMenu"));
    ASSERT_TRUE(Click("BtnPausedMainMenu"));
    // Click has already run the frame that changes the scene, so no Step is needed, unlike after
    // the direct handler call above.
    EXPECT_EQ(Level::ins, nullptr);
    EXPECT_NE(MainMenuController::Ins, nullptr);

    SceneManager::LoadSceneNow("Level_001");
    Step();
    ASSERT_NE(Level::ins, nullptr);
    // The upgrade screen leads back to the same scene name, so the counter is what proves that a
    // new start took place.
    int32_t starts = US::ins->iStartedLevelCount;
    L().LifeLose(100);
    ASSERT_TRUE(Click("BtnFailedReplay"));
    EXPECT_TRUE(Shown("MenuUpgrade"));
    EXPECT_FALSE(Shown("MenuFailed"));
    ASSERT_TRUE(Click("BtnPlay"));  // the upgrade screen's play button
    Step();
    ASSERT_NE(Level::ins, nullptr);
    EXPECT_EQ(US::ins->iStartedLevelCount, starts + 1) << "the level started afresh";
    EXPECT_EQ(L().levelState, Level::LevelStates::Game);
    EXPECT_EQ(L().iLifeRem, L().iLife);

    ASSERT_TRUE(Click("BtnMenu"));
    ASSERT_TRUE(Click("BtnPausedReplay"));
    EXPECT_TRUE(Shown("MenuUpgrade"));
    EXPECT_FALSE(Shown("MenuPaused"));
    SceneManager::LoadSceneNow("Level_001");
    Step();
    L().LifeLose(100);
    ASSERT_TRUE(Click("BtnFailedMainMenu"));
    EXPECT_EQ(Level::ins, nullptr);
    EXPECT_NE(MainMenuController::Ins, nullptr);
}

TEST(LevelDepth, SnappingAndDepthRule) {
    struct Case {
        float in, out;
    };
    for (Case c : {Case{0.3f, 0.5f}, {1.0f, 1.5f}, {-0.3f, -0.5f}, {-1.0f, -1.5f}, {0.0f, 0.5f}}) {
        Vector3 v = Level::GetFixedPosXYZ({c.in, c.in, 7.0f});
        EXPECT_FLOAT_EQ(v.x, c.out) << c.in;
        EXPECT_FLOAT_EQ(v.y, c.out) << c.in;
        // The incoming depth of 7 is discarded. For 1.0 both axes snap to 1.5, and the depth is
        // 0.15 - 0.00015 = 0.14985.
        EXPECT_FLOAT_EQ(v.z, c.out * 0.1f + c.out * -0.0001f) << c.in;
    }
    // The bottom-left parcel's centre lies nearest the camera, the top-right one farthest.
    EXPECT_NEAR(Level::GetFixedPosZ({-7.5f, -4.5f, 3.0f}).z, -0.44925f, 1e-6f);
    // Depth is y * 0.1 - x * 0.0001, here 0.45 - 0.00075. Rows decide the order, and x only
    // separates things in one row, where the one further right is slightly nearer.
    EXPECT_NEAR(Level::GetFixedPosZ({7.5f, 4.5f, 0.0f}).z, 0.44925f, 1e-6f);
}

}  // namespace
