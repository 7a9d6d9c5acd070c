/*
 * Sorts enemy kinds into air, tank and other by their number, and turns a kind into its name.
 */
#include "enemies/EnemyInfo.h"

EnemyInfo::EnemyMainTypes EnemyInfo::GetMainType() const {
    auto k = static_cast<int32_t>(enemyType);
    if (k >= 5 && k <= 9) return EnemyMainTypes::Tank;
    if ((k >= 0 && k <= 2) || k == 10 || k == 11) return EnemyMainTypes::Air;
    return EnemyMainTypes::Other;
}

std::string EnemyInfo::ToString(EnemyTypes t) {
    static const char* const names[iEnemyTypeCount] = {
        "DronA", "DronB", "DronC",       "SUV",         "CombatVehicle", "TankA",  "TankB", "TankC",
        "TankD", "TankE", "SmallPlaneA", "SmallPlaneB", "BuggyA",        "BuggyB", "BuggyC"};
    auto k = static_cast<int32_t>(t);
    // A number outside 0 to 14 comes back as digits, so 15 gives "15".
    return k >= 0 && k < iEnemyTypeCount ? names[k] : std::to_string(k);
}
