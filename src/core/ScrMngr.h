#pragma once
// Fits the orthographic camera to the screen and converts between parcels, world positions
// and screen points.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

class ScrMngr : public Component {
  public:
    static inline ScrMngr* ins = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Fits Camera::main so the field's full width (narrow screens) or height (wide screens)
    // plus the safe-area insets fills the screen.
    void UpdateOrhograpicSize();
    // Centre of parcel (x, y) in world units, with its depth.
    Vector3 ParcelToWorld(int32_t x, int32_t y);
    // Screen pixels from the bottom-left corner; z the distance from the camera.
    Vector3 WorldPointToUICanvasPoint(Vector3 v);
};
