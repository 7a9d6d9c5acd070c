// Placeholder until the real implementation lands.
#include "platform/Canvas.h"
#include "platform/Screen.h"

Vector3 RectTransform::position() const { return Transform::position(); }
void RectTransform::SetPosition(Vector3 s) { Transform::SetPosition(s); }
Rect RectTransform::ScreenRect() const { return {}; }
Vector2 RectTransform::worldScale() const { return {1, 1}; }
float Canvas::scaleFactor() const { return Screen::height / referenceHeight; }
const std::vector<Canvas*>& Canvas::all() {
    static std::vector<Canvas*> none;
    return none;
}
void Canvas::OnEnable() { main = this; }
void Canvas::OnDisable() {
    if (main == this) main = nullptr;
}
void CanvasInput::Process() {}
bool CanvasInput::PressTakenByCanvas() { return false; }
Button* CanvasInput::PressedButton() { return nullptr; }
void CanvasInput::Reset() {}
