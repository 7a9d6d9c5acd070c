#pragma once
// The muzzle geometry of one turret level: the body's centre and seven muzzle offsets for the
// directions 0°, 15° … 90°; the other three quadrants are mirrored through the centre.

#include <array>

#include "platform/Component.h"
#include "platform/Math.h"

class ShootPoint : public Component {
  public:
    Vector3 vCenter{};               // offset of the body's centre from the turret position
    std::array<Vector3, 7> vList{};  // muzzle offsets for 0°, 15°, …, 90°

    // The muzzle offset from the turret position for direction `fRot` (degrees, 0 to 360).
    Vector3 GetShootPoint(float fRot) const;
};
