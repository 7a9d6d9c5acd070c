// The player aids drawn at a laptop and a phone size: the leak report after a lost level.
// Frames are saved under screenshots/<w>x<h>/ for review.

#include <string>

#include "core/Level.h"
#include "core/US.h"
#include "scenes/Scenes.h"
#include "scenes/ShotFixture.h"

namespace {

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

INSTANTIATE_TEST_SUITE_P(Sizes, PlayerAidsShotTest,
                         ::testing::Values(ShotSize{1280, 720}, ShotSize{2400, 1080}), SizeName);

}  // namespace
