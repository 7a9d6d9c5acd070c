#pragma once
// The targeting overlay's pools and its eye button on the play screen.

#include <cstdint>

class TargetOverlay;
class Transform;

// Room for `iTurretRoom` turrets and `iEnemyRoom` enemies: the level's own list sizes.
TargetOverlay* BuildTargetOverlay(int32_t iTurretRoom = 160, int32_t iEnemyRoom = 256);

// The eye button among the play screen's top-right buttons.
void BuildOverlayEyeButton(TargetOverlay* overlay, Transform* playScreen);
