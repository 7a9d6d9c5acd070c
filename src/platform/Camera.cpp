// The camera's screen/world maths and which camera is the main one.

#include "platform/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/Screen.h"
#include "platform/Transform.h"

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> list;
    return list;
}

// A size of zero or less would divide by zero; the view shrinks to a sliver instead.
float HalfHeight(const Camera& c) {
    return std::max(c.orthographicSize, 1e-4f);
}
}  // namespace

float Camera::aspect() const {
    return Screen::height > 0 ? static_cast<float>(Screen::width) / Screen::height : 1.0f;
}

float Camera::PixelsPerUnit() const {
    return Screen::height / (2.0f * HalfHeight(*this));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 cam = transform->position();
    float ppu = PixelsPerUnit();
    return {cam.x + (screen.x - Screen::width * 0.5f) / ppu,
            cam.y + (screen.y - Screen::height * 0.5f) / ppu, cam.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 cam = transform->position();
    float ppu = PixelsPerUnit();
    return {(world.x - cam.x) * ppu + Screen::width * 0.5f,
            (world.y - cam.y) * ppu + Screen::height * 0.5f, world.z - cam.z};
}

void Camera::OnEnable() {
    auto& list = Cameras();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    if (!main) main = this;
}

void Camera::OnDisable() {
    auto& list = Cameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The camera switched on earliest of those still on takes over.
    if (main == this) main = list.empty() ? nullptr : list.front();
}
