/*
 * Plays the in-game help through real level scenes, with buttons clicked and keys injected, and
 * checks the page shown, the help button's look and the level's pause and speed after each step.
 * The fixture's helpers read the HelpMngr and Level singletons, so a scene has to be loaded before
 * they are used. The flow is the same throughout: opening pauses the level, paging keeps it
 * paused, closing resumes it. State such as iCurScr changes at once, while pages need 61 steps to
 * finish their slide.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Level.h"
#include "core/US.h"
#include "menus/HelpMngr.h"
#include "platform/Canvas.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "presentation/MenuAnim.h"
#include "scenes/LevelFixture.h"

namespace {

class HelpMngrTest : public LevelFixture {
  protected:
    static HelpMngr& H() { return *HelpMngr::ins; }
    static Level& L() { return *Level::ins; }
    // A page counts as in only when it is active, has stopped animating and stands at the exact
    // middle of the screen. Testing activity alone would accept a page that is still sliding.
    static bool PageIn(int i) {
        MenuAnim* m = H().listMenuAnim[static_cast<size_t>(i)];
        return m->gameObject->activeSelf() && !m->bAnimating &&
               m->transform->position().x == Screen::width / 2.0f;
    }
    static bool AnyPageShown() {
        for (MenuAnim* m : H().listMenuAnim)
            if (m->gameObject->activeSelf()) return true;
        return false;
    }
    // The help button has two pictures, selected and unselected, and exactly one may be enabled;
    // the check runs on every call, so each test that asks for the look also guards this rule.
    static bool LookOpen() {
        EXPECT_NE(H().imgHelpSel->enabled, H().imgHelpUnsel->enabled) << "one look at a time";
        return H().imgHelpSel->enabled;
    }
    // Loads Level_002 with the profile on level index `iLevel`.
    static void StartOnProfileLevel(int32_t iLevel) {
        // The scene is loaded twice on purpose. The first load provides the US instance to change
        // and save; the second starts the level with the new index already in the profile.
        StartScene("Level_002");
        US::ins->iLevel = iLevel;
        US::ins->SaveSettings();
        SceneManager::LoadSceneNow("Level_002");
        Step();
    }
};

// The first level opens its help by itself, so a desktop player's first keys meet a page.
// Escape and Space close it and play goes on; 1 and 2 close it and set their speed.
TEST_F(HelpMngrTest, KeysPressedWhileAPageIsOpenCloseItAndAct) {
    // speed is the level speed expected after the key: closing alone gives 1, and only the 2 key
    // gives 2.
    struct Case {
        KeyCode key;
        const char* name;
        int speed;
    };
    const Case cases[] = {{KeyCode::Escape, "Escape", 1},
                          {KeyCode::Space, "Space", 1},
                          {KeyCode::Alpha1, "1", 1},
                          {KeyCode::Alpha2, "2", 2}};
    StartScene("Level_001");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneManager::LoadSceneNow("Level_001");
        // 30 steps are about half of the one-second slide, so the key arrives while the page is
        // still moving in. iCurScr is already 0 by then, and the help has to close from that state
        // too.
        Step(30);
        ASSERT_EQ(H().iCurScr, 0);
        ASSERT_TRUE(L().bPaused);
        // The injected key takes effect in the following Step. One step has to be enough to close
        // the help, resume play and set the speed.
        Input::InjectKey(c.key);
        Step();
        EXPECT_EQ(H().iCurScr, -1);
        EXPECT_FALSE(LookOpen());
        EXPECT_FALSE(L().bPaused);
        EXPECT_EQ(L().iSpeed, c.speed);
        EXPECT_FLOAT_EQ(Time::timeScale, static_cast<float>(c.speed));
        // Escape closes the help here, and the same press must not open the pause menu as well;
        // the state has to remain Game.
        EXPECT_EQ(L().levelState, Level::LevelStates::Game)
            << "the key did not go on to the pause menu";
        Step(61);
        EXPECT_FALSE(AnyPageShown());
    }
}

TEST_F(HelpMngrTest, OpensPausedOnTheFirstLevelAndPagesForwardAndBack) {
    StartScene("Level_001");
    ASSERT_NE(HelpMngr::ins, nullptr);
    // Checked before any page is indexed, since PageIn and the tests below use listMenuAnim
    // without a range check.
    ASSERT_GE(H().listMenuAnim.size(), 4u);
    EXPECT_EQ(H().iCurScr, 0);
    EXPECT_TRUE(L().bPaused);
    EXPECT_TRUE(LookOpen());
    Step(61);  // the one-second slide
    EXPECT_TRUE(PageIn(0));

    ASSERT_TRUE(Click("BtnHelpNext0"));
    Step(61);
    EXPECT_EQ(H().iCurScr, 1);
    EXPECT_TRUE(PageIn(1));
    EXPECT_FALSE(H().listMenuAnim[0]->gameObject->activeSelf()) << "slid out to the left";

    ASSERT_TRUE(Click("BtnHelpBack1"));
    Step(61);
    EXPECT_EQ(H().iCurScr, 0);
    EXPECT_TRUE(PageIn(0));
    EXPECT_FALSE(H().listMenuAnim[1]->gameObject->activeSelf());
    EXPECT_TRUE(L().bPaused) << "paging keeps the level paused";

    // The same button opens and closes the help. The state flips on the click, but the page needs
    // the following 61 steps to leave the screen.
    ASSERT_TRUE(Click("BtnHelp"));
    EXPECT_EQ(H().iCurScr, -1);
    EXPECT_FALSE(L().bPaused);
    EXPECT_FALSE(LookOpen());
    Step(61);
    EXPECT_FALSE(AnyPageShown());
}

TEST_F(HelpMngrTest, ClosingAlwaysResumesAtNormalSpeed) {
    // before names the button pressed ahead of the help. The expected end is the same for every
    // row: whatever the player had chosen, closing gives speed 1 and no pause.
    struct Case {
        const char* name;
        const char* before;  // the player's press before opening the help
        bool pausedWhileOpen;
    };
    const Case cases[] = {
        {"playing at double speed", "BtnPlayForward", true},
        {"paused by the player", "BtnPause", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Level index 1 keeps the help from opening by itself; otherwise the click on BtnHelp
        // below would close it, not open it.
        StartOnProfileLevel(1);
        ASSERT_EQ(H().iCurScr, -1) << "only the first level opens the help by itself";
        ASSERT_TRUE(Click(c.before));
        ASSERT_TRUE(Click("BtnHelp"));
        EXPECT_EQ(H().iCurScr, 0);
        EXPECT_EQ(L().bPaused, c.pausedWhileOpen);
        Step(61);
        ASSERT_TRUE(Click("BtnHelpNext0"));
        Step(61);
        ASSERT_TRUE(Click("BtnHelp"));  // closes from the page shown
        EXPECT_EQ(H().iCurScr, -1);
        EXPECT_FALSE(L().bPaused);
        EXPECT_EQ(L().iSpeed, 1);
        EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
        Step(61);
        EXPECT_FALSE(AnyPageShown());
    }
}

TEST_F(HelpMngrTest, MenuButtonClosesTheHelpAtOnceBeforeThePauseMenu) {
    StartScene("Level_001");
    Step(61);
    ASSERT_TRUE(PageIn(0));
    ASSERT_TRUE(Click("BtnMenu"));
    EXPECT_EQ(H().iCurScr, -1);
    // Checked with no Step after the click, so a page that was merely starting to slide out would
    // still be active and fail.
    EXPECT_FALSE(AnyPageShown()) << "no slide out: gone in the same frame";
    EXPECT_FALSE(LookOpen());
    EXPECT_EQ(L().levelState, Level::LevelStates::PauseMenu);
    EXPECT_TRUE(Shown("MenuPaused"));
}

}  // namespace
