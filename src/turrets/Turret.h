#pragma once
// The turret kinds and shooting priorities, shared by the tables, the profile, the hover menu
// and the upgrade screen. The turret component's behaviour is added here by the turrets work;
// this header starts with the two enumerations everyone indexes with.

#include <cstdint>
#include <string>

#include "platform/Component.h"

class SpriteRenderer;

class Turret : public Component {
  public:
    enum class TurretTypes : int32_t {
        Gun = 0,
        Slow = 1,
        Plasma = 2,
        Flame = 3,
        Acid = 4,
        Rocket = 5,
        Tesla = 6,
        None = -1
    };

    enum class ShootPriority : int32_t {
        FirstContact = 0,
        LastContact = 1,
        Fastest = 2,
        Slowest = 3,
        Strongest = 4,
        Weakest = 5
    };

    // The value name; the number for a value without one.
    static std::string ToString(TurretTypes t) {
        switch (t) {
            case TurretTypes::Gun:
                return "Gun";
            case TurretTypes::Slow:
                return "Slow";
            case TurretTypes::Plasma:
                return "Plasma";
            case TurretTypes::Flame:
                return "Flame";
            case TurretTypes::Acid:
                return "Acid";
            case TurretTypes::Rocket:
                return "Rocket";
            case TurretTypes::Tesla:
                return "Tesla";
            case TurretTypes::None:
                return "None";
        }
        return std::to_string(static_cast<int32_t>(t));
    }

    // The part of the turret the hover menu and the placement preview work with: its kind,
    // level and priority, its range disc, and the steps from pool to purchase. The turrets
    // work fills in the rest (range bookkeeping, aiming, firing).
    TurretTypes turretType = TurretTypes::Gun;
    bool bActive = false;
    ShootPriority shootPriority = ShootPriority::FirstContact;
    int32_t iLevel = 0;
    bool bOrderedListDirty = true;
    SpriteRenderer* spriteRenderer = nullptr;
    SpriteRenderer* srTurRadius = nullptr;

    // Taken from its pool: not working yet, range disc shown.
    void StartGame(int32_t iNewLevel);
    // Values of `iLevel` from the tables; the priority goes back to FirstContact.
    void SetLevelValues();
    // The purchase is final: joins the level's turret list, range disc hidden.
    void Activate();
    void ShowRadius();
    void HideRadius();
    void OnDisable() override;
};
