#include "turrets/TurretHooks.h"

#include "presentation/SoundMngr.h"
#include "turrets/WeaponSoundHooks.h"

void TurretHooks::Register() {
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
}
