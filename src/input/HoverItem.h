#pragma once
// One button of the bottom bar: what it does and the world sprite that shows it. The x of the
// sprite's object is the button's centre for hit tests.

#include <cstdint>

#include "turrets/Turret.h"

class SpriteRenderer;

struct HoverItem {
    enum class HoverItemTypes : int32_t {
        Turret = 0,
        TargetPrev = 1,
        TargetSet = 2,
        TargetNext = 3,
        GasSlow = 4,
        GasAcid = 5,
        Bomb = 6
    };
    enum class BombTypes : int32_t { None = -1 };

    HoverItemTypes type = HoverItemTypes::Turret;
    // The kind a Turret item drags.
    ::Turret::TurretTypes turretType = ::Turret::TurretTypes::None;
    BombTypes bombType = BombTypes::None;
    SpriteRenderer* spriteRendererButton = nullptr;
    bool bBtnEnabled = false;
};
