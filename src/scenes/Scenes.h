#pragma once
// Registers the game's scenes: "MainMenu" and "Level_001" .. "Level_100". A level scene reads
// its file from `dataDir` (the folder of Level_NNN.json; a folder holding levels/ works too)
// each time it is loaded. A level whose file is missing or broken builds a scene that shows
// the reason and leads back to "MainMenu".

#include <cstdint>
#include <string>

namespace Scenes {
void RegisterAll(const std::string& dataDir);
// The one-line reason the last level scene built could not load its file; empty after a
// level loaded fine. Headless runs exit non-zero when it is set.
const std::string& LastLoadError();
// While on (RegisterAll turns it off), every level scene built carries the level designer and its
// controls: the level waits paused until the designer starts it, and never shows its result screen.
void SetLevelDesigner(bool present);
bool LevelDesignerOn();
// While on, Random starts afresh just before each level scene is built: from `seed`, or from a
// new seed taken from the clock when `seed` is 0. A recorded game then starts again the same
// way whatever ran before it (the main menu draws from Random too). RegisterAll turns it off:
// a level draws from Random as it stands.
void SeedEachLevel(bool on, uint32_t seed = 0);
// The seed the last level scene built started from; 0 when it was built without a reseed.
uint32_t LevelSeed();
// Level scenes built since the program started: a new count is a new game.
int64_t LevelBuilds();
// "Level_" and the three-digit one-based level number: 1 -> "Level_001".
std::string LevelSceneName(int levelNumber);
// The file the scene of this one-based level number reads (in the folder given to
// RegisterAll); empty before RegisterAll.
std::string LevelFilePath(int levelNumber);
}  // namespace Scenes
