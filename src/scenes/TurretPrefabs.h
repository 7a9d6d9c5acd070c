#pragma once
// Scene content of the turrets: the prefab of each turret kind (body with three levels of 24
// direction frames, muzzle geometry per level, range trigger and range disc, the gun's muzzle
// flash, the Tesla's two bolts) and the main-target marker of a level. Until an atlas holds a
// sprite, a tinted placeholder of a sensible size stands in for it.

#include "platform/Scene.h"
#include "turrets/Turret.h"

class GameObject;
class Transform;

// Number of direction frames per turret level (15° apart, counter-clockwise from +x).
inline constexpr int kTurretFrameCount = 24;

// A turret of `type`. As a pool member it is switched off by its pool; the user
// places it, switches it on and calls StartGame.
Prefab TurretPrefab(Turret::TurretTypes type);

// The level's main-target marker with its `MainTarget` component (its bottom-bar buttons are
// wired by the bottom bar's builder).
GameObject* BuildMainTarget(Transform* parent = nullptr);
