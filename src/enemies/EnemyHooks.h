#pragma once
// The calls an enemy makes into components of other parts (turrets, the main-target marker,
// the explosion animation, the sound manager). Each hook is a plain function pointer, empty
// until the owning part sets it once at boot; an enemy calls a hook only when it is set, which
// is its presence test for that part. A hook that is set while its component is absent tests
// the component's own `ins` and does nothing.
//
// Function pointers keep the enemies free of the turret classes' bodies and cost nothing per
// call. The turrets part sets, for example:
//   EnemyHooks::turretOnEnemyDisable = [](Turret* t, Enemy* e) { t->OnEnemyDisable(e); };
//   EnemyHooks::mainTargetSelectTarget = [](Enemy* e) {
//       if (MainTarget::ins) MainTarget::ins->SelectTarget(e); };
//   EnemyHooks::explosionRestart = [](GameObject* go) {
//       if (auto* a = go->GetComponent<SpriteAnim>()) a->StartGame(true); };

class Enemy;
class GameObject;
class Turret;

struct EnemyHooks {
    // turret->OnEnemyDisable(enemy): the turret drops the enemy from its range list.
    static inline void (*turretOnEnemyDisable)(Turret* turret, Enemy* enemy) = nullptr;
    // MainTarget::ins->SelectTarget(enemy): clears the main target when it is this enemy.
    static inline void (*mainTargetSelectTarget)(Enemy* enemy) = nullptr;
    // Restarts the explosion's frame animation on `go` as a one-shot from its first frame.
    static inline void (*explosionRestart)(GameObject* go) = nullptr;
    // The explosion sound (one shot).
    static inline void (*soundExplosion)() = nullptr;
};
