// Boot: flags, engine, the first scene, the main loop, the closing screenshot.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "Options.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/ScreenCapture.h"
#include "platform/Sprite.h"
#include "platform/UiDump.h"
#include "run/Autoplay.h"
#include "run/Campaign.h"
#include "run/HeadlessRun.h"
#include "run/ReplayRun.h"
#include "run/ReplayShelf.h"
#include "run/ReplayWatch.h"
#include "run/RunStatus.h"
#include "run/WindowGame.h"
#include "scenes/LevelEditor.h"
#include "scenes/SaveNoticeScene.h"
#include "scenes/Scenes.h"

namespace fs = std::filesystem;

namespace {

// Names as the game stores and reports them; false for a name it does not know.
bool ParseDifficulty(const std::string& name, US::LevelDifficulties& out) {
    for (auto d : {US::LevelDifficulties::Casual, US::LevelDifficulties::Normal,
                   US::LevelDifficulties::Veteran})
        if (name == US::ToString(d)) return (out = d), true;
    return name.empty();
}

bool ParseGameType(const std::string& name, US::GameTypes& out) {
    for (auto g : {US::GameTypes::Normal, US::GameTypes::SingleLife, US::GameTypes::Endless})
        if (name == US::ToString(g)) return (out = g), true;
    return name.empty();
}

// The options of a scripted run of one level (headless, or the autoplay player); false, after
// the usage, when the difficulty or game type is not one the game knows.
bool MakeRunOptions(const Options& options, RunOptions& run) {
    if (!ParseDifficulty(options.difficulty, run.difficulty) ||
        !ParseGameType(options.gameType, run.gameType)) {
        std::fprintf(stderr,
                     "corvanta: --difficulty is Casual, Normal or Veteran; --game-type "
                     "is Normal, SingleLife or Endless\n%s",
                     Options::Usage().c_str());
        return false;
    }
    run.level = options.level > 0 ? options.level : 1;
    run.frames = options.frames;
    run.width = options.width;
    run.height = options.height;
    if (options.seed != 0) run.seed = options.seed;  // runs repeat unless a seed is given
    run.designer = options.designer;
    run.dataDir = options.dataDir;
    run.assetsDir = options.assetsDir;
    if (!options.saveDir.empty()) {
        std::error_code ec;
        fs::create_directories(options.saveDir, ec);
        run.saveDir = options.saveDir;
    }
    if (!options.screenshot.empty()) {
        std::error_code ec;
        run.screenshot = fs::absolute(options.screenshot, ec).string();
        if (ec) run.screenshot = options.screenshot;
    }
    run.dumpUi = options.dumpUi;
    if (!options.record.empty()) {
        std::error_code ec;
        run.record = fs::absolute(options.record, ec).string();
        if (ec) run.record = options.record;
    }
    return true;
}

// Watches a replay in the window opened for it, then prints the headless check's line.
int WatchReplayFile(const Replay& replay, const Options& options) {
    ReplayWatch watch;
    std::string error;
    if (!watch.Begin(replay, options.replay, options.dataDir, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        Engine::Shutdown();
        return RunStatus::kNotRunnable;
    }
    for (int64_t n = 0; (options.frames <= 0 || n < options.frames) && watch.Tick(); ++n) {
    }
    const bool over = watch.Over();
    const bool ok = over && watch.DivergedAt() < 0;
    WriteRunFields(std::cout, replay.level, static_cast<US::LevelDifficulties>(replay.difficulty),
                   static_cast<US::GameTypes>(replay.gameType), watch.FramesRun());
    std::cout << (over ? watch.CheckFields() : std::string(",\"replay\":\"left\"")) << "}"
              << std::endl;
    watch.End();
    Engine::Shutdown();
    return !over || ok ? RunStatus::kOk : RunStatus::kReplayDiverged;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!Options::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "corvanta: %s\n%s", error.c_str(), Options::Usage().c_str());
        return RunStatus::kBadFlags;
    }
    if (options.help) {
        std::fputs(Options::Usage().c_str(), stdout);
        return 0;
    }
    if (!options.headless && !Backend::HasDisplay()) {
        std::fputs("corvanta: no display to open a window on; run with --headless\n", stderr);
        return RunStatus::kNotRunnable;
    }
    if (!options.ResolveFolders(Backend::BasePath(), error)) {
        std::fprintf(stderr, "corvanta: %s\n", error.c_str());
        return 1;
    }
    RunOptions run;
    if (!MakeRunOptions(options, run)) return RunStatus::kBadFlags;
    // Scripted runs of one level print their outcome as one JSON line.
    if (options.campaign) {
        if (!options.headless) {
            std::fputs("corvanta: --campaign runs with --headless\n", stderr);
            return RunStatus::kBadFlags;
        }
        CampaignOptions campaign;
        campaign.from = options.from;
        campaign.to = options.to;
        campaign.run = run;
        return RunCampaign(campaign, std::cout);
    }
    if (!options.replay.empty() && options.headless)
        return RunReplay(options.replay, options.dataDir, std::cout);
    if (options.autoplay) return RunAutoplay(run);
    if (options.headless && options.level > 0) return RunHeadlessLevel(run);

    EngineConfig config;
    config.headless = options.headless;
    config.render = true;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    config.touchMode = options.touch;
    config.fixedDeltaTime = options.headless ? 1.0f / 60.0f : 0.0f;
    // Each level starts Random afresh (and records the seed it took) when its scene is built.
    config.seed = options.seed;
    config.fontPath = options.font;
    config.dataDir = options.dataDir;
    config.assetsDir = options.assetsDir;
    if (!options.saveDir.empty()) {
        std::error_code ec;
        fs::create_directories(options.saveDir, ec);
        config.saveDir = options.saveDir;
    }
    // A screenshot named on the command line lands where the user stands, not in the save
    // folder.
    std::string screenshot;
    if (!options.screenshot.empty()) {
        std::error_code ec;
        screenshot = fs::absolute(options.screenshot, ec).string();
        if (ec) screenshot = options.screenshot;
    }

    // A replay watched on its own opens the window at the size it was recorded at.
    Replay watched;
    if (!options.replay.empty()) {
        if (!Replay::Load(options.replay, watched, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return RunStatus::kNotRunnable;
        }
        config.width = watched.width;
        config.height = watched.height;
    }
    if (!Engine::Init(config)) return RunStatus::kNotRunnable;
    Sprites::LoadFolder((fs::path(options.assetsDir) / "sprites").string());
    if (!options.replay.empty()) return WatchReplayFile(watched, options);

    Scenes::RegisterAll(options.dataDir);
    Scenes::SetLevelDesigner(options.designer);
    Scenes::SeedEachLevel(true, options.seed);
    // Before the first scene: choosing the level below already saves the profile.
    EnsureSaveNotice();
    if (options.editorNew || options.editorLevel > 0) {
        LevelEditor::Open(options.editorLevel, options.dataDir);
        SceneManager::LoadSceneNow("LevelEditor");
    } else if (options.level > 0) {
        ChooseLevelInProfile(options.level, run.difficulty, run.gameType);
        SceneManager::LoadSceneNow(Scenes::LevelSceneName(options.level));
    } else {
        SceneManager::LoadSceneNow("MainMenu");
    }
    // Every level played in the window is recorded; "Watch replay" shows it again.
    WindowGame::Setup setup;
    setup.dataDir = options.dataDir;
    setup.record = run.record;
    setup.designer = options.designer;
    setup.seed = options.seed;
    {
        WindowGame game(setup);
        for (int64_t n = 0; (options.frames <= 0 || n < options.frames) && game.Tick(); ++n) {
        }
        game.Close();
    }

    int status = RunStatus::kOk;
    if (!screenshot.empty() && !ScreenCapture::SaveLastFrame(screenshot))
        status = RunStatus::kNotRunnable;
    if (!options.dumpUi.empty() && !UiDump::Write(options.dumpUi)) status = RunStatus::kNotRunnable;
    // The failed write has logged its one line already (in a window the player was told too).
    if (!PlayerPrefs::Save() && status == RunStatus::kOk) status = RunStatus::kProfileNotSaved;
    Engine::Shutdown();
    return status;
}
