#pragma once
// The preview that follows the pointer while a turret kind is dragged from the bottom bar:
// the turret's picture, its range disc, and a row and a column highlighted across the grid,
// green where the turret may stand and red where it may not. Released over a free parcel,
// it has the turret bought there.

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "turrets/Turret.h"

class SpriteRenderer;
struct Sprite;

class HoverTurret : public Component {
  public:
    HoverTurret() { receivesUpdate_ = false; }

    SpriteRenderer* spriteRenderer = nullptr;
    std::vector<const Sprite*> listSprite;  // by Turret::TurretTypes value
    SpriteRenderer* srRow = nullptr;
    SpriteRenderer* srCol = nullptr;
    Turret::TurretTypes turretType = Turret::TurretTypes::Gun;
    const Sprite* spriteRedBg = nullptr;
    const Sprite* spriteGreenBg = nullptr;
    const Sprite* spriteRedRadius = nullptr;
    const Sprite* spriteGreenRadius = nullptr;
    SpriteRenderer* srTurRadius = nullptr;
    // Tints that go with the green and red pictures: white for real art, the colour itself
    // while a placeholder square stands in for both.
    Color colorGreen = Color::white();
    Color colorRed = Color::white();

    // Begins a drag of this kind.
    void StartGame(Turret::TurretTypes turretType);
    // Follows the pointer at a world point; with bTouchEnd the drag ends there, buying the
    // turret when the parcel under the preview is free.
    void UpdatePos(float fWorldX, float fWorldY, bool bTouchEnd);
    // Hides the preview, both bars and the turret information panel.
    void DisableAll();
};
