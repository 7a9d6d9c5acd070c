#pragma once
// Where recorded games go: the header of a new replay, and the save folder's replays/ that
// keeps the last kReplaysKept games.

#include <string>

#include "run/HeadlessRun.h"
#include "run/Replay.h"

inline constexpr size_t kReplaysKept = 20;

// Fills the replay's header from the run's options, the level file and the profile of the
// loaded level (US::ins). Called once the level scene is loaded.
void StartReplay(Replay& replay, const RunOptions& options);
// The same for a level started any way (from the main menu, say): level, difficulty and game
// type from the profile, the seed the level scene started Random from (Scenes::LevelSeed).
void StartReplay(Replay& replay);
// The content hash of the level file of this one-based level (Scenes::RegisterAll first); 0
// when it cannot be read.
uint64_t LevelFileHash(int32_t level);
// Writes the replay as saveDir/replays/YYYYMMDD-HHMMSS_Level_NNN_<result>.cvr and removes the
// oldest ones beyond kReplaysKept. A folder that cannot be written logs one line; the game
// goes on.
void KeepReplay(const Replay& replay, const std::string& saveDir, const std::string& result);
