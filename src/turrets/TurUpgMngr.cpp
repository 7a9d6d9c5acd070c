/*
 * Computes the prices and strengths of turrets and gases. Prices come from tables indexed by kind
 * and level; strengths are worked out on each call from constants for the turret level (0 to 2)
 * and from the permanent upgrade level held in the profile, US. These two levels are separate
 * scales, and mixing them up gives wrong results or a range error. The price and strength lookups
 * check their table indexes first, so a bad kind or gas number is logged and yields 0.
 */
#include "turrets/TurUpgMngr.h"

#include <cmath>
#include <string>

#include "core/US.h"
#include "platform/Debug.h"
#include "platform/StableMath.h"

namespace {
using TT = Turret::TurretTypes;

bool ValidKind(int32_t k) {
    return k >= 0 && k < 7;
}
bool ValidLevel(int32_t l) {
    return l >= 0 && l <= 2;
}
bool ValidGas(int32_t g) {
    return g == 0 || g == 1;
}

// Callers pass kinds Gun to Tesla, turret levels 0 to 2 and gas numbers 0 and 1; anything
// else would index the tables out of bounds, so it is logged and priced at 0.
bool CheckKindLevel(const char* op, int32_t k, int32_t l) {
    if (ValidKind(k) && ValidLevel(l)) return true;
    Debug::Log(std::string("TurUpgMngr:") + op + " : out of range " + std::to_string(k) + " " +
               std::to_string(l));
    return false;
}

bool CheckGas(const char* op, int32_t g) {
    if (ValidGas(g)) return true;
    Debug::Log(std::string("TurUpgMngr:") + op + " : out of range gas " + std::to_string(g));
    return false;
}

float Pow(float base, int32_t u) {
    return StableMath::Pow(base, u);
}
}  // namespace

// Filled here as well as in Awake, so the prices can be read before Awake has run.
TurUpgMngr::TurUpgMngr() {
    FillTables();
}

// Rows follow the numeric order of the turret kinds, so reordering the enum means reordering these
// lists and kBase too. The columns of iTurretBuyPrice are the turret levels 0 to 2.
void TurUpgMngr::FillTables() {
    iTurretUpgExpBase = {150, 175, 200, 225, 250, 275, 300};
    iGasUpgExpBase = {150, 200};
    iTurretBuyPrice = {{{10, 9, 8},
                        {25, 20, 15},
                        {40, 30, 25},
                        {75, 65, 55},
                        {100, 90, 80},
                        {200, 180, 160},
                        {350, 300, 250}}};
}

void TurUpgMngr::Awake() {
    ins = this;
    FillTables();
}

void TurUpgMngr::OnDestroy() {
    if (ins == this) ins = nullptr;
}

// Without a profile, or for a kind beyond its list, the answer is 0, which the formulas treat as
// not upgraded. A negative kind becomes a huge size_t and fails the same test.
int32_t TurUpgMngr::TurretUpg(TT turretType) {
    const US* us = US::ins;
    const auto k = static_cast<size_t>(turretType);
    if (us == nullptr || k >= us->iTurretLevelUpg.size()) return 0;
    return us->iTurretLevelUpg[k];
}

int32_t TurUpgMngr::GasUpg(int32_t iGasNo) {
    const US* us = US::ins;
    if (us == nullptr || iGasNo < 0 || static_cast<size_t>(iGasNo) >= us->iGasLevelUpg.size())
        return 0;
    return us->iGasLevelUpg[static_cast<size_t>(iGasNo)];
}

int32_t TurUpgMngr::GetUpgradeExp(TT turretType, int32_t iTurretUpgCurrentLevel) {
    return GetUpgradeExp(static_cast<int32_t>(turretType), iTurretUpgCurrentLevel);
}

int32_t TurUpgMngr::GetUpgradeExp(int32_t iTurretTypeNo, int32_t iTurretUpgCurrentLevel) {
    // Only the kind is checked, with 0 standing in for the level: the permanent level is no table
    // index and may pass 2. The cost rises in equal steps, so kind 0 at level 3 costs 150 * 4 =
    // 600.
    if (!CheckKindLevel("GetUpgradeExp", iTurretTypeNo, 0)) return 0;
    return iTurretUpgExpBase[static_cast<size_t>(iTurretTypeNo)] * (iTurretUpgCurrentLevel + 1);
}

int32_t TurUpgMngr::GetGasUpgradeExp(int32_t iGasNo, int32_t iGasUpgCurrentLevel) {
    if (!CheckGas("GetGasUpgradeExp", iGasNo)) return 0;
    return iGasUpgExpBase[static_cast<size_t>(iGasNo)] * (iGasUpgCurrentLevel + 1);
}

int32_t TurUpgMngr::GetBuyPrice(TT turretType, int32_t iTurretUpgLevel) {
    return GetBuyPrice(static_cast<int32_t>(turretType), iTurretUpgLevel);
}

// This is the price of one level alone, not the total paid to reach it; GetDestroyPrice does the
// adding up.
int32_t TurUpgMngr::GetBuyPrice(int32_t iTurretTypeNo, int32_t iTurretUpgLevel) {
    if (!CheckKindLevel("GetBuyPrice", iTurretTypeNo, iTurretUpgLevel)) return 0;
    return iTurretBuyPrice[static_cast<size_t>(iTurretTypeNo)]
                          [static_cast<size_t>(iTurretUpgLevel)];
}

int32_t TurUpgMngr::GetDestroyPrice(TT turretType, int32_t iTurretUpgLevel) {
    return GetDestroyPrice(static_cast<int32_t>(turretType), iTurretUpgLevel);
}

// Sums the prices of levels 0 to the given one. Kind 0 at level 1 has cost 10 + 9 = 19; the odd
// remainder makes it 20, so 10 comes back. A negative level skips the loop and gives 0.
int32_t TurUpgMngr::GetDestroyPrice(int32_t iTurretTypeNo, int32_t iTurretUpgLevel) {
    int32_t s = 0;
    for (int32_t l = 0; l <= iTurretUpgLevel; ++l) s += GetBuyPrice(iTurretTypeNo, l);
    // Half of everything paid, rounded up.
    return (s + s % 2) / 2;
}

// Multiplies the kind's base rate by 5 percent compound growth per permanent upgrade and by the
// factor of the turret level: a Gun at level 1 without upgrades gives 20 * 1.85 = 37.
float TurUpgMngr::GetBaseValuePerSec(TT turretType, int32_t iLevel) {
    const auto k = static_cast<int32_t>(turretType);
    if (!CheckKindLevel("GetBaseValuePerSec", k, iLevel)) return 0.0f;
    static constexpr float kBase[7] = {20, 20, 50, 90, 65, 100, 150};
    static constexpr float kMult[3] = {1.0f, 1.85f, 2.9f};
    float v = kBase[k] * Pow(1.05f, TurretUpg(turretType)) * kMult[iLevel];
    // The level-2 rocket trades rate for a much shorter interval.
    if (turretType == TT::Rocket && iLevel == 2) v *= 0.5f;
    return v;
}

float TurUpgMngr::GetBaseTime(TT turretType, int32_t iLevel) {
    const auto k = static_cast<int32_t>(turretType);
    if (!CheckKindLevel("GetBaseTime", k, iLevel)) return 0.0f;
    const float L = static_cast<float>(iLevel);
    float t = 0.0f;
    // Base interval in seconds, before permanent upgrades. Slow, Plasma and Rocket get quicker
    // with the turret level; a level-2 Rocket comes to (3 - 1) * 0.5 = 1 s.
    switch (turretType) {
        case TT::Gun:
            t = 0.2f;
            break;
        case TT::Slow:
            t = 1.2f - 0.15f * L;
            break;
        case TT::Plasma:
            t = 2.0f - 0.15f * L;
            break;
        case TT::Flame:
            t = 0.2f;
            break;
        case TT::Acid:
            t = 0.15f;
            break;
        case TT::Rocket:
            t = 3.0f - 0.5f * L;
            if (iLevel == 2) t *= 0.5f;
            break;
        case TT::Tesla:
            t = 1.0f;
            break;
        case TT::None:
            break;
    }
    const int32_t u = TurretUpg(turretType);
    // The first permanent upgrade doubles the interval; later ones bring it back toward t.
    if (u <= 0) return t;
    return t + t * Pow(0.99f, u - 1);
}

// Only Slow and Acid have a lasting effect, so other kinds get 0. Acid at level 2 with ten
// permanent upgrades lasts 4 * 1.01^10, about 4.42 s.
float TurUpgMngr::GetEffectTime(TT turretType, int32_t iLevel) {
    const auto k = static_cast<int32_t>(turretType);
    if (!CheckKindLevel("GetEffectTime", k, iLevel)) return 0.0f;
    const float L = static_cast<float>(iLevel);
    const float f = Pow(1.01f, TurretUpg(turretType));
    if (turretType == TT::Slow) return (2.5f + 0.5f * L) * f;
    if (turretType == TT::Acid) return (3.0f + 0.5f * L) * f;
    return 0.0f;
}

// Permanent upgrades widen the radius by 1 percent each, compounded: Tesla at level 1 with five of
// them reaches 2.5 * 1.051, about 2.63.
float TurUpgMngr::GetRadius(TT turretType, int32_t iLevel) {
    const auto k = static_cast<int32_t>(turretType);
    if (!CheckKindLevel("GetRadius", k, iLevel)) return 0.0f;
    const float L = static_cast<float>(iLevel);
    const float f = Pow(1.01f, TurretUpg(turretType));
    switch (turretType) {
        case TT::Gun:
        case TT::Slow:
        case TT::Plasma:
            return (1.5f + 0.5f * L) * f;
        case TT::Rocket:
            return (3.5f + L) * f;
        case TT::Tesla:
            return (2.0f + 0.5f * L) * f;
        // These two keep a fixed reach, whatever their turret level or permanent upgrades.
        case TT::Flame:
        case TT::Acid:
            return 1.5f;
        case TT::None:
            break;
    }
    return 0.0f;
}

// Gas 1 has a fixed duration; gas 0 gains a flat 0.1 s per upgrade, so ten upgrades give 6 s.
float TurUpgMngr::GetGasEffectTime(int32_t iGasNo) {
    if (!CheckGas("GetGasEffectTime", iGasNo)) return 0.0f;
    if (iGasNo == 1) return 4.0f;
    return 5.0f + 0.1f * static_cast<float>(GasUpg(0));
}

// Gas 0 deals no damage. Gas 1 grows by 5 percent compounded, so two upgrades give 20 * 1.1025 =
// 22.05 per second.
float TurUpgMngr::GetGasDamagePerSec(int32_t iGasNo) {
    if (!CheckGas("GetGasDamagePerSec", iGasNo)) return 0.0f;
    if (iGasNo == 0) return 0.0f;
    return 20.0f * Pow(1.05f, GasUpg(1));
}
