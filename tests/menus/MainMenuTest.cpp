/*
 * Drives the main menu as a player would, by pressing buttons and Back, and checks pages, level
 * buttons, stars and what is saved in PlayerPrefs. A test that needs a certain profile saves it
 * first, then Open registers dummy level scenes, loads the menu and steps once; the profile has to
 * be saved before the menu loads, because the page picks its stage from it. Page changes slide, so
 * StepSlide follows a press before the new page is checked. The helpers read the
 * MainMenuController and MenuLevel singletons, which are null once another scene has replaced the
 * menu.
 */
#include <string>
#include <vector>

#include "menus/BtnLevel.h"
#include "menus/MainMenuController.h"
#include "menus/MenuLevel.h"
#include "menus/MenuTestEngine.h"
#include "menus/MenuUpgMngr.h"
#include "platform/PlayerPrefs.h"
#include "presentation/MenuAnim.h"
#include "scenes/MainMenuScene.h"

namespace {
using LD = US::LevelDifficulties;

class MainMenu : public MenuTest {
  protected:
    // Names of the level scenes that were built, in order. An empty list proves that no level was
    // started.
    std::vector<std::string> levelsBuilt;

    // Loads the main menu with dummy level scenes that record being built.
    void Open() {
        // Pads to three digits: 7 gives Level_007, 42 gives Level_042 and 100 gives Level_100.
        for (int n = 1; n <= 100; ++n) {
            std::string name = "Level_" +
                               std::string(n < 10    ? "00"
                                           : n < 100 ? "0"
                                                     : "") +
                               std::to_string(n);
            // The builder runs later, when the scene is loaded, so name is captured by value
            // because the loop variable is gone by then. It also keeps this, so the fixture has to
            // be alive whenever such a scene is loaded.
            SceneManager::Register(name, [this, name] {
                levelsBuilt.push_back(name);
                GameObject::Create("LevelRoot");
            });
        }
        SceneManager::Register("MainMenu", BuildMainMenuScene);
        // A failing ASSERT leaves only Open, not the test that called it, so a failed load can be
        // followed by further errors in the caller.
        ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
        Step();
    }
    // Opens the level selection from the welcome page.
    void OpenLevelPage() {
        Open();
        Press(ButtonAt("MenuWelcome/BtnPlay"));
        StepSlide();
    }

    static MenuLevel& Page() { return *MenuLevel::ins; }
    static BtnLevel& Btn(int i) { return *MenuLevel::ins->listButtons[static_cast<size_t>(i)]; }
    static std::string Stage() { return Page().txStage->text; }
    // True only when the whole stage is visible. It is not the opposite of AnyButtonShown: with
    // some buttons hidden, as on a partly filled stage, this is false and AnyButtonShown is true.
    static bool ButtonsShown() {
        for (BtnLevel* b : Page().listButtons)
            if (!Shown(b)) return false;
        return true;
    }
    static bool AnyButtonShown() {
        for (BtnLevel* b : Page().listButtons)
            if (Shown(b)) return true;
        return false;
    }
    static Button* Next() { return Page().goBtnStageNext->GetComponent<Button>(); }
    static Button* Prev() { return Page().goBtnStagePrev->GetComponent<Button>(); }
    // Which star picture the button shows, or -1 for none.
    static int StarsShown(BtnLevel& b) {
        int shown = -1;
        Image* imgs[] = {b.imgStar0, b.imgStar1, b.imgStar2, b.imgStar3};
        for (int n = 0; n < 4; ++n)
            if (Shown(imgs[n])) shown = shown == -1 ? n : 99;
        return shown;
    }
};
}  // namespace

TEST_F(MainMenu, StartsOnWelcomeWithInsSetOnlyWhileLoaded) {
    Open();
    ASSERT_NE(MainMenuController::Ins, nullptr);
    MainMenuController& c = *MainMenuController::Ins;
    EXPECT_TRUE(Shown(c.menuAnimWelcome));
    for (MenuAnim* page :
         {c.menuAnimLevel, c.menuAnimGameType, c.menuAnimGameUpgrade, c.menuAnimGameLoading})
        EXPECT_FALSE(Shown(page)) << page->gameObject->name;
    EXPECT_NE(MenuUpgMngr::ins, nullptr);

    // LoadScene only asks for the change and the next Step carries it out, unlike LoadSceneNow in
    // Open. The reference c must not be used after that, as the menu is gone.
    SceneManager::LoadScene("Level_001");
    Step();
    EXPECT_EQ(MainMenuController::Ins, nullptr);
    EXPECT_EQ(MenuLevel::ins, nullptr);
    EXPECT_EQ(MenuUpgMngr::ins, nullptr);
}

// Highest level reached 23, stage size 10: stages 1 to 3 can be entered, stage 4 only shows
// what to clear first, and nothing lies beyond it.
TEST_F(MainMenu, StagesUpToTheOneAfterTheHighestReached) {
    // Levels are counted from 0 here and from 1 on screen. Index 23 lies in the third group of
    // ten, 20 to 29, so the page opens on Stage 3, the first button reads 21, and button 3 is the
    // last one unlocked.
    SaveProfile([](US& us) { us.iLevel = us.iLevelUserMax = 23; }, 23);
    OpenLevelPage();
    EXPECT_EQ(Stage(), "Stage 3");  // opens on the current level's stage
    EXPECT_TRUE(ButtonsShown());
    EXPECT_EQ(Btn(0).txLevel->text, "21");
    EXPECT_TRUE(Btn(3).button->interactable);  // index 23, the highest reached
    EXPECT_FALSE(Btn(4).button->interactable);
    EXPECT_TRUE(Shown(Prev()));
    EXPECT_TRUE(Shown(Next()));
    EXPECT_FALSE(Shown(Page().txLevelClear));

    Press(Prev());
    Press(Prev());
    EXPECT_EQ(Stage(), "Stage 1");
    EXPECT_TRUE(ButtonsShown());
    EXPECT_FALSE(Shown(Prev()));
    EXPECT_TRUE(Shown(Next()));

    Press(Next());
    Press(Next());
    Press(Next());
    // Stage 4 would begin at index 30, past the highest reached, so its buttons give way to a hint
    // naming the last level of the stage before it: level 30. Next is hidden too, so a player
    // cannot page beyond this preview.
    EXPECT_EQ(Stage(), "Stage 4");
    EXPECT_FALSE(AnyButtonShown());
    ASSERT_TRUE(Shown(Page().txLevelClear));
    EXPECT_EQ(Page().txLevelClear->text, "Please clear Level 30 first");
    EXPECT_FALSE(Shown(Next()));
    EXPECT_TRUE(Shown(Prev()));

    Press(Prev());
    EXPECT_EQ(Stage(), "Stage 3");
    EXPECT_TRUE(ButtonsShown());
    EXPECT_FALSE(Shown(Page().txLevelClear));
}

TEST_F(MainMenu, AfterTheLastLevelOpensOnTheLastStage) {
    // 100 is one past the last index, 99, and on plain division would give an eleventh stage. The
    // page has to fall back to Stage 10, with indices 90 to 99 shown as 91 to 100.
    SaveProfile([](US& us) { us.iLevel = 100; }, 99);
    OpenLevelPage();
    EXPECT_EQ(Stage(), "Stage 10");
    EXPECT_TRUE(ButtonsShown());
    EXPECT_EQ(Btn(0).txLevel->text, "91");
    EXPECT_EQ(Btn(9).txLevel->text, "100");
    EXPECT_TRUE(Btn(9).button->interactable);
    EXPECT_FALSE(Shown(Next()));
    EXPECT_TRUE(Shown(Prev()));
    EXPECT_FALSE(Shown(Page().txLevelClear));
}

// The level the profile has chosen (after a win, the one just unlocked) is marked as the
// one to play next, on the stage the page opens on, and nowhere else.
TEST_F(MainMenu, TheLevelToPlayNextIsMarked) {
    // iLevel is the level chosen and iUnlockedUpTo the highest index that can be played. They
    // differ only in the last row, which shows that the mark follows the choice and not the
    // progress.
    struct Case {
        int32_t iLevel, iUnlockedUpTo;
        const char* stage;
        int marked;  // button index on that stage, -1 for none
    };
    const Case cases[] = {
        {0, 0, "Stage 1", 0},    // a new profile: the first level
        {12, 12, "Stage 2", 2},  // level 12 won: 13 opened and chosen
        {9, 9, "Stage 1", 9},    // the last level of a stage
        {4, 9, "Stage 1", 4},    // chosen again after later wins: the choice is marked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage + std::string(" level ") + std::to_string(c.iLevel));
        SaveProfile([&c](US& us) { us.iLevel = c.iLevel; }, c.iUnlockedUpTo);
        OpenLevelPage();
        ASSERT_EQ(Stage(), c.stage);
        // marked is an index within the stage: level index 12 on Stage 2 is button 12 - 10 = 2.
        // All ten buttons are compared, so a second mark would fail as well.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(Shown(Btn(i).goNext), i == c.marked) << "button " << i;
        // Another stage shows no mark.
        Press(Prev() && Shown(Prev()) ? Prev() : Next());
        // The press above goes back a stage where there is one and forward otherwise, so the Stage
        // 1 rows are checked on Stage 2 and the Stage 2 row on Stage 1.
        for (int i = 0; i < 10; ++i) EXPECT_FALSE(Shown(Btn(i).goNext)) << "button " << i;
    }
}

TEST_F(MainMenu, DifficultyKeepsTheStageAndRedrawsItsStars) {
    SaveProfile(
        [](US& us) {
            // Indices 20 and 21 are the first two buttons of Stage 3. Each difficulty gets a
            // different star pattern, so stars left over from the previous choice cannot pass for
            // the right ones.
            us.iLevel = us.iLevelUserMax = 21;
            SaveStars(20, LD::Casual, 3);
            SaveStars(20, LD::Veteran, 1);
            SaveStars(21, LD::Normal, 2);
        },
        21);
    OpenLevelPage();
    MenuLevel& p = Page();
    EXPECT_EQ(Stage(), "Stage 3");
    // The page opens on Casual, where index 20 has 3 stars. Index 21 has stars only on Normal and
    // therefore shows the zero-star picture, not an empty place.
    EXPECT_EQ(StarsShown(Btn(0)), 3);
    EXPECT_EQ(StarsShown(Btn(1)), 0);
    EXPECT_TRUE(Shown(p.imgCasualSelected));
    EXPECT_FALSE(Shown(p.imgCasualUnselected));
    EXPECT_FALSE(Shown(p.imgVeteranSelected));
    EXPECT_TRUE(Shown(p.imgVeteranUnselected));

    struct Case {
        const char* button;
        LD d;
        int stars20, stars21;
    };
    // Casual comes last to prove that returning to the first difficulty brings its stars back.
    for (Case c : {Case{"BtnVeteran", LD::Veteran, 1, 0}, Case{"BtnNormal", LD::Normal, 0, 2},
                   Case{"BtnCasual", LD::Casual, 3, 0}}) {
        SCOPED_TRACE(c.button);
        Press(ButtonAt(std::string("MenuLevel/") + c.button));
        EXPECT_EQ(Stage(), "Stage 3");
        EXPECT_EQ(StarsShown(Btn(0)), c.stars20);
        EXPECT_EQ(StarsShown(Btn(1)), c.stars21);
        // Locks are shared by every difficulty.
        EXPECT_TRUE(Btn(1).button->interactable);
        EXPECT_FALSE(Btn(2).button->interactable);
        EXPECT_EQ(Shown(p.imgCasualSelected), c.d == LD::Casual);
        EXPECT_EQ(Shown(p.imgNormalSelected), c.d == LD::Normal);
        EXPECT_EQ(Shown(p.imgVeteranSelected), c.d == LD::Veteran);
        // Of the two pictures for a difficulty exactly one is visible.
        EXPECT_NE(Shown(p.imgNormalSelected), Shown(p.imgNormalUnselected));
        // The choice has to be in the saved profile right after the press. The default of -1 tells
        // a missing key from a stored value.
        EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_levelDifficulty", -1), static_cast<int32_t>(c.d));
    }
}

TEST_F(MainMenu, LockedButtonShowsOnlyTheLockAndCannotBePressed) {
    SaveProfile([](US& us) { us.iLevel = us.iLevelUserMax = 2; }, 2);
    OpenLevelPage();
    // Unlocked up to index 2, so button 3 is the first locked one.
    BtnLevel& locked = Btn(3);
    EXPECT_TRUE(Shown(locked.imgLock));
    EXPECT_FALSE(Shown(locked.txLevel));
    EXPECT_EQ(StarsShown(locked), -1);
    EXPECT_FALSE(locked.button->interactable);
    Press(locked.button);
    // Waits a full slide, so a page change wrongly started by the locked button would have time to
    // show.
    StepSlide();
    EXPECT_EQ(US::ins->iLevel, 2);
    EXPECT_TRUE(Shown(MainMenuController::Ins->menuAnimLevel));
    EXPECT_FALSE(Shown(MainMenuController::Ins->menuAnimGameType));

    BtnLevel& open = Btn(1);
    EXPECT_FALSE(Shown(open.imgLock));
    EXPECT_TRUE(Shown(open.txLevel));
    Press(open.button);
    StepSlide();
    // The same steps on an open button: the choice is stored as index 1, saved in the profile, and
    // shown to the player as Level 2.
    EXPECT_EQ(US::ins->iLevel, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_iLevel", -1), 1);
    EXPECT_FALSE(Shown(MainMenuController::Ins->menuAnimLevel));
    EXPECT_TRUE(Shown(MainMenuController::Ins->menuAnimGameType));
    EXPECT_EQ(MainMenuController::Ins->txGameTypeLevel->text, "Level 2");
}

// Without a hook the promo button does nothing visible, and the sound button leaves the picture
// and bMusic as they were. Once hookOpenURL is set, one press opens exactly one address, the first
// in listPromoGames.
TEST_F(MainMenu, SoundAndPromoButtonsNeedTheirServices) {
    OpenLevelPage();
    const Sprite* before = Page().imgSound->sprite;
    Press(ButtonAt("MenuLevel/BtnSound"));
    Press(ButtonAt("MenuLevel/BtnPromo"));
    EXPECT_EQ(Page().imgSound->sprite, before);
    EXPECT_TRUE(US::ins->bMusic);
    EXPECT_TRUE(Shown(MainMenuController::Ins->menuAnimLevel));

    // Static, so that the hook's lambda can reach it without capturing anything.
    static std::vector<std::string> opened;
    US::hookOpenURL = [](const std::string& url) { opened.push_back(url); };
    Press(ButtonAt("MenuLevel/BtnPromo"));
    // The hook is a static member and would outlive this test, so it is cleared before the checks,
    // where a failing ASSERT could otherwise leave it set.
    US::hookOpenURL = nullptr;
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], US::ins->listPromoGames.at(0).sUrl);
    EXPECT_TRUE(levelsBuilt.empty());
}

// A player's road from the welcome page to the first level.
TEST_F(MainMenu, WelcomeToLevelOneThroughGameTypeAndUpgrades) {
    Open();
    MainMenuController& c = *MainMenuController::Ins;
    Press(ButtonAt("MenuWelcome/BtnPlay"));
    StepSlide();
    EXPECT_FALSE(Shown(c.menuAnimWelcome));
    ASSERT_TRUE(Shown(c.menuAnimLevel));

    Press(Btn(0).button);
    StepSlide();
    ASSERT_TRUE(Shown(c.menuAnimGameType));
    EXPECT_EQ(c.txGameTypeLevel->text, "Level 1");

    Press(ButtonAt("MenuGameType/BtnNormal"));
    StepSlide();
    EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_gameType", -1), 0);
    ASSERT_TRUE(Shown(c.menuAnimGameUpgrade));
    EXPECT_FALSE(Shown(c.menuAnimGameType));

    Press(ButtonAt("MenuUpgrade/Panel/BtnPlay"));
    // Checked before StepSlide: the press only starts the loading page, and the level may be built
    // no earlier than the end of its slide.
    EXPECT_TRUE(levelsBuilt.empty());  // the loading page slides in first
    StepSlide();
    // Comparing the whole list shows that Level_001 was built once and that no other level was.
    ASSERT_EQ(levelsBuilt, std::vector<std::string>{"Level_001"});
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Level_001");
    // The controller has cleared its instance, so c dangles from here on.
    EXPECT_EQ(MainMenuController::Ins, nullptr);
}

TEST_F(MainMenu, BackButtonsReturnToThePreviousPage) {
    Open();
    MainMenuController& c = *MainMenuController::Ins;
    Press(ButtonAt("MenuWelcome/BtnPlay"));
    StepSlide();
    Press(Btn(0).button);
    StepSlide();
    Press(ButtonAt("MenuGameType/BtnBack"));
    StepSlide();
    EXPECT_TRUE(Shown(c.menuAnimLevel));
    EXPECT_FALSE(Shown(c.menuAnimGameType));
    Press(ButtonAt("MenuLevel/BtnBack"));
    StepSlide();
    EXPECT_TRUE(Shown(c.menuAnimWelcome));
    EXPECT_FALSE(Shown(c.menuAnimLevel));
}

// With a stage size that does not divide the level count the last stage would offer
// levels without a scene: those buttons stay hidden.
TEST_F(MainMenu, StageSizeNotDividingTheLevelsHidesButtonsPastTheLast) {
    // With seven buttons a stage starts at a multiple of 7. Index 99 falls in stage 99 / 7 = 14,
    // which starts at 14 * 7 = 98, so buttons 0 and 1 are levels 99 and 100 and the other five
    // have no level behind them.
    SaveProfile([](US& us) { us.iLevel = 99; }, 99);
    // A minimal scene with just the profile, a canvas and the page. The number of entries in
    // listButtons is what sets the stage size, and each button gets only its Button and number
    // text, so the page has to cope without stars, lock or mark.
    SceneManager::Register("Seven", [] {
        GameObject::Create("US")->AddComponent<US>();
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        auto* ml = GameObject::CreateUI("Page", canvas->transform)->AddComponent<MenuLevel>();
        for (int i = 0; i < 7; ++i) {
            GameObject* go = GameObject::CreateUI("Btn" + std::to_string(i), ml->transform);
            auto* b = go->AddComponent<BtnLevel>();
            b->button = go->AddComponent<Button>();
            b->txLevel = GameObject::CreateUI("Number", go->transform)->AddComponent<Text>();
            ml->listButtons.push_back(b);
        }
    });
    SceneManager::LoadSceneNow("Seven");
    Step();
    MenuLevel& p = *MenuLevel::ins;
    EXPECT_EQ(p.iLevelStart, 98);
    EXPECT_EQ(p.listButtons[1]->txLevel->text, "100");
    EXPECT_TRUE(Shown(p.listButtons[1]));
    for (size_t i = 2; i < 7; ++i) EXPECT_FALSE(Shown(p.listButtons[i])) << i;
}

// Every button of every page lies on screen, and no two buttons of a page overlap, from
// 4:3 tablets to 20:9 phones.
TEST_F(MainMenu, PagesFitTheScreenAtEveryAspect) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // Starts over with the new screen size, so the layout is computed for it and not carried
        // over from the previous size.
        Restart(w, h);
        levelsBuilt.clear();
        Open();
        MainMenuController& c = *MainMenuController::Ins;
        for (MenuAnim* page : {c.menuAnimWelcome, c.menuAnimLevel, c.menuAnimGameType,
                               c.menuAnimGameUpgrade, c.menuAnimGameLoading}) {
            SCOPED_TRACE(page->gameObject->name);
            page->gameObject->SetActive(true);
            // Pages other than the welcome page are not in view after loading, so each is switched
            // on and put in the centre without a slide; otherwise its buttons would be measured
            // away from their resting place.
            page->SetCenterPos();
            std::vector<Button*> buttons;
            // true includes inactive buttons, so those hidden in the current state have to fit and
            // keep apart as well.
            page->gameObject->GetComponentsInChildren<Button>(buttons, true);
            for (size_t i = 0; i < buttons.size(); ++i) {
                Rect r = static_cast<RectTransform*>(buttons[i]->transform)->ScreenRect();
                EXPECT_GT(r.width, 0.0f) << buttons[i]->gameObject->name;
                EXPECT_GE(r.xMin(), 0.0f) << buttons[i]->gameObject->name;
                EXPECT_GE(r.yMin(), 0.0f) << buttons[i]->gameObject->name;
                EXPECT_LE(r.xMax(), static_cast<float>(w)) << buttons[i]->gameObject->name;
                EXPECT_LE(r.yMax(), static_cast<float>(h)) << buttons[i]->gameObject->name;
                // Compares with the earlier buttons only, which covers each pair once and never a
                // button with itself.
                for (size_t k = 0; k < i; ++k) {
                    Rect o = static_cast<RectTransform*>(buttons[k]->transform)->ScreenRect();
                    // Two rectangles are apart when one ends before the other starts on either
                    // axis. Touching edges are allowed: a right edge at 200 and a left edge at 200
                    // do not overlap.
                    bool apart = r.xMax() <= o.xMin() || o.xMax() <= r.xMin() ||
                                 r.yMax() <= o.yMin() || o.yMax() <= r.yMin();
                    EXPECT_TRUE(apart) << buttons[i]->gameObject->name << " overlaps "
                                       << buttons[k]->gameObject->name;
                }
            }
            // Switched off again before the next page, so no two pages are left active by this
            // loop.
            page->gameObject->SetActive(false);
        }
    }
}

namespace {

class MainMenuBack : public MainMenu {
  protected:
    // The Step hands over the key and StepSlide lets a page change finish, so callers see the
    // settled page.
    static void Back() {
        Input::InjectKey(KeyCode::Escape);
        Step();
        StepSlide();
    }
    // Uses activeInHierarchy, so a page under an inactive parent counts as hidden.
    static bool PageShown(MenuAnim* page) { return page->gameObject->activeInHierarchy(); }
    static MainMenuController& C() { return *MainMenuController::Ins; }
    // Find gives null when there is no such object, which counts as not asking.
    static bool Asking() {
        const GameObject* go = GameObject::Find("QuitConfirm");
        return go && go->activeInHierarchy();
    }
};

// Back (Escape, Android's Back key) goes one page back; on the welcome page it asks first,
// and only the quit button quits. The upgrade screen has no way back.
TEST_F(MainMenuBack, GoesOnePageBackAndAsksBeforeQuitting) {
    SaveProfile([](US&) {}, 3);
    OpenLevelPage();
    Press(Btn(1).button);
    StepSlide();
    ASSERT_TRUE(PageShown(C().menuAnimGameType));
    // page is a pointer to member, so the table names a page without holding its address and the
    // loop looks it up on the current controller.
    struct Case {
        const char* name;
        MenuAnim* MainMenuController::*page;
    };
    for (const Case& c :
         {Case{"game type to level selection", &MainMenuController::menuAnimLevel},
          Case{"level selection to welcome", &MainMenuController::menuAnimWelcome}}) {
        SCOPED_TRACE(c.name);
        Back();
        EXPECT_TRUE(PageShown(C().*c.page));
    }
    EXPECT_FALSE(PageShown(C().menuAnimLevel));
    EXPECT_FALSE(PageShown(C().menuAnimGameType));

    // The question is opened three times: Back closes it, the stay button closes it, and only the
    // confirm button sets quitRequested. The order matters, because the quit request has to be
    // unset until the last press.
    Back();
    EXPECT_TRUE(Asking()) << "asks before quitting";
    EXPECT_FALSE(Engine::quitRequested());
    Back();
    EXPECT_FALSE(Asking()) << "Back again stays";
    Back();
    Press(ButtonAt("QuitConfirm/QuitBox/BtnQuitStay"));
    EXPECT_FALSE(Asking());
    EXPECT_FALSE(Engine::quitRequested());
    Back();
    Press(ButtonAt("QuitConfirm/QuitBox/BtnQuitConfirm"));
    EXPECT_TRUE(Engine::quitRequested());
}

TEST_F(MainMenuBack, TheUpgradeScreenStaysAndASlideIsNotCutShort) {
    SaveProfile([](US&) {}, 3);
    OpenLevelPage();
    Press(Btn(1).button);
    StepSlide();
    Press(ButtonAt("MenuGameType/BtnNormal"));
    StepSlide();
    ASSERT_TRUE(PageShown(C().menuAnimGameUpgrade));
    // The upgrade page follows the game type page, so a Back that worked here would show the
    // latter again.
    Back();
    EXPECT_TRUE(PageShown(C().menuAnimGameUpgrade));
    EXPECT_FALSE(PageShown(C().menuAnimGameType));

    // Back while the level selection still slides in does nothing.
    Open();
    Press(ButtonAt("MenuWelcome/BtnPlay"));
    // There is no StepSlide between the press and the key, so Back arrives while the page is still
    // moving. The slide then has to end on the level selection as if nothing had been pressed.
    Input::InjectKey(KeyCode::Escape);
    Step();
    StepSlide();
    EXPECT_TRUE(PageShown(C().menuAnimLevel));
    EXPECT_FALSE(PageShown(C().menuAnimWelcome));
}

}  // namespace
