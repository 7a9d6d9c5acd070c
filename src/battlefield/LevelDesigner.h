#pragma once
// A tool for the people who design and tune levels. Placed in a level scene it keeps the level
// paused until StartGame, and it saves a snapshot of the running level (wave number, coins,
// experience and every turret on the grid with its kind, level, shooting priority and cell) to
// the preference store, to restore it later in a fresh copy of the level: a late stage of a
// level can then be replayed without playing the early waves again. The game never calls the
// three operations; the designer's own controls do. Reachable through LevelDesigner::ins while
// it sits in the level scene; the level and the wave manager test it.
//
// Stored keys (int32, under sKey, n the turret's number 0, 1, 2, ...): "wave_no", "iCoin",
// "iExp", "iTurretCheck_" + n (1 for a turret, 0 after the last), "tur_" + n + "iLevel",
// "shootPriority", "turretType", "parcel_x", "parcel_y". Keys of numbers past the terminating 0
// may remain from a larger snapshot and are never read.

#include <string>

#include "platform/Component.h"

class LevelDesigner : public Component {
  public:
    LevelDesigner() { receivesUpdate_ = false; }

    static inline LevelDesigner* ins = nullptr;

    std::string sKey = "design_";

    void Awake() override;
    void OnDestroy() override;

    // Each does nothing without a loaded level.
    void SaveState();
    // Places the saved turrets without charging, drops the waves already played and sets the
    // coins and experience at once. Data that cannot stand in this level (a kind, level or
    // priority out of range, a cell outside the grid or not empty, more waves than are left)
    // is logged and skipped.
    void LoadState();
    void StartGame();
};
