#pragma once
// Orthographic camera looking along +z. Screen points are pixels from the bottom-left corner.

#include "platform/Component.h"
#include "platform/Math.h"

class Camera : public Component {
  public:
    Camera() { receivesUpdate_ = false; }
    static inline Camera* main = nullptr;  // the first camera switched on, until it goes

    float orthographicSize = 5.0f;  // half the visible height in world units
    Color backgroundColor = Color::Hex(0x1b2a1f);

    float aspect() const;  // Screen::width / Screen::height
    // z of the result: the world z of the camera plane plus the given screen z.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // z of the result: distance from the camera along its view axis.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Pixels per world unit at the current screen height.
    float PixelsPerUnit() const;

    void OnEnable() override;
    void OnDisable() override;
};
