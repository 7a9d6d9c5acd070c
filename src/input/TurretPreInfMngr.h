#pragma once
// The turret information panel: a picture of a turret kind and a line on what it is good
// against. While it is shown it takes the place of the level's game panel.

#include <vector>

#include "platform/Component.h"
#include "turrets/Turret.h"

class Image;
class Text;
struct Sprite;

class TurretPreInfMngr : public Component {
  public:
    TurretPreInfMngr() { receivesUpdate_ = false; }

    static inline TurretPreInfMngr* ins = nullptr;

    Image* imgTurret = nullptr;
    std::vector<const Sprite*> listTurretSprite;  // by Turret::TurretTypes value
    Text* txInf = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void ShowMenu(Turret::TurretTypes turretType);
    // Shows the game panel again, also when this panel was not shown.
    void HideMenu();
};
