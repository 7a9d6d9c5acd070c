/*
 * Sizes the main camera at start and maps parcels to world positions and world points to screen
 * points. Awake publishes the instance in ins before Start fits the camera. The two conversions
 * leave the camera as it is.
 */
#include "core/ScrMngr.h"

#include "core/Defs.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

void ScrMngr::Awake() {
    ins = this;
}

void ScrMngr::Start() {
    UpdateOrhograpicSize();
}

void ScrMngr::OnDestroy() {
    // A later instance may have taken ins in its own Awake; destroying this one must not clear it.
    if (ins == this) ins = nullptr;
}

void ScrMngr::UpdateOrhograpicSize() {
    Camera* cam = Camera::main;
    if (cam == nullptr) {
        Debug::Log("ScrMngr:UpdateOrhograpicSize : no main camera");
        return;
    }
    const Rect safe = Screen::safeArea;
    const float a = cam->aspect();
    Vector3 p = cam->transform->position();
    if (a < Defs::GAME_ASPECT_RATIO) {
        const float L = safe.xMin() / Defs::GAME_PIXELS_PER_UNIT;
        const float R =
            (static_cast<float>(Screen::width) - safe.xMax()) / Defs::GAME_PIXELS_PER_UNIT;
        // orthographicSize is half the visible height, so half the wanted width is divided by the
        // aspect: 10 units at aspect 0.5 give 10.
        cam->orthographicSize = (Defs::CELL_COUNT_X + (L + R)) * 0.5f / a;
        p.x = R - L;
    } else {
        const float B = safe.yMin() / Defs::GAME_PIXELS_PER_UNIT;
        const float T =
            (static_cast<float>(Screen::height) - safe.yMax()) / Defs::GAME_PIXELS_PER_UNIT;
        cam->orthographicSize = (Defs::CELL_COUNT_Y + (B + T)) * 0.5f;
        p.y = T - B;
    }
    cam->transform->SetPosition(p);
}

Vector3 ScrMngr::ParcelToWorld(int32_t x, int32_t y) {
    // The grid is always CELL_COUNT_X parcels wide and CELL_COUNT_Y high, centred on the origin.
    const float fx = 0.5f - Defs::CELL_COUNT_X * 0.5f + static_cast<float>(x);
    // With a height of 10 cells, row 0 centres on -4.5 and row 9 on 4.5.
    const float fy = 0.5f - Defs::CELL_COUNT_Y * 0.5f + static_cast<float>(y);
    // Lower objects lie nearer the camera; at equal height the right one by a hair.
    const float fz = fy * 0.1f + fx * (-0.0001f);
    return {fx, fy, fz};
}

Vector3 ScrMngr::WorldPointToUICanvasPoint(Vector3 v) {
    Camera* cam = Camera::main;
    if (cam == nullptr) {
        Debug::Log("ScrMngr:WorldPointToUICanvasPoint : no main camera");
        return v;
    }
    return cam->WorldToScreenPoint(v);
}
