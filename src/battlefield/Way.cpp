/*
 * Measures a way's length once, in Awake, and turns it into a speed factor.
 */
#include "battlefield/Way.h"

#include <algorithm>

#include "platform/Debug.h"
#include "platform/GameObject.h"

void Way::Awake() {
    for (GameObject* p : listPoints) {
        if (!p) {
            Debug::Log("Way:Awake : invalid listPoins " + gameObject->name);
            return;
        }
    }
    float sum = 0.0f;
    for (size_t i = 1; i < listPoints.size(); ++i) {
        Vector3 a = listPoints[i - 1]->transform->position();
        Vector3 b = listPoints[i]->transform->position();
        sum += Vector2::Distance(a.xy(), b.xy());
    }
    if (listPoints.empty() || sum < 1.0f) {
        fWayMult = 1.0f;
        Debug::Log("Way:Awake : invalid listPoins " + gameObject->name);
        return;
    }
    // 25 units give 1; the factor stays at 0.85 below 21.25 units and at 1.2 above 30.
    fWayMult = std::clamp(sum / 25.0f, 0.85f, 1.2f);
}

std::string Way::ToString(WayTypes t) {
    return t == WayTypes::WayAir ? "WayAir" : "WayGround";
}
