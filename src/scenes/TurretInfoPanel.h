#pragma once
// The turret information panel of a level: a kind's picture and its information line, shown
// at the top of the play screen in place of the game panel.

class Transform;
class TurretPreInfMngr;

// Builds the panel on the level's canvas. It starts switched on so that its manager registers
// itself; the level hides it when it starts.
TurretPreInfMngr* BuildTurretInfoPanel(Transform* canvas);
