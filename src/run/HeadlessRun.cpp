/*
 * Plays one level from start to end in an engine that lives only for the call, and reports it as
 * one JSON line. The options become an engine configuration, the level choice goes into the
 * profile, the level scene loads, and frames are stepped until the level is over, the limit is
 * reached or a callback stops the run. The outcome is read from the Level and WaveMngr singletons,
 * so the line and the replay are written before the engine shuts down. The profile is saved last,
 * after the callbacks have had their chance to change it.
 */
#include "run/HeadlessRun.h"

#include <iostream>

#include "core/Level.h"
#include "enemies/WaveMngr.h"
#include "menus/HelpMngr.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/ScreenCapture.h"
#include "platform/Sprite.h"
#include "platform/UiDump.h"
#include "run/ReplayRecorder.h"
#include "run/ReplayShelf.h"
#include "run/RunStatus.h"
#include "scenes/LevelScene.h"
#include "scenes/Scenes.h"

namespace {

// With no level loaded this says "running" too, so that word alone does not prove that a level
// exists.
const char* Result() {
    if (!Level::ins) return "running";
    switch (Level::ins->levelState) {
        case Level::LevelStates::GameEnd:
            return "won";
        case Level::LevelStates::GameFailed:
            return "failed";
        default:
            return "running";
    }
}

// False while no Level exists; the frame loop then ends only through its limit or afterFrame.
bool Over() {
    return Level::ins && (Level::ins->levelState == Level::LevelStates::GameEnd ||
                          Level::ins->levelState == Level::LevelStates::GameFailed);
}

// A run without a player still closes the help that the first level opens, through the help
// button as any player would; the level would otherwise stay paused for good.
void CloseHelp(int64_t frame) {
    // The static outlives a run, and one process may play many levels, so frame 0 forgets a press
    // left over from the run before.
    static bool pressed = false;
    if (frame == 0) pressed = false;
    // After a press the help no longer has to be open: the release must still follow on the next
    // call, or the pointer would stay held down.
    if (!pressed && !(HelpMngr::ins && HelpMngr::ins->iCurScr >= 0)) return;
    GameObject* go = GameObject::Find(PlayScreenButtons::kHelp);
    auto* rt = go ? dynamic_cast<RectTransform*>(go->transform) : nullptr;
    if (!rt) return;
    const Rect r = rt->ScreenRect();
    pressed = !pressed;
    Input::InjectPointer({r.x + r.width * 0.5f, r.y + r.height * 0.5f}, pressed);
}

}  // namespace

const char* RunResult() {
    return Result();
}

void WriteRunFields(std::ostream& out, int32_t level, US::LevelDifficulties difficulty,
                    US::GameTypes gameType, int64_t frames) {
    out << "{\"level\":" << level << ",\"difficulty\":\"" << US::ToString(difficulty)
        << "\",\"gameType\":\"" << US::ToString(gameType) << "\",\"result\":\"" << Result()
        << "\",\"lifeRem\":" << (Level::ins ? Level::ins->iLifeRem : 0)
        << ",\"wave\":" << (WaveMngr::ins ? WaveMngr::ins->iWaveNo : 0)
        << ",\"waves\":" << (WaveMngr::ins ? WaveMngr::ins->iWaveTotalCount : 0)
        << ",\"frames\":" << frames;
}

void ChooseLevelInProfile(int32_t level, US::LevelDifficulties difficulty, US::GameTypes gameType) {
    // The level reads which level, difficulty and game type it is from the profile, as when
    // the main menu starts it.
    SceneManager::Register("ProfileBoot", [] { GameObject::Create("US")->AddComponent<US>(); });
    SceneManager::LoadSceneNow("ProfileBoot");
    if (US::ins) {
        // The profile counts levels from zero: level 7 of the options is stored as 6.
        US::ins->iLevel = level - 1;
        US::ins->levelDifficulty = difficulty;
        US::ins->gameType = gameType;
        US::ins->SaveSettings();
    }
}

int RunHeadlessLevel(const RunOptions& options) {
    return RunHeadlessLevel(options, std::cout);
}

int RunHeadlessLevel(const RunOptions& options, std::ostream& out) {
    // Checked before the engine starts, so this return has nothing to shut down.
    if (options.level < 1 || options.level > US::iLevelCount) {
        Debug::Log("headless: --level must be 1 to " + std::to_string(US::iLevelCount));
        return RunStatus::kNotRunnable;
    }
    EngineConfig config;
    config.headless = true;
    // A dump measures texts as drawn, so it needs the renderer too.
    config.render = !options.screenshot.empty() || !options.dumpUi.empty();
    config.width = options.width;
    config.height = options.height;
    config.audio = false;
    config.memoryPrefs = options.saveDir.empty();
    config.saveDir = options.saveDir;
    config.fixedDeltaTime = 1.0f / 60.0f;
    config.seed = options.seed;
    config.touchMode = options.touch;
    config.dataDir = options.dataDir;
    config.assetsDir = options.assetsDir;
    if (!Engine::Init(config)) return RunStatus::kNotRunnable;
    if (!options.assetsDir.empty()) Sprites::LoadFolder(options.assetsDir + "/sprites");

    Scenes::RegisterAll(options.dataDir);
    Scenes::SetLevelDesigner(options.designer);
    Scenes::SeedEachLevel(true, options.seed);
    ChooseLevelInProfile(options.level, options.difficulty, options.gameType);
    if (options.beforeLevel) options.beforeLevel();
    SceneManager::LoadSceneNow(Scenes::LevelSceneName(options.level));
    // A given tap takes the place of the recorder, so a replay being played back is not recorded
    // again.
    const bool recording = !options.tap && (!options.record.empty() || !options.saveDir.empty());
    Replay replay;
    ReplayRecorder recorder(replay);
    if (recording) {
        StartReplay(replay, options);
        Engine::SetFrameTap(&recorder);
    } else {
        Engine::SetFrameTap(options.tap);
    }
    int rc = RunStatus::kOk;
    if (!Scenes::LastLoadError().empty()) {
        rc = RunStatus::kNotRunnable;
    } else {
        // Zero or a negative count means the general cap of 60 * 60 * 60 = 216000 frames.
        int64_t limit = options.frames > 0 ? options.frames : kHeadlessMaxFrames;
        int64_t frames = 0;
        while (frames < limit && !Over()) {
            if (options.player)
                options.player(frames);
            else
                CloseHelp(frames);
            Engine::Step();
            // Counted after the step: the player is first called with 0, afterFrame with 1.
            ++frames;
            if (recording) recorder.FrameDone(frames);
            // Stopping comes after the recorder has seen the frame, so the last frame is in the
            // replay too.
            if (options.afterFrame && !options.afterFrame(frames)) break;
        }
        // The recorder is a local object; the engine must let go of it before it is finished.
        Engine::SetFrameTap(nullptr);
        if (recording) {
            recorder.Finish();
            if (!options.record.empty() && !replay.Save(options.record))
                rc = RunStatus::kNotRunnable;
            if (!options.saveDir.empty()) KeepReplay(replay, options.saveDir, Result());
        }
        WriteRunFields(out, options.level, options.difficulty, options.gameType, frames);
        // The engine and profile are still alive here. What the callback changes in the profile,
        // such as the campaign's purchases, is stored by the save below.
        if (options.extraFields) options.extraFields(out);
        out << "}" << std::endl;
        if (!options.screenshot.empty() && !ScreenCapture::SaveLastFrame(options.screenshot))
            rc = RunStatus::kNotRunnable;
        if (!options.dumpUi.empty() && !UiDump::Write(options.dumpUi)) rc = RunStatus::kNotRunnable;
    }
    // The store logged why when the write failed; a retry that fails for the same reason adds
    // no second line.
    if (!PlayerPrefs::Save() && rc == RunStatus::kOk) rc = RunStatus::kProfileNotSaved;
    Engine::Shutdown();
    // Each run registers its scenes afresh, so none are left for the next run in this process.
    SceneManager::ClearRegistry();
    return rc;
}
