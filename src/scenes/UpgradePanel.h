#pragma once
// The upgrade screen's panel, the same in the main menu and in every level scene.

class GameObject;
class Transform;

// Builds the panel under `canvas` with its MenuUpgMngr and MenuAnim on the returned root.
// The panel is built active so that MenuUpgMngr::ins is set at creation; the scene's own
// start hides it (the main menu controller and the level both do).
GameObject* BuildUpgradePanel(Transform* canvas);
