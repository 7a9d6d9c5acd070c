#pragma once
// Points the weapon sounds at the sound manager. Called
// by every turret, main-target marker and frame animation when it is made, so the hooks are in
// place whenever one of them exists; calling it again changes nothing.

struct TurretHooks {
    static void Register();
};
