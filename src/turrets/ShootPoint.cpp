#include "turrets/ShootPoint.h"

#include <algorithm>

Vector3 ShootPoint::GetShootPoint(float fRot) const {
    const int q = static_cast<int>(fRot);
    const float cx = vCenter.x, cy = vCenter.y;
    // A direction outside 0..360 would index past the seven stored points; the nearest one
    // stands in for it.
    auto at = [this](int i) { return vList[static_cast<size_t>(std::clamp(i, 0, 6))]; };
    if (fRot >= 0.0f && fRot <= 90.0f) return at(q / 15);
    if (fRot < 180.0f) {
        const Vector3 p = at(6 - (q - 90) / 15);
        return {2 * cx - p.x, p.y, p.z};
    }
    if (fRot < 270.0f) {
        const Vector3 p = at((q - 180) / 15);
        return {2 * cx - p.x, 2 * cy - p.y, p.z};
    }
    const Vector3 p = at(6 - (q - 270) / 15);
    return {p.x, 2 * cy - p.y, p.z};
}
