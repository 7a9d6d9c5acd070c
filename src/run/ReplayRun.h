#pragma once
// Checks a replay without a display: plays its tape back on the level, difficulty, game type,
// seed and profile values it was recorded with, and prints the headless runner's JSON line
// with `"replay":"ok"`, or `"replay":"diverged","frame":N` where N is the first frame whose
// state hash differs from the recorded one.
//
// Returns RunStatus::kOk when the game played back as recorded, kReplayDiverged when it did
// not, kNotRunnable (after one line on standard error) when the file is not a sound replay or
// was made by another game version or on another level file.

#include <iosfwd>
#include <string>

#include "run/Replay.h"

int RunReplay(const std::string& path, const std::string& dataDir, std::ostream& out);

// Why this replay cannot be played in this game (another game version, a level it lacks, a
// level file changed since), as one line naming `name`; empty when it can. Registers the
// scenes (Scenes::RegisterAll) to find the level file.
std::string ReplayMismatch(const Replay& replay, const std::string& name,
                           const std::string& dataDir);
// Gives the loaded profile (US::ins) the experience and upgrades the game was recorded with.
void ApplyReplayProfile(const Replay& replay);
