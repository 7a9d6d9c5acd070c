/*
 * Keeps the level's single marked enemy and draws its marker. The three button handlers work out
 * an enemy and pass it to `SelectTarget`, which alone changes `enemyMainTarget`; `Update` reads
 * that field each frame to show, pulse and place the marker. The mark lives in `Level`, so without
 * a level these methods do nothing.
 */
#include "turrets/MainTarget.h"

#include <algorithm>

#include "core/Level.h"
#include "enemies/Enemy.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "turrets/Turret.h"
#include "turrets/TurretHooks.h"

void MainTarget::Awake() {
    ins = this;
    TurretHooks::Register();
}

void MainTarget::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void MainTarget::Start() {
    spriteRenderer = GetComponent<SpriteRenderer>();
    if (spriteRenderer) spriteRenderer->enabled = false;
    fAnimScale = 1.0f;
    fAnimRem = fAnimTotal;
    bAnimScaleUp = false;
    if (srBtnTargetSet) srBtnTargetSet->enabled = true;
    if (srBtnTargetPrev) srBtnTargetPrev->enabled = false;
    if (srBtnTargetNext) srBtnTargetNext->enabled = false;
}

void MainTarget::SelectTarget(Enemy* enemy) {
    if (!Level::ins) return;
    Enemy* old = Level::ins->enemyMainTarget;
    // Choosing the enemy already marked clears the mark, which the set button relies on.
    Level::ins->enemyMainTarget = old == enemy ? nullptr : enemy;
    for (Turret* t : Level::ins->listTurretInGame) t->bOrderedListDirty = true;
    // Both enemies recolour after the mark has moved, so neither works from the old state.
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
    if (!Level::ins || !Level::ins->enemyMainTarget) return;
    const auto& list = Level::ins->listEnemyInGame;
    // With a single enemy the step would land on the marked one, and `SelectTarget` would clear
    // the mark.
    if (list.size() < 2) return;
    auto it = std::find(list.begin(), list.end(), Level::ins->enemyMainTarget);
    // A mark on an enemy no longer in the list has no neighbours to step to.
    if (it == list.end()) return;
    // In a list A, B, C the mark goes from B to A, and from A round to C.
    SelectTarget(it == list.begin() ? list.back() : *(it - 1));
}

void MainTarget::BtnTargetPrevClick() {
    if (!Level::ins || !Level::ins->enemyMainTarget) return;
    const auto& list = Level::ins->listEnemyInGame;
    if (list.size() < 2) return;
    auto it = std::find(list.begin(), list.end(), Level::ins->enemyMainTarget);
    if (it == list.end()) return;
    SelectTarget(it + 1 == list.end() ? list.front() : *(it + 1));
}

void MainTarget::Update() {
    if (!Level::ins) return;
    const bool bShowButtons = Level::ins->listEnemyInGame.size() > 1;
    if (srBtnTargetSet) srBtnTargetSet->enabled = bShowButtons;
    if (srBtnTargetPrev) srBtnTargetPrev->enabled = bShowButtons;
    if (srBtnTargetNext) srBtnTargetNext->enabled = bShowButtons;

    Enemy* target = Level::ins->enemyMainTarget;
    if (!target) {
        if (spriteRenderer && spriteRenderer->enabled) spriteRenderer->enabled = false;
        return;
    }
    if (spriteRenderer && !spriteRenderer->enabled) spriteRenderer->enabled = true;

    fAnimRem -= Time::deltaTime;
    if (fAnimRem <= 0.0f) {
        fAnimRem = fAnimTotal;
        bAnimScaleUp = !bAnimScaleUp;
    }
    // Runs from 0 to 1 over each half pulse, so the marker hardly moves just after a reversal and
    // closes in towards the end.
    const float t = Mathf::Clamp01((fAnimTotal - fAnimRem) / fAnimTotal);
    const float goal = bAnimScaleUp ? fAnimScaleMax : fAnimScaleMin;
    // Covers the fraction `t` of the remaining distance: from 1.0 towards 0.7 with `t` at 0.5
    // gives 0.85.
    fAnimScale += (goal - fAnimScale) * t;
    fAnimScale = Mathf::Clamp(fAnimScale, fAnimScaleMin, fAnimScaleMax);
    transform->localScale = {fAnimScale, fAnimScale, 1};
    transform->SetPosition(target->transform->position() + Vector3{0, 0.25f, 0});
}
