#pragma once
// The sound manager's weapon operations as the turrets and their projectiles call them. Each
// operation forwards to a hook that the sound manager sets when it exists and clears when it
// goes; with no hook set every call does nothing (and the returning ones give none), which is
// how the weapons run while no sound manager is in the scene. Plain function pointers keep the
// weapons free of the sound manager's includes and cost no allocation per call.

class AudioSource;

struct WeaponSoundHooks {
    static inline void (*startMachineGun)() = nullptr;
    static inline void (*stopMachineGun)() = nullptr;
    static inline void (*startTesla)() = nullptr;
    static inline void (*stopTesla)() = nullptr;
    static inline void (*startSpray)() = nullptr;
    static inline void (*stopSpray)() = nullptr;
    static inline AudioSource* (*playRocket)() = nullptr;
    static inline AudioSource* (*playPlasma)() = nullptr;
    static inline void (*playIce)() = nullptr;

    static void StartMachineGun() {
        if (startMachineGun) startMachineGun();
    }
    static void StopMachineGun() {
        if (stopMachineGun) stopMachineGun();
    }
    static void StartTesla() {
        if (startTesla) startTesla();
    }
    static void StopTesla() {
        if (stopTesla) stopTesla();
    }
    static void StartSpray() {
        if (startSpray) startSpray();
    }
    static void StopSpray() {
        if (stopSpray) stopSpray();
    }
    // The source now playing the launch, so the rocket can stop it when it explodes; or none.
    static AudioSource* PlayRocket() { return playRocket ? playRocket() : nullptr; }
    static AudioSource* PlayPlasma() { return playPlasma ? playPlasma() : nullptr; }
    static void PlayIce() {
        if (playIce) playIce();
    }

    // Every hook cleared (the sound manager going, and tests).
    static void Clear() {
        startMachineGun = stopMachineGun = startTesla = stopTesla = startSpray = stopSpray =
            nullptr;
        playRocket = playPlasma = nullptr;
        playIce = nullptr;
    }
};
