#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEnd.h"
#include "core/Level.h"
#include "core/LevelHooks.h"
#include "core/US.h"
#include "enemies/WaveMngr.h"
#include "platform/PlayerPrefs.h"
#include "platform/Screen.h"
#include "presentation/MenuAnim.h"
#include "scenes/LevelFixture.h"

namespace {

std::vector<std::pair<bool, int32_t>> gReports;

// A won level as the result screen receives it: the level's counters as shown when the wave
// manager ends it.
struct Play {
    // Filled by position in the tests: {20, 18, 1000, 950, 300} is 18 of 20 lives left, 950 of
    // 1000 experience and 300 coins.
    int32_t lifeTotal, lifeRem, totalExp, exp, coin;
};

class GameEndTest : public LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Read after the base set-up, so TearDown puts back whatever hook that left in place.
        savedAnalytics_ = LevelHooks::analyticsLevelResult;
        LevelHooks::analyticsLevelResult = [](bool ok, int32_t stars) {
            gReports.push_back({ok, stars});
        };
        // The list outlives a single test, so reports from the one before must go.
        gReports.clear();
        Scenes::RegisterAll(ShippedLevels());
    }
    void TearDown() override {
        LevelHooks::analyticsLevelResult = savedAnalytics_;
        LevelFixture::TearDown();
    }

    // Plays a level scene to the counts of `p` with the profile on level index `level`, and
    // lets the wave manager end it. The scene's own number does not matter to the screen, so
    // one shipped level stands in for every index.
    static GameEnd& Win(const Play& p, int32_t level = 0) {
        SceneManager::LoadSceneNow("Level_001");
        Step();
        CloseHelpIfOpen();
        US::ins->iLevel = level;
        Level& L = *Level::ins;
        L.iLife = p.lifeTotal;
        L.iLifeRem = p.lifeRem;
        L.SetExp(p.exp);
        L.SetCoin(p.coin);
        // The level's total experience comes from its waves; this play stands in its own.
        WaveMngr::ins->iTotalExp = p.totalExp;
        L.LevelEnd();
        return *L.gameEndScr;
    }
    static std::string Label(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "<hidden>";
    }
    // Stars lit on the screen (their panel may still be on its way in).
    static int LitStars() {
        GameEnd& ge = *Level::ins->gameEndScr;
        GameObject* on[] = {ge.goImgOneStar, ge.goImgTwoStar, ge.goImgThreeStar};
        GameObject* off[] = {ge.goImgOneStarDis, ge.goImgTwoStarDis, ge.goImgThreeStarDis};
        int n = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NE(on[i]->activeSelf(), off[i]->activeSelf()) << "one look per star " << i;
            n += on[i]->activeSelf() ? 1 : 0;
        }
        return n;
    }
    static int32_t Key(const std::string& k, int32_t def = -999) {
        return PlayerPrefs::GetInt("Slot_98_" + k, def);
    }

  private:
    void (*savedAnalytics_)(bool, int32_t) = nullptr;
};

TEST_F(GameEndTest, WorkedExampleScoresThreeStarsAndStoresTheOutcome) {
    StartScene("Level_001");
    US::ins->iExp = 40;
    US::ins->SaveSettings();
    GameEnd& ge = Win({20, 18, 1000, 950, 300});
    // A panel takes 0.7 s, which is 42 frames, and three of them 126; the 5 more allow for waits
    // that round up to whole frames.
    Step(3 * 42 + 5);  // the three panels are in

    EXPECT_EQ(ge.iStarOnePoint, 4500);
    EXPECT_EQ(ge.iStarTwoPoint, 8500);
    EXPECT_EQ(ge.iStarThreePoint, 9500);
    // 18 x 250 + 950 x 5 + 300 = 9550, just over the 9500 needed for three stars.
    EXPECT_EQ(Label("GameEndTotal"), "Total : 9550");
    EXPECT_EQ(Label("GameEndLife"), "18x250 = 4500");
    EXPECT_EQ(Label("GameEndExp"), "950x5 = 4750");
    EXPECT_EQ(Label("GameEndCoin"), "300x1 = 300");
    EXPECT_EQ(Label("StarPoint1"), "4500");
    EXPECT_EQ(Label("StarPoint2"), "8500");
    EXPECT_EQ(Label("StarPoint3"), "9500");
    EXPECT_EQ(LitStars(), 3);

    // What the save folder holds afterwards.
    EXPECT_EQ(Key("l_0_Casual_iStarCount"), 3);
    EXPECT_EQ(Key("l_1_bLocked"), 0);
    EXPECT_EQ(Key("iLevel"), 1);
    EXPECT_EQ(Key("iLevelUserMax"), 1);
    // The 40 saved before the win plus the 950 earned in it.
    EXPECT_EQ(Key("iExp"), 990);
    EXPECT_EQ(Key("iTotalStarCount_0"), 3);
    EXPECT_EQ(Key("iExpAdReward"), 950);
    ASSERT_EQ(gReports.size(), 1u);
    EXPECT_EQ(gReports[0], std::make_pair(true, 3));
}

// The last kills pay into the targets while the counters are still on their way; the level
// ends at once, and the result screen must score and credit what was earned.
TEST_F(GameEndTest, KillsStillCountingWhenTheLevelEndsAreScoredAndCredited) {
    StartScene("Level_001");
    US::ins->iExp = 40;
    US::ins->SaveSettings();
    SceneManager::LoadSceneNow("Level_001");
    Step();
    CloseHelpIfOpen();
    Level& L = *Level::ins;
    L.SetExp(900);
    L.SetCoin(200);
    L.AddExp(112);  // the last kills
    L.AddCoin(35);
    Step(2);
    ASSERT_LT(L.iExp, 1012) << "still counting";
    ASSERT_LT(L.iCoin, 235);
    L.LevelEnd();
    GameEnd& ge = *L.gameEndScr;
    EXPECT_EQ(ge.iExp, 1012);
    EXPECT_EQ(ge.iCoin, 235);
    EXPECT_EQ(ge.iTotalPoint, L.iLifeRem * 250 + 1012 * 5 + 235);
    Step(3 * 42 + 5);  // the panels are in
    EXPECT_EQ(Label("GameEndExp"), "1012x5 = 5060");
    EXPECT_EQ(Label("GameEndCoin"), "235x1 = 235");
    EXPECT_EQ(L.iExp, 1012);
    EXPECT_EQ(L.iCoin, 235);
    EXPECT_EQ(Key("iExp"), 40 + 1012);
}

TEST_F(GameEndTest, ThresholdsAndStarsFollowLivesAndExperience) {
    struct Case {
        const char* name;
        Play play;
        int32_t one, two, three, stars;
    };
    // With no experience in the level the thresholds are 250 per life with three, one and no lives
    // lost: 0, 500 and 750 for 3 lives. A score equal to a threshold earns its star: 20 x 250 +
    // 3500 = 8500 gives two. 14 x 250 = 3500 stays under 4500 and gives none.
    const Case cases[] = {
        {"3 lives, none lost, no experience", {3, 3, 0, 0, 0}, 0, 500, 750, 3},
        {"3 lives, two lost", {3, 1, 0, 0, 0}, 0, 500, 750, 1},
        {"1 life: the one-star life term is negative", {1, 1, 0, 0, 0}, -500, 0, 250, 3},
        {"half the lives, half the experience", {20, 10, 1000, 500, 0}, 4500, 8500, 9500, 1},
        {"coins make up for experience", {20, 20, 1000, 0, 3500}, 4500, 8500, 9500, 2},
        {"below one star", {20, 14, 1000, 0, 0}, 4500, 8500, 9500, 0},
    };
    StartScene("Level_001");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameEnd& ge = Win(c.play);
        EXPECT_EQ(ge.iStarOnePoint, c.one);
        EXPECT_EQ(ge.iStarTwoPoint, c.two);
        EXPECT_EQ(ge.iStarThreePoint, c.three);
        EXPECT_EQ(LitStars(), c.stars);
    }
}

TEST_F(GameEndTest, SingleLifeShowsNoThresholdsAndThreeStars) {
    StartScene("Level_001");
    US::ins->gameType = US::GameTypes::SingleLife;
    US::ins->SaveSettings();
    // This play scores just 250 of a possible 5250, far too little for three stars by the usual
    // thresholds, so the three expected come from the game type.
    Win({1, 1, 1000, 0, 0});
    Step(3 * 42 + 5);
    for (const char* l : {"StarPoint1", "StarPoint2", "StarPoint3"}) EXPECT_EQ(Label(l), "") << l;
    EXPECT_EQ(LitStars(), 3);
    EXPECT_EQ(Key("l_0_Casual_iStarCount"), 3);
}

TEST_F(GameEndTest, ReplaysKeepTheBestStarsAndTheDifficultyTotalFollowsThem) {
    StartScene("Level_001");
    US::ins->levelDifficulty = US::LevelDifficulties::Veteran;
    US::ins->iTotalStarCount = {4, 0, 7};  // other levels' stars
    US::ins->SaveSettings();
    struct Round {
        const char* name;
        Play play;
        int lit, stored, total;
    };
    // The Veteran total starts at 7. Two stars make it 9, the one-star replay leaves it, and three
    // stars add only the one gained, giving 10.
    const Round rounds[] = {
        {"first win, two stars", {20, 20, 1000, 0, 3500}, 2, 2, 9},
        {"worse replay keeps the best", {20, 10, 1000, 500, 0}, 1, 2, 9},
        {"better replay raises by the difference", {20, 18, 1000, 950, 300}, 3, 3, 10},
    };
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.name);
        Win(r.play);
        EXPECT_EQ(LitStars(), r.lit) << "the screen shows this play's stars";
        EXPECT_EQ(Key("l_0_Veteran_iStarCount"), r.stored);
        EXPECT_EQ(Key("iTotalStarCount_2"), r.total);
        EXPECT_EQ(Key("iTotalStarCount_0"), 4);
    }
    // Replays below the highest level reached report nothing.
    EXPECT_EQ(gReports.size(), 1u);
}

TEST_F(GameEndTest, VideoRewardRisesOnlyToWholeFiftiesAboveIt) {
    struct Case {
        int32_t exp, before, after;
    };
    // Experience is rounded down to a multiple of 50 and stored only if that is higher: 149 gives
    // 100, which replaces 99 and leaves 100 as it is, while 49 gives 0.
    const Case cases[] = {{149, 99, 100}, {149, 100, 100}, {49, 0, 0}, {250, 200, 250}};
    StartScene("Level_001");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.exp) + " from " + std::to_string(c.before));
        US::ins->iExpAdReward = c.before;
        US::ins->SaveSettings();
        Win({10, 10, 0, c.exp, 0});
        EXPECT_EQ(Key("iExpAdReward"), c.after);
    }
}

TEST_F(GameEndTest, RateButtonFromTheFourthLevelAndTheLastLevelAdvancesPastTheEnd) {
    struct Case {
        int32_t level;
        bool rate;
    };
    StartScene("Level_001");
    // Indexes count from 0, so index 3 is the fourth level.
    for (Case c : {Case{2, false}, Case{3, true}}) {
        Win({10, 10, 0, 0, 0}, c.level);
        Step(3 * 42 + 5);
        EXPECT_EQ(Shown("BtnRate"), c.rate) << "won level index " << c.level;
    }
    // Winning index 99 still moves on, to 100, and stores that level as unlocked.
    Win({10, 10, 0, 0, 0}, 99);
    EXPECT_EQ(Key("iLevel"), 100);
    EXPECT_EQ(Key("l_100_bLocked"), 0);
}

TEST_F(GameEndTest, ShareAndRateButtonsPassTheScoreAndTheLevelJustWon) {
    // Static so that the lambdas can reach them without a capture; cleared because they would keep
    // their contents if the test were repeated.
    static std::vector<std::string> shared, opened;
    shared.clear();
    opened.clear();
    auto savedShare = US::hookShareText;
    auto savedUrl = US::hookOpenURL;
    US::hookShareText = [](const std::string& t) { shared.push_back(t); };
    US::hookOpenURL = [](const std::string& u) { opened.push_back(u); };
    StartScene("Level_001");
    Win({20, 18, 1000, 950, 300}, 7);
    Step(3 * 42 + 5);
    ASSERT_TRUE(Click("BtnShare"));
    ASSERT_TRUE(Click("BtnRate"));
    US::hookShareText = savedShare;
    US::hookOpenURL = savedUrl;
    ASSERT_EQ(shared.size(), 1u);
    // Index 7 is shown as level 8. The win has already moved the profile on, so the text must not
    // be worked out from the new index.
    EXPECT_NE(shared[0].find("9550 at level 8"), std::string::npos) << shared[0];
    ASSERT_EQ(opened.size(), 1u);
}

TEST_F(GameEndTest, PanelsComeInOneAfterAnotherEveryPointSevenSeconds) {
    StartScene("Level_001");
    GameEnd& ge = Win({20, 18, 1000, 950, 300});
    ASSERT_EQ(ge.listMenuAnim.size(), 3u);
    // The panels come to rest at the screen centre, so a larger x means still to the right and a
    // larger y still above.
    const float cx = Screen::width / 2.0f, cy = Screen::height / 2.0f;
    auto active = [&](size_t i) { return ge.listMenuAnim[i]->gameObject->activeSelf(); };
    auto pos = [&](size_t i) { return ge.listMenuAnim[i]->transform->position(); };

    Step(29);  // 0.48 s
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(active(i)) << i;
    Step(2);  // past 0.5 s: the first panel comes in from the right
    ASSERT_TRUE(active(0));
    EXPECT_GT(pos(0).x, cx);
    EXPECT_FALSE(active(1));
    Step(12);  // 0.7 s: in place, the next wait runs
    EXPECT_FLOAT_EQ(pos(0).x, cx);
    EXPECT_FALSE(active(1));
    Step(30);  // past 1.2 s: the second comes from the top
    ASSERT_TRUE(active(1));
    EXPECT_GT(pos(1).y, cy);
    EXPECT_FALSE(active(2));
    // 133 frames have now passed, about 2.2 s, against 3 x 0.7 = 2.1 s for the three panels.
    Step(60);  // past 2.1 s and the frames the waits round up to: all in
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(active(i)) << i;
        EXPECT_FLOAT_EQ(pos(i).x, cx) << i;
        EXPECT_FLOAT_EQ(pos(i).y, cy) << i;
    }
    // One count per panel, so 3 means that no further panel is waited for.
    EXPECT_EQ(ge.iAnimNo, 3);
    ASSERT_TRUE(Click("BtnGameEndFinish"));
    Step();
    EXPECT_EQ(Level::ins, nullptr) << "back in the main menu";
}

}  // namespace
