/*
 * Plays one level without picture or sound and writes the outcome as a single JSON line. A small
 * boot scene first creates the profile object, which receives the level, difficulty and game type;
 * then the level scene is loaded and stepped until it is won, lost or out of frames. The return
 * value is 2 for a bad level number, a failed start or a load error, and otherwise 0, even for a
 * lost level.
 */
#include "scenes/HeadlessRun.h"

#include <iostream>

#include "core/Level.h"
#include "enemies/WaveMngr.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "scenes/Scenes.h"

namespace {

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

// Without a level this is false, so a run that has none goes on until the frame limit.
bool Over() {
    return Level::ins && (Level::ins->levelState == Level::LevelStates::GameEnd ||
                          Level::ins->levelState == Level::LevelStates::GameFailed);
}

}  // namespace

int RunHeadlessLevel(const RunOptions& options) {
    return RunHeadlessLevel(options, std::cout);
}

int RunHeadlessLevel(const RunOptions& options, std::ostream& out) {
    if (options.level < 1 || options.level > US::iLevelCount) {
        Debug::Log("headless: --level must be 1 to " + std::to_string(US::iLevelCount));
        return 2;
    }
    EngineConfig config;
    config.headless = true;
    config.render = false;
    config.audio = false;
    config.memoryPrefs = true;
    config.fixedDeltaTime = 1.0f / 60.0f;
    config.seed = options.seed;
    config.dataDir = options.dataDir;
    config.assetsDir = options.assetsDir;
    if (!Engine::Init(config)) return 2;
    if (!options.assetsDir.empty()) Sprites::LoadFolder(options.assetsDir + "/sprites");

    // The level reads which level, difficulty and game type it is from the profile, as when
    // the main menu starts it.
    SceneManager::Register("HeadlessBoot", [] { GameObject::Create("US")->AddComponent<US>(); });
    SceneManager::LoadSceneNow("HeadlessBoot");
    if (US::ins) {
        // The option counts from 1 and the profile from 0: level 3 is stored as 2.
        US::ins->iLevel = options.level - 1;
        US::ins->levelDifficulty = options.difficulty;
        US::ins->gameType = options.gameType;
        US::ins->SaveSettings();
    }

    Scenes::RegisterAll(options.dataDir);
    SceneManager::LoadSceneNow(Scenes::LevelSceneName(options.level));
    int rc = 0;
    // A level that failed to load is not stepped and prints no JSON, but still passes through the
    // shutdown below.
    if (!Scenes::LastLoadError().empty()) {
        rc = 2;
    } else {
        // Zero or a negative count selects the built-in maximum. With 600, the loop stops after
        // 600 steps and an undecided level is reported as "running".
        int64_t limit = options.frames > 0 ? options.frames : kHeadlessMaxFrames;
        int64_t frames = 0;
        while (frames < limit && !Over()) {
            Engine::Step();
            ++frames;
        }
        // Has to be written before the engine shuts down, since the values come from the live
        // level and wave manager. Where one of them is missing, its numbers are 0.
        out << "{\"level\":" << options.level << ",\"difficulty\":\""
            << US::ToString(options.difficulty) << "\",\"gameType\":\""
            << US::ToString(options.gameType) << "\",\"result\":\"" << Result()
            << "\",\"lifeRem\":" << (Level::ins ? Level::ins->iLifeRem : 0)
            << ",\"wave\":" << (WaveMngr::ins ? WaveMngr::ins->iWaveNo : 0)
            << ",\"waves\":" << (WaveMngr::ins ? WaveMngr::ins->iWaveTotalCount : 0)
            << ",\"frames\":" << frames << "}" << std::endl;
    }
    Engine::Shutdown();
    // Drops the boot scene and the level scenes registered above, so a later run in the same
    // process registers its own.
    SceneManager::ClearRegistry();
    return rc;
}
