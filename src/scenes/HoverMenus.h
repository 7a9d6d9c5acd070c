#pragma once
// The hover menus of a level on its canvas (New, NewConfirm, Update), the turret settings
// panel with its six priority radio buttons, and the seven turret pools.

#include <string>

#include "turrets/Turret.h"

class HoverMenuMngr;
class Transform;

// The names of the buttons that a player presses to buy, upgrade and aim a turret; the
// autoplay player finds them by these names.
namespace HoverMenuButtons {
inline constexpr const char* kConfirmPurchase = "BtnHvNewConfConfirm";
inline constexpr const char* kUpgrade = "BtnHvUpdUpgrade";
inline constexpr const char* kSettings = "BtnHvUpdSettings";
// The New menu's button of a kind: "BtnNewGun", "BtnNewSlow", ...
std::string NewTurret(Turret::TurretTypes kind);
// The settings panel's row of a priority: "BtnTurSet0" (first contact) .. "BtnTurSet5".
std::string Priority(Turret::ShootPriority priority);
}  // namespace HoverMenuButtons

// `canvas` is the level's canvas root, `pools` the parent of the level's pools.
HoverMenuMngr* BuildHoverMenus(Transform* canvas, Transform* pools);
