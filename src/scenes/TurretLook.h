#pragma once
// Sprite names and placeholder colours of the turret kinds, shared by the bar, the menus, the
// preview and the turret pools.

#include <string>

#include "platform/Math.h"
#include "turrets/Turret.h"

namespace TurretLook {
constexpr int kKinds = 7;
// The level-0 body facing down (frame 18 of 24, 270 degrees).
std::string BodySprite(Turret::TurretTypes kind);
// The kind's picture for the canvas.
std::string IconSprite(Turret::TurretTypes kind);
// A colour per kind for the white square that stands in while an atlas lacks the art.
Color Placeholder(Turret::TurretTypes kind);
}  // namespace TurretLook
