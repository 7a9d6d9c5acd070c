#pragma once
// Every fixed number of the turret economy: experience prices of permanent upgrades, coin
// prices and refunds, and the per-level base values of turrets and gas, scaled by the
// profile's permanent upgrade levels read at each call.

#include <array>
#include <cstdint>

#include "platform/Component.h"
#include "turrets/Turret.h"

class TurUpgMngr : public Component {
  public:
    static inline TurUpgMngr* ins = nullptr;
    static inline int32_t iTurretCount = 7;

    std::array<int32_t, 7> iTurretUpgExpBase{};
    std::array<int32_t, 2> iGasUpgExpBase{};
    std::array<std::array<int32_t, 3>, 7> iTurretBuyPrice{};  // [kind][turret level]

    TurUpgMngr();

    void Awake() override;
    void OnDestroy() override;

    int32_t GetUpgradeExp(Turret::TurretTypes turretType, int32_t iTurretUpgCurrentLevel);
    int32_t GetUpgradeExp(int32_t iTurretTypeNo, int32_t iTurretUpgCurrentLevel);
    int32_t GetGasUpgradeExp(int32_t iGasNo, int32_t iGasUpgCurrentLevel);
    int32_t GetBuyPrice(Turret::TurretTypes turretType, int32_t iTurretUpgLevel);
    int32_t GetBuyPrice(int32_t iTurretTypeNo, int32_t iTurretUpgLevel);
    int32_t GetDestroyPrice(Turret::TurretTypes turretType, int32_t iTurretUpgLevel);
    int32_t GetDestroyPrice(int32_t iTurretTypeNo, int32_t iTurretUpgLevel);

    float GetBaseValuePerSec(Turret::TurretTypes turretType, int32_t iLevel);
    float GetBaseTime(Turret::TurretTypes turretType, int32_t iLevel);
    float GetEffectTime(Turret::TurretTypes turretType, int32_t iLevel);
    float GetRadius(Turret::TurretTypes turretType, int32_t iLevel);
    float GetGasEffectTime(int32_t iGasNo);
    float GetGasDamagePerSec(int32_t iGasNo);

  private:
    void FillTables();
    // Permanent upgrade levels of the current profile; 0 without a profile.
    static int32_t TurretUpg(Turret::TurretTypes turretType);
    static int32_t GasUpg(int32_t iGasNo);
};
