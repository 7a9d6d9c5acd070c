// The three powers of the bottom bar: the bomb, the slow gas and the acid gas. Each costs
// experience, taken from what the running level has earned first and from the profile's
// stored experience after that, and then needs its full recharge time before the next use.
// The recharge itself and the bars are part of the input manager's frame step.

#include <vector>

#include "core/Level.h"
#include "core/Pooler.h"
#include "core/US.h"
#include "enemies/Enemy.h"
#include "input/InputMngr.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "turrets/Bullet.h"
#include "turrets/TurUpgMngr.h"

namespace {

constexpr float kBombDamage = 1000000.0f;
constexpr float kSlowGasPer = 0.5f;
constexpr float kAcidGasTime = 4.0f;

// The enemies as they stand at the press. A power acts on exactly these, even if one of its
// effects changes the level's list while it runs. Grows only the first time the field is
// more crowded than ever before.
const std::vector<Enemy*>& EnemiesAtPress(const std::vector<Enemy*>& list) {
    static std::vector<Enemy*> snapshot;
    snapshot.assign(list.begin(), list.end());
    return snapshot;
}

// Spends `iPrice`, level experience first. False (and nothing spent) when the power cannot be
// used now: still recharging, nobody to use it on, or not enough experience.
bool Pay(float fUseRem, int32_t iPrice) {
    Level* level = Level::ins;
    US* us = US::ins;
    if (fUseRem > 0.0f || !level || !us) return false;
    // Nobody on the field: the press is free and the power stays ready.
    if (level->listEnemyInGame.empty()) return false;
    // The button is enabled by the shown experience; the price comes out of what was really
    // earned, so the kills still counting up are kept and not lost with the payment.
    const int32_t E = level->iExpTarget;
    if (E + us->iExp < iPrice) return false;
    int32_t iLevelExp = E - iPrice;
    if (E < iPrice) {
        iLevelExp = 0;
        us->iExp -= iPrice - E;
        us->SaveSettings();
    }
    level->SetExp(iLevelExp);
    return true;
}

}  // namespace

void InputMngr::BtnBombClick() {
    if (!Pay(fBombUseRem, US::ins ? US::ins->iBombExp : 0)) return;
    fBombUseRem = fBombUseTotal;
    Level* level = Level::ins;
    for (Enemy* e : EnemiesAtPress(level->listEnemyInGame)) {
        GameObject* go = level->poolerRocket ? level->poolerRocket->GetGo() : nullptr;
        if (!go) {
            Debug::Log("InputMngr:BtnBombClick : no rocket pool");
            break;
        }
        go->SetActive(true);
        // Straight down from above the top edge, four units to the enemy's left: the rockets
        // come in on a slant and turn toward their targets as they accelerate.
        go->transform->SetRotation(270.0f);
        go->transform->SetPosition({e->transform->position().x - 4.0f, 7.0f, 0.0f});
        if (auto* b = go->GetComponent<Bullet>())
            b->StartGameRocket(e->gameObject, kBombDamage);
        else
            Debug::Log("InputMngr:BtnBombClick : rocket without Bullet : " + go->name);
    }
    UpdateMenuButtons();
}

void InputMngr::BtnGasSlowClick() {
    if (!Pay(fGasSlowUseRem, US::ins ? US::ins->iGasSlowExp : 0)) return;
    fGasSlowUseRem = fGasSlowUseTotal;
    const float d = TurUpgMngr::ins ? TurUpgMngr::ins->GetGasEffectTime(0) : 5.0f;
    for (Enemy* e : EnemiesAtPress(Level::ins->listEnemyInGame)) e->Slow(kSlowGasPer, d);
    UpdateMenuButtons();
}

void InputMngr::BtnGasAcidClick() {
    if (!Pay(fGasAcidUseRem, US::ins ? US::ins->iGasAcidExp : 0)) return;
    fGasAcidUseRem = fGasAcidUseTotal;
    const float a = TurUpgMngr::ins ? TurUpgMngr::ins->GetGasDamagePerSec(1) : 20.0f;
    for (Enemy* e : EnemiesAtPress(Level::ins->listEnemyInGame)) e->Acid(a, kAcidGasTime);
    UpdateMenuButtons();
}
