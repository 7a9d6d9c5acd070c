// The one-time notice in the window when the profile cannot be saved: shown once a run for a
// few seconds over whatever scene is up, and play goes on.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "EngineFixture.h"
#include "core/SaveNotice.h"
#include "core/US.h"
#include "platform/Canvas.h"
#include "platform/PlayerPrefs.h"
#include "scenes/SaveNoticeScene.h"
#include "scenes/Scenes.h"

namespace fs = std::filesystem;

namespace {

class SaveNoticeTest : public ::testing::Test {
  protected:
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("corvanta_notice_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        Engine::Shutdown();
        SceneManager::ClearRegistry();
        fs::remove_all(dir);
    }
    // The game as a player starts it, on a save folder whose writes fail or work.
    void StartGame(bool writesFail) {
        // A folder in the way of the temporary file makes every write fail, even for root.
        if (writesFail) fs::create_directories(dir / "prefs.json.tmp");
        EngineConfig c = HeadlessConfig();
        c.memoryPrefs = false;
        c.saveDir = dir.string();
        ASSERT_TRUE(Engine::Init(c));
        Scenes::RegisterAll(std::string(CORVANTA_SOURCE_DIR) + "/data/levels");
        EnsureSaveNotice();
        ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    }
    static bool Shown() {
        return SaveNotice::ins && SaveNotice::ins->goPanel &&
               SaveNotice::ins->goPanel->activeInHierarchy();
    }
    static void Step(int frames) {
        for (int i = 0; i < frames; ++i) Engine::Step();
    }
};

TEST_F(SaveNoticeTest, AFailedSaveIsShownOnceForAFewSecondsAndPlayGoesOn) {
    StartGame(/*writesFail=*/true);
    // A fresh profile is written at the first load; that write fails at the end of the frame.
    Step(2);
    ASSERT_TRUE(PlayerPrefs::LastWriteFailed());
    EXPECT_TRUE(Shown());
    EXPECT_EQ(SaveNotice::ins->txNotice->text, SaveNotice::kText);
    Step(60 * 6);
    EXPECT_FALSE(Shown());

    // More failed saves, in another scene: no second notice, and the level plays on.
    ASSERT_TRUE(SceneManager::LoadSceneNow(Scenes::LevelSceneName(1)));
    ASSERT_NE(US::ins, nullptr);
    US::ins->iExp += 5;
    US::ins->SaveSettings();
    Step(120);
    EXPECT_TRUE(PlayerPrefs::LastWriteFailed());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_iExp"), 5);  // kept in memory
}

TEST_F(SaveNoticeTest, SavesThatWorkShowNothing) {
    StartGame(/*writesFail=*/false);
    Step(30);
    EXPECT_FALSE(PlayerPrefs::LastWriteFailed());
    ASSERT_NE(SaveNotice::ins, nullptr);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(fs::exists(dir / "prefs.json"));
}

}  // namespace
