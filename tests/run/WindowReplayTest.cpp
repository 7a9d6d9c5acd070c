// Games played in the window, turn by turn as the program runs them (WindowGame): a level
// started from the main menu is recorded and plays back headless as it was played, with the
// mouse and with touches; "Watch replay" on the failure panel plays the level just lost back
// in the same window, where the watcher's keys pause it and step it one frame at a time.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "core/Level.h"
#include "core/ScrMngr.h"
#include "core/US.h"
#include "menus/BtnLevel.h"
#include "menus/HelpMngr.h"
#include "menus/MenuLevel.h"
#include "platform/Backend.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "run/HeadlessRun.h"
#include "run/ReplayRun.h"
#include "run/RunStatus.h"
#include "run/WindowGame.h"
#include "scenes/Scenes.h"
#include "turrets/Turret.h"

namespace fs = std::filesystem;

namespace {

const std::string kLevels = std::string(CORVANTA_SOURCE_DIR) + "/data/levels";

// The active button of this name in the active scene (the main menu has two "BtnPlay").
GameObject* Shown(const std::string& name) {
    for (const auto& go : SceneManager::GetActiveScene()->objects())
        if (go->name == name && go->activeInHierarchy() && go->GetComponent<Button>())
            return go.get();
    return nullptr;
}

class WindowReplayTest : public testing::Test {
  protected:
    void TearDown() override {
        game.reset();
        StopEngine();
        fs::remove_all(save);
    }

    // The game as the program starts it in a window; `render` opens the backend, so the
    // system's own events reach the game through it.
    void Open(bool touch, bool render, int width = 800, int height = 450) {
        EngineConfig c = HeadlessConfig();
        c.render = render;
        c.width = width;
        c.height = height;
        c.touchMode = touch;
        c.memoryPrefs = false;
        c.saveDir = save.string();
        ASSERT_TRUE(Engine::Init(c));
        Scenes::RegisterAll(kLevels);
    }
    void Start() { game = std::make_unique<WindowGame>(WindowGame::Setup{kLevels, "", false, 0}); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(game->Tick());
    }
    void TapAt(Vector2 at) {
        Input::InjectPointer(at, true);
        Frames(1);
        Input::InjectPointer(at, false);
        Frames(1);
    }
    void Tap(const std::string& name, int settle = 40) {
        GameObject* go = Shown(name);
        ASSERT_NE(go, nullptr) << name;
        TapAt(ScreenCentre(go->transform));
        Frames(settle);
    }
    void TapParcel(int x, int y) {
        const Vector3 s = Camera::main->WorldToScreenPoint(ScrMngr::ins->ParcelToWorld(x, y));
        TapAt({s.x, s.y});
        Frames(20);
    }
    // The one replay the save folder keeps.
    fs::path Kept() {
        std::vector<fs::path> all;
        for (const auto& e : fs::directory_iterator(save / "replays")) all.push_back(e.path());
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? fs::path() : all.front();
    }

    fs::path save = TempFolder("window_replay");
    std::unique_ptr<WindowGame> game;
};

}  // namespace

// The main menu draws from Random and leaves its own objects running, the profile holds more
// than the replay carries, and the window loses focus mid-game (the level pauses itself): the
// playback must still meet every recorded state hash.
TEST_F(WindowReplayTest, ALevelStartedFromTheMenuPlaysBackHeadlessAsPlayed) {
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "mouse");
        Open(touch, true);
        ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
        Start();
        Frames(10);
        Tap("BtnPlay");
        TapAt(ScreenCentre(MenuLevel::ins->listButtons[0]->transform));
        Frames(40);
        Tap("BtnNormal");
        Tap("BtnPlay", 2);
        for (int i = 0; i < 300 && !Level::ins; ++i) Frames(1);
        ASSERT_NE(Level::ins, nullptr);
        EXPECT_EQ(SceneManager::GetActiveScene()->name, "Level_001");
        // The level's Random starts from the seed its recording names, whatever ran before.
        const uint32_t seed = Scenes::LevelSeed();
        ASSERT_NE(seed, 0u);
        const uint32_t drawn = Random::NextUInt();
        Random::InitState(seed);
        EXPECT_EQ(Random::NextUInt(), drawn);
        Frames(60);
        if (HelpMngr::ins && HelpMngr::ins->iCurScr >= 0) Tap("BtnHelp", 70);

        TapParcel(6, 5);
        Tap("BtnNewGun", 20);
        Tap("BtnHvNewConfConfirm", 60);
        ASSERT_EQ(ParcelMngr::ins->GetParcel(6, 5)->state, ParcelMngr::ParcelStates::Turret);
        // A drag from the bar that the phone cancels: in touch mode it ends where the finger
        // was, with the mouse it does not, so a playback in the other mode goes another way.
        const Vector3 bar = GameObject::Find("BarBtnGun")->transform->position();
        const Vector3 cell = ScrMngr::ins->ParcelToWorld(9, 5);
        for (Vector3 w : {bar, (bar + cell) * 0.5f, Vector3{cell.x + 0.7f, cell.y - 1.0f, 0}}) {
            const Vector3 at = Camera::main->WorldToScreenPoint(w);
            Input::InjectPointer({at.x, at.y}, true);
            Frames(1);
        }
        Input::InjectTouchCancel();
        Frames(20);
        ASSERT_TRUE(Backend::PushSystemEvent(Backend::SystemEvent::FocusLost));
        Frames(3);
        ASSERT_EQ(Level::ins->levelState, Level::LevelStates::PauseMenu);
        ASSERT_TRUE(Backend::PushSystemEvent(Backend::SystemEvent::FocusGained));
        Tap("BtnPausedPlay", 20);
        Tap("BtnPlayForward", 900);
        Tap("BtnMenu", 20);
        Tap("BtnPausedMainMenu", 5);
        EXPECT_EQ(Level::ins, nullptr);
        game.reset();
        StopEngine();

        const fs::path kept = Kept();
        EXPECT_NE(kept.filename().string().find("_Level_001_left.cvr"), std::string::npos) << kept;
        Replay r;
        std::string error;
        ASSERT_TRUE(Replay::Load(kept.string(), r, error)) << error;
        EXPECT_EQ(r.touch, touch);
        EXPECT_EQ(r.seed, seed);
        EXPECT_GT(r.frames.size(), 1000u);
        std::ostringstream out;
        ASSERT_EQ(RunReplay(kept.string(), kLevels, out), RunStatus::kOk) << out.str();
        const nlohmann::json line = nlohmann::json::parse(out.str());
        EXPECT_EQ(line["replay"], "ok") << out.str();
        EXPECT_EQ(line["frames"], r.frames.size());
        fs::remove_all(save / "replays");
    }
}

TEST_F(WindowReplayTest, WatchReplayOnTheFailurePanelPlaysTheLevelBackFrameByFrame) {
    Open(false, false);
    ChooseLevelInProfile(2, US::LevelDifficulties::Casual, US::GameTypes::Normal);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level_002"));
    Start();
    Frames(150);
    Level::ins->LifeLose(Level::ins->iLifeRem);
    Frames(30);
    ASSERT_NE(game->LastGame(), nullptr);
    EXPECT_EQ(game->LastGame()->level, 2);
    const size_t recorded = game->LastGame()->frames.size();

    Tap("BtnFailedWatchReplay", 1);
    const ReplayWatch* watch = game->Watch();
    ASSERT_NE(watch, nullptr);
    // A fresh copy of the same level, at its first frames.
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Level_002");
    ASSERT_NE(Level::ins, nullptr);
    EXPECT_EQ(Level::ins->levelState, Level::LevelStates::Game);
    EXPECT_EQ(watch->Line(), "Replay 1x");
    EXPECT_EQ(Shown("BtnFailedWatchReplay"), nullptr);
    Frames(10);
    EXPECT_EQ(watch->FramesRun(), 10);
    // The watcher's keys are keys of the game too (2 speeds a level up): it never hears them.
    Input::InjectKey(KeyCode::Alpha2);
    Frames(1);
    EXPECT_EQ(watch->Line(), "Replay 2x");
    EXPECT_EQ(Time::timeScale, 1.0f);

    Input::InjectKey(KeyCode::Space);
    Frames(1);
    const int64_t held = watch->FramesRun();
    Frames(5);
    EXPECT_EQ(watch->FramesRun(), held);
    EXPECT_EQ(watch->Line(), "Paused");
    GameObject* line = GameObject::Find("ReplayLine");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetComponent<Text>()->text, "Paused");
    for (KeyCode step : {KeyCode::Right, KeyCode::Period, KeyCode::Right}) {
        const int64_t before = watch->FramesRun();
        Input::InjectKey(step);
        Frames(4);
        EXPECT_EQ(watch->FramesRun(), before + 1);
    }
    // Going on at 2x, then as fast as it goes, to the end of the tape.
    Input::InjectKey(KeyCode::Space);
    Frames(2);
    EXPECT_EQ(watch->Line(), "Replay 2x");
    Input::InjectKey(KeyCode::Alpha3);
    for (int i = 0; i < 400 && !watch->Over(); ++i) Frames(1);
    EXPECT_TRUE(watch->Over());
    // The level was lost by a call no press made, so the game leaves the tape at its end.
    EXPECT_EQ(watch->Line(), "Replay diverged at frame " + std::to_string(recorded));

    Input::InjectKey(KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(game->Watch(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "MainMenu");
    EXPECT_EQ(Level::ins, nullptr);
}

// The replays kept in the tree were recorded at 1280x720 through the real input path; watched
// in a window of another shape the game still sees 1280x720, so every press lands where it did.
TEST_F(WindowReplayTest, RecordedGamesPlayOkInAWindowOfAnotherShape) {
    const fs::path folder = fs::path(CORVANTA_SOURCE_DIR) / "tests/data/replays";
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().extension() != ".cvr") continue;
        SCOPED_TRACE(e.path().filename().string());
        Replay r;
        std::string error;
        ASSERT_TRUE(Replay::Load(e.path().string(), r, error)) << error;
        Open(false, true, 640, 480);
        ReplayWatch watch;
        ASSERT_TRUE(watch.Begin(r, e.path().string(), kLevels, error)) << error;
        Input::InjectKey(KeyCode::Alpha3);
        for (int64_t i = 0; i < static_cast<int64_t>(r.frames.size()) + 10 && !watch.Over(); ++i)
            ASSERT_TRUE(watch.Tick());
        EXPECT_EQ(watch.Line(), "Replay ok");
        EXPECT_EQ(Screen::width, r.width);
        EXPECT_EQ(Screen::height, r.height);
        watch.End();
        StopEngine();
    }
}
