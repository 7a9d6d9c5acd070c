// The pages a player walks through, drawn at a 16:9 laptop size and at a 20:9 phone size:
// the main menu from welcome to the upgrade screen, a level mid-fight with its hover menu,
// the result screen and a help page. Each page's key buttons must lie fully on screen and
// apart, and no picture may be the white stand-in for a sprite the atlases lack.

#include <string>
#include <vector>

#include "core/Level.h"
#include "core/ScrMngr.h"
#include "core/US.h"
#include "input/HoverMenuMngr.h"
#include "menus/BtnLevel.h"
#include "menus/MenuLevel.h"
#include "scenes/Scenes.h"
#include "scenes/ShotFixture.h"
#include "turrets/Turret.h"

namespace {

using Kind = Turret::TurretTypes;

class ScreenshotTourTest : public ShotFixture {
  protected:
    void SetUp() override {
        ShotFixture::SetUp();
        Scenes::RegisterAll(std::string(CORVANTA_SOURCE_DIR) + "/data/levels");
    }

    // A profile some way in: levels 1 to 6 won with mixed stars, 7 open, the rest locked.
    static void SeedProfile() {
        ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
        Step();
        US* us = US::ins;
        const int stars[] = {3, 2, 3, 1, 2, 0, 0};
        for (int i = 0; i < 7; ++i) {
            LevelSaveObj lso = us->GetLevelSaveObj(i, US::LevelDifficulties::Casual);
            lso.bLocked = false;
            lso.iStarCount = stars[i];
            us->SaveLevelSaveObj(&lso);
        }
        us->iLevel = 6;
        us->iLevelUserMax = 6;
        us->iExp = 1250;
        us->SaveSettings();
    }

    // A level with the profile past the first one, so the help stays closed.
    static void LoadLevel(int number) {
        ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
        Step();
        US::ins->iLevel = number - 1;
        US::ins->iLevelUserMax = number - 1;
        US::ins->SaveSettings();
        ASSERT_TRUE(SceneManager::LoadSceneNow(Scenes::LevelSceneName(number)));
        Step();
    }

    static std::vector<GameObject*> TopBar() {
        return {Named("BtnMenu"),  Named("BtnPlayForward"), Named("BtnPlay"),
                Named("BtnPause"), Named("BtnHelp"),        Named("Counters")};
    }
};

TEST_P(ScreenshotTourTest, MainMenuFromWelcomeToUpgrades) {
    SeedProfile();
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    Step(2);
    GameObject* welcome = Named("MenuWelcome");
    Shot("01_welcome.png");
    ExpectOnScreenApart({FindIn(welcome, "BtnPlay"), FindIn(welcome, "Logo")});
    ExpectNoStandIns();

    Tap(FindIn(welcome, "BtnPlay"));
    Step(30);
    Shot("02_stage1.png");
    GameObject* page = Named("MenuLevel");
    std::vector<GameObject*> keys;
    for (BtnLevel* b : MenuLevel::ins->listButtons) keys.push_back(b->gameObject);
    for (const char* n : {"BtnStageNext", "BtnCasual", "BtnNormal", "BtnVeteran", "BtnBack",
                          "BtnSound", "BtnPromo", "Stage"})
        keys.push_back(FindIn(page, n));
    ExpectOnScreenApart(keys);
    ExpectNoStandIns();
    // Stars and locks as the profile holds them.
    EXPECT_TRUE(MenuLevel::ins->listButtons[0]->imgStar3->gameObject->activeSelf());
    EXPECT_TRUE(MenuLevel::ins->listButtons[3]->imgStar1->gameObject->activeSelf());
    EXPECT_TRUE(MenuLevel::ins->listButtons[7]->imgLock->gameObject->activeSelf());

    Tap(MenuLevel::ins->listButtons[2]->gameObject);
    Step(30);
    Shot("03_game_type.png");
    page = Named("MenuGameType");
    ExpectOnScreenApart({FindIn(page, "BtnNormal"), FindIn(page, "BtnSingle Life"),
                         FindIn(page, "BtnEndless"), FindIn(page, "BtnBack"),
                         FindIn(page, "Title")});
    ExpectNoStandIns();

    Tap(FindIn(page, "BtnNormal"));
    Step(30);
    Shot("04_upgrades.png");
    GameObject* box = FindIn(Named("MenuUpgrade"), "Panel");
    keys.clear();
    for (const char* n :
         {"SelGun", "SelSlow", "SelPlasma", "SelFlame", "SelAcid", "SelRocket", "SelTesla",
          "SelGas0", "SelGas1", "BtnUpgrade", "BtnPlay", "UserExp", "Title"})
        keys.push_back(FindIn(box, n));
    if (GameObject* video = FindIn(box, "BtnVideoAds")) keys.push_back(video);
    ExpectOnScreenApart(keys);
    ExpectNoStandIns();
}

TEST_P(ScreenshotTourTest, LevelMidFightWithHoverMenu) {
    LoadLevel(5);
    Level::ins->AddCoin(600);
    Step(40);
    HoverMenuMngr* hm = HoverMenuMngr::ins;
    const struct {
        Kind kind;
        int x, y;
    } placed[] = {{Kind::Gun, 2, 6},
                  {Kind::Flame, 7, 6},
                  {Kind::Slow, 9, 4},
                  {Kind::Tesla, 11, 7},
                  {Kind::Plasma, 14, 5}};
    for (const auto& p : placed) hm->BuyNewTurret(p.kind, p.x, p.y);

    // The New menu on a parcel in the field and on one in the top-left corner.
    TapWorld(ScrMngr::ins->ParcelToWorld(5, 3));
    Step(10);
    Shot("05_hover_new.png");
    GameObject* menu = Named("HoverMenuNew");
    std::vector<GameObject*> keys;
    for (const char* n : {"BtnNewGun", "BtnNewSlow", "BtnNewPlasma", "BtnNewFlame", "BtnNewAcid",
                          "BtnNewRocket", "BtnNewTesla", "BtnHvNewClose"})
        keys.push_back(FindIn(menu, n));
    ExpectOnScreenApart(keys);
    Tap(FindIn(menu, "BtnHvNewClose"));
    TapWorld(ScrMngr::ins->ParcelToWorld(0, 8));
    Step(10);
    // On the border rows the menu moves in from the edge: the whole ring can be pressed.
    Shot("06_hover_new_corner.png");
    ExpectOnScreenApart(keys);
    Tap(FindIn(menu, "BtnHvNewClose"));

    // The Update menu of a placed turret, then its priority panel.
    TapWorld(ScrMngr::ins->ParcelToWorld(9, 4));
    Step(10);
    Shot("06b_hover_update.png");
    menu = Named("HoverMenuUpdate");
    ExpectOnScreenApart({FindIn(menu, "BtnHvUpdUpgrade"), FindIn(menu, "BtnHvUpdDestroy"),
                         FindIn(menu, "BtnHvUpdSettings")});
    Tap(FindIn(menu, "BtnHvUpdSettings"));
    Step(30);
    Shot("06c_hover_settings.png");
    keys.clear();
    for (int i = 0; i < 6; ++i) keys.push_back(Named("BtnTurSet" + std::to_string(i)));
    ExpectOnScreenApart(keys);
    Tap(Named("BtnTurSet2"));
    Step(60);

    // Double speed until the first waves are on the field and under fire.
    Tap(Named("BtnPlayForward"));
    Step(380);
    Shot("07_level_fight.png");
    ExpectOnScreenApart(TopBar());
    ExpectNoStandIns();
    EXPECT_GT(GameObject::FindGameObjectsWithTag("Enemy").size(), 2u);

    Tap(Named("BtnMenu"));
    Step(5);
    Shot("07b_paused.png");
    ExpectOnScreenApart({Named("BtnPausedPlay"), Named("BtnPausedReplay"),
                         Named("BtnPausedMainMenu"), FindIn(Named("MenuPaused"), "BtnSound")});
}

TEST_P(ScreenshotTourTest, ResultScreen) {
    LoadLevel(1);
    Level::ins->AddExp(215);
    Level::ins->AddCoin(15);
    Step(30);  // the shown counts have caught up
    Level::ins->LevelEnd();
    Step(3 * 42 + 10);
    Shot("08_result.png");
    ExpectOnScreenApart({Named("BtnGameEndFinish"), Named("BtnShare"), Named("BtnGameEndLeaks"),
                         Named("GameEndTotal"), Named("StarOn2")});
    ExpectOnScreenApart({Named("GameEndBox")});
    ExpectNoStandIns();
}

TEST_P(ScreenshotTourTest, HelpPage) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level_001"));
    Step(62);  // the first page has slid in
    Shot("09_help.png");
    ExpectOnScreenApart({Named("BtnHelpNext0"), Named("HelpTitle0"), Named("HelpBody0")});
    ExpectOnScreenApart({Named("HelpBox0")});
    ExpectNoStandIns();
    Tap(Named("BtnHelpNext0"));
    Step(62);
    Shot("10_help_page2.png");
    ExpectOnScreenApart({Named("BtnHelpNext1"), Named("BtnHelpBack1"), Named("HelpBody1")});
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenshotTourTest,
                         ::testing::Values(ShotSize{1280, 720}, ShotSize{2400, 1080}), SizeName);
// The largest text size on both screen shapes of the tour, 16:9 and 20:9.
INSTANTIATE_TEST_SUITE_P(LargeText, ScreenshotTourTest,
                         ::testing::Values(ShotSize{1280, 720, 150}, ShotSize{2400, 1080, 150}),
                         SizeName);

}  // namespace
