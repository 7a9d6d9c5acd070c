#include "turrets/TurretHooks.h"

#include "enemies/EnemyHooks.h"
#include "platform/GameObject.h"
#include "turrets/MainTarget.h"
#include "turrets/SpriteAnim.h"
#include "turrets/Turret.h"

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
}
