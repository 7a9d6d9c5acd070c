#pragma once
// Fills the enemies' hooks into the turrets' part: an enemy switched off tells its turrets and
// the main-target marker, and a killed enemy restarts its explosion's frame animation. Called
// by every turret, main-target marker and frame animation when it is made, so the hooks are in
// place whenever one of them exists; calling it again changes nothing.

struct TurretHooks {
    static void Register();
};
