// The app sent to the background (a phone's home button, a call) or losing focus: a running
// level stops at its pause menu, the profile is on disk before the frame goes on, and coming
// back resumes nothing until the player does. Events go through the platform's own queue,
// as the system sends them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/Level.h"
#include "core/US.h"
#include "enemies/Enemy.h"
#include "platform/Backend.h"
#include "platform/Debug.h"
#include "platform/PlayerPrefs.h"
#include "platform/Screen.h"
#include "scenes/LevelFixture.h"

namespace fs = std::filesystem;

namespace {

void Push(Backend::SystemEvent event) {
    ASSERT_TRUE(Backend::PushSystemEvent(event));
}

std::string ReadStore() {
    std::ifstream in(PlayerPrefs::FilePath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ApplicationPauseTest : public LevelFixture {
  protected:
    fs::path saveDir = fs::temp_directory_path() /
                       ("corvanta_apppause_" + std::to_string(::getpid()) + "_" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());

    // The backend is open, as in a player's build: the system's events come through it.
    void Configure(EngineConfig& c) override {
        fs::remove_all(saveDir);
        c.memoryPrefs = false;
        c.saveDir = saveDir.string();
        c.render = true;
        c.width = 640;
        c.height = 400;
    }
    void TearDown() override {
        LevelFixture::TearDown();
        fs::remove_all(saveDir);
    }

    // Level 1 with its help closed and the first enemies on the way.
    Vector3 StartWithEnemyOnTheWay() {
        StartScene("Level_001");
        EXPECT_TRUE(CloseHelpIfOpen());
        for (int i = 0; i < 900 && Level::ins->listEnemyInGame.empty(); ++i) Step();
        EXPECT_FALSE(Level::ins->listEnemyInGame.empty());
        Step(30);
        return Level::ins->listEnemyInGame.front()->transform->position();
    }
};

TEST_F(ApplicationPauseTest, GoingAwayPausesAndSavesComingBackResumesNothing) {
    struct Case {
        const char* name;
        void (*away)();
        void (*back)();
    };
    const std::vector<Case> cases = {
        {"phone background",
         [] {
             Push(Backend::SystemEvent::WillEnterBackground);
             Push(Backend::SystemEvent::FocusLost);
         },
         [] {
             Push(Backend::SystemEvent::DidEnterForeground);
             Push(Backend::SystemEvent::FocusGained);
         }},
        {"desktop focus", [] { Push(Backend::SystemEvent::FocusLost); },
         [] { Push(Backend::SystemEvent::FocusGained); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 enemyAt = StartWithEnemyOnTheWay();
        ASSERT_EQ(Level::ins->levelState, Level::LevelStates::Game);
        ASSERT_NE(US::ins, nullptr);
        // Experience held in memory and not yet written: what going away must not lose.
        const int32_t exp = US::ins->iExp + 4321;
        US::ins->iExp = exp;
        const std::string key = "\"Slot_98_iExp\": " + std::to_string(exp);
        ASSERT_EQ(ReadStore().find(key), std::string::npos);

        c.away();
        // Step 1 of the next frame alone: the store is on disk before anything else runs.
        Backend::PumpEvents();
        EXPECT_NE(ReadStore().find(key), std::string::npos) << ReadStore();
        EXPECT_EQ(Level::ins->levelState, Level::LevelStates::PauseMenu);
        EXPECT_TRUE(Level::ins->bPaused);
        Step(120);

        c.back();
        Step(180);
        EXPECT_EQ(Level::ins->levelState, Level::LevelStates::PauseMenu);
        EXPECT_TRUE(Shown("MenuPaused"));
        const Vector3 still = Level::ins->listEnemyInGame.front()->transform->position();
        EXPECT_EQ(still.x, enemyAt.x);
        EXPECT_EQ(still.y, enemyAt.y);

        // The player resumes, and the enemy walks on.
        ASSERT_TRUE(Click("BtnPausedPlay"));
        Step(30);
        EXPECT_EQ(Level::ins->levelState, Level::LevelStates::Game);
        const Vector3 moved = Level::ins->listEnemyInGame.front()->transform->position();
        EXPECT_NE(moved.x - still.x + moved.y - still.y, 0.0f);
        SceneManager::ClearRegistry();
    }
}

// A coarse grid of the frame's pixels, enough to see whether the sprites were drawn.
std::vector<uint32_t> Sample() {
    std::vector<uint32_t> px;
    for (int y = 10; y < Screen::height; y += 20)
        for (int x = 10; x < Screen::width; x += 20) {
            const Color c = Backend::ReadPixel(x, y);
            px.push_back(static_cast<uint32_t>(c.r * 255) << 16 |
                         static_cast<uint32_t>(c.g * 255) << 8 | static_cast<uint32_t>(c.b * 255));
        }
    return px;
}

TEST_F(ApplicationPauseTest, LowMemoryDropsTexturesThatComeBackWhenDrawn) {
    StartScene("Level_001");
    // A still frame: the field paused under its menu, so two frames show the same pixels.
    Level::ins->BtnMenuClick();
    Step(90);
    const std::vector<uint32_t> before = Sample();
    Debug::StartCapture();
    Push(Backend::SystemEvent::LowMemory);
    Step();
    const std::vector<std::string> log = Debug::StopCapture();
    bool freed = false;
    for (const std::string& line : log)
        freed = freed || (line.find("low memory; freed ") != std::string::npos &&
                          line.find("freed 0 ") == std::string::npos);
    EXPECT_TRUE(freed);
    Step();
    EXPECT_EQ(Sample(), before);
}

}  // namespace
