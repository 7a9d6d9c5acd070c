#pragma once
// The one spelling of a level's scene and file names, shared by the game, its run modes and
// the level tool: level 7 is the scene "Level_007", read from "Level_007.json".

#include <string>

#include "core/Defs.h"

namespace LevelName {
// "Level_" and the three-digit one-based level number: 1 -> "Level_001".
inline std::string Scene(int levelNumber) {
    return "Level_" + Defs::GetString000(levelNumber);
}
// The level's file: 1 -> "Level_001.json".
inline std::string File(int levelNumber) {
    return Scene(levelNumber) + ".json";
}
}  // namespace LevelName
