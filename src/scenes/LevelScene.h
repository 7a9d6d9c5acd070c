#pragma once
// The builder of a "Level_NNN" scene from its level data, in one pass and in draw order:
// camera, profile, turret tables, the running level, the parcel grid, the ways, the pools, the
// play screen with its next-wave preview, panels and menus, and last the enemies' part (enemy
// template, leak report, wave manager with the level's waves). The parts returned let an
// optional addition, the level designer, reach what it edits.

#include <string>
#include <vector>

#include "leveldata/LevelFile.h"

class GameObject;
class HoverMenuMngr;
class Level;
class ParcelMngr;
class Pooler;
class Way;

// The names of the play screen's top-strip buttons: the help pages and the aids overlay put
// their looks on their slots, and the autoplay player presses them.
namespace PlayScreenButtons {
inline constexpr const char* kMenu = "BtnMenu";
inline constexpr const char* kPlayForward = "BtnPlayForward";
inline constexpr const char* kPlay = "BtnPlay";
inline constexpr const char* kPause = "BtnPause";
inline constexpr const char* kHelp = "BtnHelp";
inline constexpr const char* kOverlay = "BtnOverlay";
}  // namespace PlayScreenButtons

struct LevelSceneParts {
    Level* level = nullptr;
    ParcelMngr* parcelMngr = nullptr;
    std::vector<Way*> ways;            // in the order of the level file
    GameObject* canvas = nullptr;      // the play screen's canvas root
    GameObject* pools = nullptr;       // parent of every pool of the level
    std::vector<Pooler*> turretPools;  // the pools of the seven kinds, which keep spares
    HoverMenuMngr* hoverMenus = nullptr;
};

// Builds the level scene into the scene being loaded.
LevelSceneParts BuildLevelScene(const LevelData& data);

// Builds a small scene that shows why a level could not be loaded, with a button back to
// "MainMenu".
void BuildLevelErrorScene(const std::string& message);

// The road and air-lane tile rule: bits of the neighbours that belong to the same set,
// 1 up, 2 right, 4 down, 8 left.
int NeighbourMask(bool up, bool right, bool down, bool left);
