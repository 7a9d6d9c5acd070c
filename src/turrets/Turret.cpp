#include "turrets/Turret.h"

#include "core/Level.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "turrets/TurUpgMngr.h"

void Turret::StartGame(int32_t iNewLevel) {
    bActive = false;
    if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
    iLevel = iNewLevel;
    transform->localPosition = Level::GetFixedPosZ(transform->localPosition);
    SetLevelValues();
    ShowRadius();
    bOrderedListDirty = true;
}

void Turret::SetLevelValues() {
    if (TurUpgMngr::ins && srTurRadius) {
        const float r = TurUpgMngr::ins->GetRadius(turretType, iLevel);
        srTurRadius->transform->localScale = {2.0f * r + 0.5f, 2.0f * r + 0.5f, 1.0f};
    }
    shootPriority = ShootPriority::FirstContact;
}

void Turret::Activate() {
    bActive = true;
    if (Level::ins) Level::ins->OnTurretSpawn(this);
    bOrderedListDirty = true;
    HideRadius();
}

void Turret::ShowRadius() {
    if (srTurRadius) srTurRadius->enabled = true;
}

void Turret::HideRadius() {
    if (srTurRadius) srTurRadius->enabled = false;
}

void Turret::OnDisable() {
    if (Level::ins) Level::ins->OnTurretHide(this);
}
