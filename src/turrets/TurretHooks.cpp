#include "turrets/TurretHooks.h"

#include "enemies/EnemyHooks.h"
#include "platform/GameObject.h"
#include "presentation/SoundMngr.h"
#include "turrets/MainTarget.h"
#include "turrets/SpriteAnim.h"
#include "turrets/Turret.h"
#include "turrets/WeaponSoundHooks.h"

void TurretHooks::Register() {
    EnemyHooks::turretOnEnemyDisable = [](Turret* turret, Enemy* enemy) {
        turret->OnEnemyDisable(enemy);
    };
    EnemyHooks::mainTargetSelectTarget = [](Enemy* enemy) {
        if (MainTarget::ins) MainTarget::ins->SelectTarget(enemy);
    };
    EnemyHooks::explosionRestart = [](GameObject* go) {
        if (auto* anim = go->GetComponent<SpriteAnim>()) anim->StartGame(true);
    };

    // The sound manager's operations test its presence themselves. A hook already set (a test
    // counting registrations) is left as it is.
    using W = WeaponSoundHooks;
    if (!W::startMachineGun) W::startMachineGun = &SoundMngr::StartMachineGun;
    if (!W::stopMachineGun) W::stopMachineGun = &SoundMngr::StopMachineGun;
    if (!W::startTesla) W::startTesla = &SoundMngr::StartTesla;
    if (!W::stopTesla) W::stopTesla = &SoundMngr::StopTesla;
    if (!W::startSpray) W::startSpray = &SoundMngr::StartSpray;
    if (!W::stopSpray) W::stopSpray = &SoundMngr::StopSpray;
    if (!W::playRocket) W::playRocket = &SoundMngr::PlayRocket;
    if (!W::playPlasma) W::playPlasma = &SoundMngr::PlayPlasma;
    if (!W::playIce) W::playIce = &SoundMngr::PlayIce;
    if (!EnemyHooks::soundExplosion) EnemyHooks::soundExplosion = &SoundMngr::PlayExplosion;
}
