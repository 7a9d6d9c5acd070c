/*
 * Renders the real main menu off screen, plays a short video over it and saves two pictures: the
 * video overlay, then the reward panel. Besides the saving, it checks that the video darkens the
 * menu and that the reward panel opens. The engine is set up and shut down here directly, without
 * the menu fixture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "menus/MainMenuController.h"
#include "platform/Backend.h"
#include "platform/DesktopRewardedVideo.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ScreenCapture.h"
#include "platform/Sprite.h"
#include "presentation/MenuAnim.h"
#include "scenes/Scenes.h"
#include "scenes/ServicesScene.h"
#include "services/RewardedAdMngr.h"
#include "services/VideoAdsMngr.h"

namespace {

namespace fs = std::filesystem;

// The main menu drawn off screen with the video over it, then with the reward panel.
class ServicesScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineConfig c = HeadlessConfig();
        c.render = true;
        // Loads at once and plays for 0.3 seconds, long enough to be drawn before it ends. These
        // are static values, so TearDown puts the defaults back for other tests.
        DesktopRewardedVideo::fDefaultLoadSeconds = 0.0f;
        DesktopRewardedVideo::fDefaultVideoSeconds = 0.3f;
        ASSERT_TRUE(Engine::Init(c));
        Sprites::LoadFolder(std::string(CORVANTA_SOURCE_DIR) + "/assets/sprites");
        Scenes::RegisterAll(std::string(CORVANTA_SOURCE_DIR) + "/data/levels");
        dir_ = fs::current_path() / "screenshots";
        fs::create_directories(dir_);
    }
    void TearDown() override {
        Engine::Shutdown();
        SceneManager::ClearRegistry();
        DesktopRewardedVideo::fDefaultLoadSeconds = 1.0f;
        DesktopRewardedVideo::fDefaultVideoSeconds = 5.0f;
    }
    // Up to 2000 rounds with a 2 ms sleep, so at least 4 seconds of real time for work on other
    // threads. The final call to done counts what the last step changed.
    static bool StepUntil(bool (*done)()) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Engine::Step();
        }
        return done();
    }
    fs::path dir_;
};

}  // namespace

TEST_F(ServicesScreenshotTest, VideoOverlayThenRewardPanel) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    // Added after the load, so the services join a menu that is already built.
    EnsureServices();
    Engine::Step();
    ASSERT_TRUE(StepUntil([] { return VideoAdsMngr::ins->isAdReady(); }));
    VideoAdsMngr::ins->ShowAds();
    Engine::Step();
    Engine::Step();
    ASSERT_TRUE(ScreenCapture::SaveLastFrame((dir_ / "services_video.png").string()));
    // The video covers the menu with its dark screen.
    const Color mid = Backend::ReadPixel(300, 200);
    // The three channels of white add up to 3, so a sum below 0.5 means a nearly black pixel.
    EXPECT_LT(mid.r + mid.g + mid.b, 0.5f);

    ASSERT_TRUE(
        StepUntil([] { return VideoAdsMngr::ins->menuAnimFinished->gameObject->activeSelf(); }));
    // The panel is active from the start of its slide; 40 more frames let it settle before the
    // picture.
    for (int i = 0; i < 40; ++i) Engine::Step();
    ASSERT_TRUE(ScreenCapture::SaveLastFrame((dir_ / "services_reward.png").string()));
}
