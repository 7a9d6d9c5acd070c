#include "turrets/MainTarget.h"

#include <algorithm>

#include "core/Level.h"
#include "enemies/Enemy.h"
#include "turrets/Turret.h"

void MainTarget::Awake() {
    ins = this;
}

void MainTarget::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void MainTarget::SelectTarget(Enemy* enemy) {
    if (!Level::ins) return;
    Enemy* old = Level::ins->enemyMainTarget;
    Level::ins->enemyMainTarget = (old == enemy) ? nullptr : enemy;
    for (Turret* t : Level::ins->listTurretInGame) t->bOrderedListDirty = true;
    if (old) old->UpdateColor();
    if (enemy) enemy->UpdateColor();
}

void MainTarget::BtnTargetSetClick() {
    if (!Level::ins) return;
    if (Level::ins->enemyMainTarget) {
        SelectTarget(Level::ins->enemyMainTarget);
        return;
    }
    Enemy* best = nullptr;
    for (Enemy* e : Level::ins->listEnemyInGame)
        if (!best || e->fHealthPre > best->fHealthPre) best = e;
    if (best) SelectTarget(best);
}

void MainTarget::BtnTargetNextClick() {
    if (!Level::ins) return;
    auto& list = Level::ins->listEnemyInGame;
    if (!Level::ins->enemyMainTarget || list.size() < 2) return;
    auto it = std::find(list.begin(), list.end(), Level::ins->enemyMainTarget);
    if (it == list.end()) return;
    SelectTarget(it == list.begin() ? list.back() : *(it - 1));
}

void MainTarget::BtnTargetPrevClick() {
    if (!Level::ins) return;
    auto& list = Level::ins->listEnemyInGame;
    if (!Level::ins->enemyMainTarget || list.size() < 2) return;
    auto it = std::find(list.begin(), list.end(), Level::ins->enemyMainTarget);
    if (it == list.end()) return;
    SelectTarget(it + 1 == list.end() ? list.front() : *(it + 1));
}
