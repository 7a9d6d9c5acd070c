/*
 * Lays the bolt sprite from `vBegin` to `vEnd`; `UpdateBolt` records the ends it drew, and
 * `Update` compares against them.
 */
#include "turrets/TeslaBolt.h"

#include "core/Level.h"
#include "platform/GameObject.h"

void TeslaBolt::Start() {
    vBeginLast = vBegin;
    vEndLast = vEnd;
    UpdateBolt();
}

void TeslaBolt::Update() {
    if (Level::ins && Level::ins->bPaused) return;
    // Squared lengths: movement under 0.00001 units counts as none.
    if ((vBegin - vBeginLast).sqrMagnitude() < 1e-10f && (vEnd - vEndLast).sqrMagnitude() < 1e-10f)
        return;
    UpdateBolt();
}

void TeslaBolt::UpdateBolt() {
    if (goBolt != nullptr) {
        const float a = Mathf::AngleDeg(vEnd.x - vBegin.x, vEnd.y - vBegin.y);
        // Ends 3 units apart with a 2-unit sprite give scale 1.5.
        goBolt->transform->localScale = {(vEnd - vBegin).magnitude() / fBoltWidth, 1, 1};
        goBolt->transform->SetPosition(vBegin);
        goBolt->transform->SetRotation(a);
    }
    vBeginLast = vBegin;
    vEndLast = vEnd;
}
