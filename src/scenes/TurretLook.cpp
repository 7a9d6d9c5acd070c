#include "scenes/TurretLook.h"

namespace TurretLook {

std::string BodySprite(Turret::TurretTypes kind) {
    // Follows the same pattern as FrameName in TurretPrefabs.cpp, so the naming has to change in
    // both places together.
    return "turret_" + Turret::ToString(kind) + "_0_18";
}

std::string IconSprite(Turret::TurretTypes kind) {
    return "upg_turret_" + Turret::ToString(kind);
}

Color Placeholder(Turret::TurretTypes kind) {
    switch (kind) {
        case Turret::TurretTypes::Gun:
            return Color::Hex(0xc9b458);
        case Turret::TurretTypes::Slow:
            return Color::Hex(0x6fc3ff);
        case Turret::TurretTypes::Plasma:
            return Color::Hex(0xc77dff);
        case Turret::TurretTypes::Flame:
            return Color::Hex(0xff7a1a);
        case Turret::TurretTypes::Acid:
            return Color::Hex(0x8cd43a);
        case Turret::TurretTypes::Rocket:
            return Color::Hex(0xd9d9d9);
        case Turret::TurretTypes::Tesla:
            return Color::Hex(0x58e0e0);
        // None leaves the switch and gets white, as does a value outside the enumeration.
        case Turret::TurretTypes::None:
            break;
    }
    return Color::white();
}

}  // namespace TurretLook
