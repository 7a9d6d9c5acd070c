/*
 * Fills the turret information panel and swaps it with the level's game panel. ShowMenu sets the
 * text and picture before it switches the panels, and HideMenu switches them back. The line comes
 * from a fixed table, the picture from a list indexed by the same enum value.
 */
#include "input/TurretPreInfMngr.h"

#include "core/Level.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"

namespace {
const char* InfoLine(Turret::TurretTypes t) {
    switch (t) {
        case Turret::TurretTypes::Gun:
            return "Little effect on Tanks";
        case Turret::TurretTypes::Slow:
            return "Effective on all vehicles";
        case Turret::TurretTypes::Plasma:
            return "Little effect on Air vehicles";
        case Turret::TurretTypes::Flame:
            return "Effective on Tanks, Little Effect on Air/Others";
        case Turret::TurretTypes::Acid:
            return "Little effect on Tanks and Air";
        case Turret::TurretTypes::Rocket:
            return "Effective on all vehicles";
        case Turret::TurretTypes::Tesla:
            return "Effective on all vehicles";
        case Turret::TurretTypes::None:
            break;
    }
    return nullptr;
}
}  // namespace

void TurretPreInfMngr::Awake() {
    ins = this;
}

void TurretPreInfMngr::OnDestroy() {
    // A panel that is no longer the published one leaves the pointer alone, so its end cannot
    // clear a newer panel's.
    if (ins == this) ins = nullptr;
}

void TurretPreInfMngr::ShowMenu(Turret::TurretTypes turretType) {
    const char* line = InfoLine(turretType);
    // A kind without a line, such as None, ends here: the old text is cleared and neither panel is
    // switched.
    if (!line) {
        Debug::Log("TurretPreInfMngr : ShowMen : missing turret type");
        if (txInf) txInf->text.clear();
        return;
    }
    if (txInf) txInf->text = line;
    const auto i = static_cast<size_t>(turretType);
    if (imgTurret && i < listTurretSprite.size()) imgTurret->sprite = listTurretSprite[i];
    if (Level::ins && Level::ins->goMenuGame) Level::ins->goMenuGame->SetActive(false);
    gameObject->SetActive(true);
}

void TurretPreInfMngr::HideMenu() {
    if (Level::ins && Level::ins->goMenuGame) Level::ins->goMenuGame->SetActive(true);
    gameObject->SetActive(false);
}
