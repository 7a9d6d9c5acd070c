// Placeholder until the real implementation lands.
#include "platform/Camera.h"
#include "platform/Screen.h"
#include "platform/ScreenCapture.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"

void SpriteRenderer::OnEnable() {}
void SpriteRenderer::OnDisable() {}
// The cast avoids an integer division: 1280 x 720 gives about 1.78, not 1.
float Camera::aspect() const { return static_cast<float>(Screen::width) / Screen::height; }
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return s; }
Vector3 Camera::WorldToScreenPoint(Vector3 w) const { return w; }
// The screen's height spans twice orthographicSize in world units: 720 pixels at size 5 give 72.
float Camera::PixelsPerUnit() const { return Screen::height / (2 * orthographicSize); }
void Camera::OnEnable() {
    // The first camera enabled keeps the role; later ones do not replace it.
    if (!main) main = this;
}
void Camera::OnDisable() {
    // Only the current main camera clears the pointer. No other enabled camera takes over by
    // itself: main stays null until an OnEnable runs.
    if (main == this) main = nullptr;
}
namespace Sprites {
bool LoadFolder(const std::string&) { return true; }
bool LoadAtlas(const std::string&) { return true; }
const Sprite* Get(const std::string&) { return nullptr; }
const Sprite* Find(const std::string&) { return nullptr; }
const Sprite* White() { return nullptr; }
void Clear() {}
size_t Count() { return 0; }
size_t TextureBytes() { return 0; }
}  // namespace Sprites
namespace ScreenCapture {
void CaptureScreenshot(const std::string&) {}
bool SaveLastFrame(const std::string&) { return false; }
}  // namespace ScreenCapture
