// The player aids drawn at a laptop and a phone size: the leak report after a lost level.
// Frames are saved under screenshots/<w>x<h>/ for review.

#include <string>

#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "core/Level.h"
#include "core/US.h"
#include "input/HoverMenuMngr.h"
#include "scenes/Scenes.h"
#include "scenes/ShotFixture.h"
#include "turrets/Turret.h"

namespace {

using Kind = Turret::TurretTypes;

class PlayerAidsShotTest : public ShotFixture {
  protected:
    void SetUp() override {
        ShotFixture::SetUp();
        Scenes::RegisterAll(std::string(CORVANTA_SOURCE_DIR) + "/data/levels");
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
};

TEST_P(PlayerAidsShotTest, LeakReportAfterALostLevel) {
    LoadLevel(5);
    for (int i = 0; i < 60 * 1200 && Level::ins->levelState == Level::LevelStates::Game; ++i)
        Step();
    ASSERT_EQ(Level::ins->levelState, Level::LevelStates::GameFailed);
    Step(2);
    Shot("aids_leak_report.png");
    ExpectOnScreenApart({Named("FailedLeakWorst"), Named("FailedLeakBars"),
                         Named("FailedLeakDetail"), Named("BtnFailedReplay"),
                         Named("BtnFailedMainMenu")});
    ExpectOnScreenApart({Named("MenuFailed")});
    ExpectNoStandIns();
}

// A busy fight with the eye button on: rings, priority badges, target lines, the framed main
// target and the distance bars.
TEST_P(PlayerAidsShotTest, TargetingOverlayInABusyFight) {
    LoadLevel(11);
    Level::ins->AddCoin(1500);
    Step(40);
    // The field fills up first (lives to spare meanwhile); then the turrets go down in the
    // middle of the crowd.
    Level::ins->iLifeRem = 1000;
    Tap(Named("BtnPlayForward"));
    for (int i = 0; i < 60 * 120 && Level::ins->listEnemyInGame.size() < 10; ++i) Step();
    ASSERT_GE(Level::ins->listEnemyInGame.size(), 10u);
    // Turrets of every kind on free parcels next to a road, where the enemies pass.
    using State = ParcelMngr::ParcelStates;
    auto state = [](int x, int y) {
        const Parcel* p = ParcelMngr::ins->GetParcel(x, y);
        return p ? p->state : State::Disable;
    };
    int placed = 0;
    for (int y = 1; y < 10 && placed < 12; ++y)
        for (int x = (y * 5) % 3; x < 16 && placed < 12; x += 3) {
            if (state(x, y) != State::Empty) continue;
            if (state(x + 1, y) != State::Way && state(x - 1, y) != State::Way &&
                state(x, y + 1) != State::Way && state(x, y - 1) != State::Way)
                continue;
            HoverMenuMngr::ins->BuyNewTurret(static_cast<Kind>(placed % 7), x, y);
            ++placed;
        }
    ASSERT_GE(Level::ins->listTurretInGame.size(), 6u);
    Level::ins->iLifeRem = 10;
    Level::ins->UpdateLifeText();
    Level::ins->listTurretInGame[2]->shootPriority = Turret::ShootPriority::Fastest;
    Level::ins->listTurretInGame[3]->shootPriority = Turret::ShootPriority::Strongest;
    Level::ins->listTurretInGame[4]->shootPriority = Turret::ShootPriority::Weakest;
    auto aiming = [] {
        size_t n = 0;
        for (const Turret* t : Level::ins->listTurretInGame) n += t->listTarget[0] ? 1 : 0;
        return n;
    };
    Step(20);
    Tap(Named("BtnOverlay"));
    ASSERT_GE(aiming(), 4u);
    for (const Turret* t : Level::ins->listTurretInGame)
        if (t->listTarget[0]) Level::ins->enemyMainTarget = t->listTarget[0];
    Step(20);
    Shot("aids_overlay.png");
    std::vector<GameObject*> top = {Named("BtnOverlay"), Named("BtnMenu"),  Named("BtnPlayForward"),
                                    Named("BtnPlay"),    Named("BtnPause"), Named("BtnHelp"),
                                    Named("Counters")};
    ExpectOnScreenApart(top);
    ExpectNoStandIns();
}

// The settings page from the welcome page, switched to the largest text size: every row's
// label and control on screen, apart, and every text inside its box.
TEST_P(PlayerAidsShotTest, SettingsPageAtTheLargestTextSize) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    Step(2);
    Tap(Named("BtnSettings"));
    Tap(Named("BtnTextSize150"));
    Tap(Named("BtnColourSafe"));
    Step(2);
    ASSERT_FLOAT_EQ(Canvas::textScale, 1.5f);
    Shot("aids_settings_text150.png");
    std::vector<GameObject*> keys;
    for (const char* n :
         {"SettingsTitle", "SettingsMusicLabel", "SliderMusic", "SliderMusicValue",
          "SettingsEffectsLabel", "SliderEffects", "SliderEffectsValue", "SettingsTextSizeLabel",
          "BtnTextSize100", "BtnTextSize125", "BtnTextSize150", "SettingsColourSafeLabel",
          "BtnColourSafe", "SettingsReducedFlashesLabel", "BtnReducedFlashes", "BtnSettingsClose"})
        keys.push_back(Named(n));
    ExpectOnScreenApart(keys);
    ExpectNoStandIns();
    // The larger size did take: the labels are drawn bigger than at 100 %.
    EXPECT_GT(Named("SettingsMusicLabel")->GetComponent<Text>()->fDrawnScale, 1.3f);
    EXPECT_GT(Named("BtnSettingsCloseLabel")->GetComponent<Text>()->fDrawnScale, 1.3f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlayerAidsShotTest,
                         ::testing::Values(ShotSize{1280, 720}, ShotSize{2400, 1080}), SizeName);

}  // namespace
