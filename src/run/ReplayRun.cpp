/*
 * Plays a replay through the headless level runner and turns the outcome into an exit status.
 * RunReplay loads the file, has ReplayMismatch turn away one that does not belong to this game,
 * then copies the header into RunOptions and puts a ReplayPlayer in as the frame tap. The
 * afterFrame and extraFields callbacks share the player, the last frame number and the diverged
 * flag, all locals that live until the run returns.
 */
#include "run/ReplayRun.h"

#include <iostream>
#include <sstream>

#include "core/GameVersion.h"
#include "platform/Scene.h"
#include "run/HeadlessRun.h"
#include "run/ReplayPlayer.h"
#include "run/ReplayShelf.h"
#include "run/RunStatus.h"
#include "scenes/Scenes.h"

std::string ReplayMismatch(const Replay& replay, const std::string& name,
                           const std::string& dataDir) {
    std::ostringstream why;
    if (replay.gameVersion != CorvantaVersion()) {
        why << "replay " << name << ": recorded by game version " << replay.gameVersion
            << ", this is " << CorvantaVersion();
    } else if (replay.level > US::iLevelCount) {
        why << "replay " << name << ": level " << replay.level << " is not in the game";
    } else {
        // The level file's path comes from the scenes, so they are registered before the hash is
        // taken.
        Scenes::RegisterAll(dataDir);
        if (LevelFileHash(replay.level) != replay.levelHash)
            why << "replay " << name << ": recorded on another "
                << Scenes::LevelSceneName(replay.level)
                << ".json; the level file has changed since";
    }
    return why.str();
}

void ApplyReplayProfile(const Replay& replay) {
    if (!US::ins) return;
    US::ins->iExp = replay.exp;
    // The shorter list sets the limit: 3 recorded upgrades on a profile with 5 set the first 3 and
    // leave the other 2 as they were.
    for (size_t i = 0; i < replay.turretUpg.size() && i < US::ins->iTurretLevelUpg.size(); ++i)
        US::ins->iTurretLevelUpg[i] = replay.turretUpg[i];
    for (size_t i = 0; i < replay.gasUpg.size() && i < US::ins->iGasLevelUpg.size(); ++i)
        US::ins->iGasLevelUpg[i] = replay.gasUpg[i];
    US::ins->SaveSettings();
}

int RunReplay(const std::string& path, const std::string& dataDir, std::ostream& out) {
    Replay replay;
    std::string error;
    if (!Replay::Load(path, replay, error)) {
        std::cerr << error << std::endl;
        return RunStatus::kNotRunnable;
    }
    error = ReplayMismatch(replay, path, dataDir);
    // Registration was needed only to find the level file; the registry is emptied again whether
    // or not the replay fits.
    SceneManager::ClearRegistry();
    if (!error.empty()) {
        std::cerr << error << std::endl;
        return RunStatus::kNotRunnable;
    }
    RunOptions options;
    options.level = replay.level;
    options.seed = replay.seed;
    options.dataDir = dataDir;
    options.difficulty = static_cast<US::LevelDifficulties>(replay.difficulty);
    options.gameType = static_cast<US::GameTypes>(replay.gameType);
    options.width = replay.width;
    options.height = replay.height;
    options.touch = replay.touch;
    options.frames = static_cast<int64_t>(replay.frames.size());
    ReplayPlayer player(replay);
    options.tap = &player;
    // The level reads the profile's experience and upgrades when it loads.
    options.beforeLevel = [&replay] { ApplyReplayProfile(replay); };
    // The recorded player's presses come from the tape; nothing else may press.
    options.player = [](int64_t) {};
    bool diverged = false;
    int64_t framesRun = 0;
    options.afterFrame = [&](int64_t n) {
        framesRun = n;
        // FrameDone compares hashes on every 60th frame only and stays false after the first
        // difference.
        diverged = !player.FrameDone(n);
        return !diverged;
    };
    // Written once the run is over: a game that ended sooner or later than the recorded one,
    // or in another state, has diverged at its last frame.
    options.extraFields = [&](std::ostream& o) {
        // Catches what the periodic hashes cannot: on a tape of 150 frames they are compared after
        // 60 and 120, so a game that goes astray at frame 130 shows up only in the final hash.
        if (!diverged) diverged = !player.Finish(framesRun);
        if (diverged)
            o << ",\"replay\":\"diverged\",\"frame\":" << player.divergedAt();
        else
            o << ",\"replay\":\"ok\"";
    };
    const int rc = RunHeadlessLevel(options, out);
    // A run that failed by itself keeps its own status, even if the game had diverged as well.
    if (rc != RunStatus::kOk) return rc;
    return diverged ? RunStatus::kReplayDiverged : RunStatus::kOk;
}
