/*
 * Runs the windowed game one frame per Tick, switching between play and the replay of the last
 * game. In play, a newly built level attaches a recorder to the engine, each counted frame
 * refreshes the state hash, and an ending moves the recording from current_ to last_, which is
 * what watching plays. A watch request just sets a flag that a later Tick acts on; when the watch
 * ends, the engine restarts at the main menu.
 */
#include "run/WindowGame.h"

#include "core/Level.h"
#include "core/WatchReplay.h"
#include "platform/Debug.h"
#include "platform/Scene.h"
#include "run/HeadlessRun.h"
#include "run/ReplayShelf.h"
#include "run/StateHash.h"
#include "scenes/SaveNoticeScene.h"
#include "scenes/Scenes.h"

namespace {
// Set by the "Watch replay" buttons during a frame; taken up before the next one.
bool gWatchAsked = false;
void AskToWatch() {
    gWatchAsked = true;
}
}  // namespace

// The parameter is moved from here, so the body must read setup_, not setup.
WindowGame::WindowGame(Setup setup) : setup_(std::move(setup)), config_(Engine::config()) {
    Scenes::SeedEachLevel(true, setup_.seed);
    gWatchAsked = false;
    WatchReplay::onAsk = AskToWatch;
}

WindowGame::~WindowGame() {
    WatchReplay::onAsk = nullptr;
}

bool WindowGame::Tick() {
    if (!Engine::IsRunning() || Engine::quitRequested()) return false;
    if (watch_) {
        if (watch_->Tick()) return true;
        watch_.reset();
        if (Engine::quitRequested()) return false;
        BackToMenu();
        return true;
    }
    if (gWatchAsked) {
        gWatchAsked = false;
        // Stopping first turns the interrupted game into last_, so it is the one watched.
        if (recorder_) StopRecording("left", false);
        if (last_) {
            StartWatching();
            return true;
        }
    }
    // builds_ keeps its value after a game ends, so a level still loaded after being won or lost
    // is not recorded a second time; it takes a new build.
    if (!recorder_ && Level::ins && Scenes::LevelBuilds() != builds_) StartRecording();
    Engine::Step();
    if (!recorder_) return true;
    // A press that left the level has loaded another scene by the end of its frame: the game
    // ends with the frame before it, which a playback can still reach.
    if (!Level::ins || Scenes::LevelBuilds() != builds_) {
        StopRecording("left", true);
        return true;
    }
    ++frames_;
    recorder_->FrameDone(frames_);
    hashNow_ = LevelStateHash();
    if (Level::ins->levelState == Level::LevelStates::GameEnd)
        StopRecording("won", false);
    else if (Level::ins->levelState == Level::LevelStates::GameFailed)
        StopRecording("failed", false);
    return true;
}

void WindowGame::Close() {
    if (recorder_) StopRecording("left", false);
}

void WindowGame::StartRecording() {
    builds_ = Scenes::LevelBuilds();
    frames_ = 0;
    current_ = std::make_unique<Replay>();
    StartReplay(*current_);
    recorder_ = std::make_unique<ReplayRecorder>(*current_);
    hashNow_ = LevelStateHash();
    Engine::SetFrameTap(recorder_.get());
}

void WindowGame::StopRecording(const char* result, bool dropLastFrame) {
    // The engine was given a raw pointer to the recorder, so it is detached before recorder_ is
    // reset.
    Engine::SetFrameTap(nullptr);
    Replay& r = *current_;
    if (dropLastFrame && !r.frames.empty()) {
        // The frame was never counted, nor its hash taken: only its input was written.
        r.frames.pop_back();
        // hashNow_ still belongs to the last counted frame, which is now the last one in the
        // replay.
        r.finalHash = hashNow_;
    } else {
        recorder_->Finish();
    }
    const std::string& saveDir = Engine::config().saveDir;
    if (!saveDir.empty()) KeepReplay(r, saveDir, result);
    if (!setup_.record.empty()) r.Save(setup_.record);
    recorder_.reset();
    last_ = std::move(current_);
}

void WindowGame::StartWatching() {
    auto watch = std::make_unique<ReplayWatch>();
    std::string error;
    if (!watch->Begin(*last_, "of the level just played", setup_.dataDir, error)) {
        Debug::Log(error);
        if (Engine::IsRunning() && !Level::ins) BackToMenu();
        return;
    }
    watch_ = std::move(watch);
}

void WindowGame::BackToMenu() {
    // The scenes are registered again after the restart and before MainMenu is loaded by name; the
    // seeding repeats the constructor's.
    Engine::Restart(config_);
    Scenes::RegisterAll(setup_.dataDir);
    Scenes::SetLevelDesigner(setup_.designer);
    Scenes::SeedEachLevel(true, setup_.seed);
    EnsureSaveNotice();
    SceneManager::LoadSceneNow("MainMenu");
}
