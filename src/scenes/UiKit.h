#pragma once
// Small builders for canvas elements and sprites shared by the scene builders. Sprites are
// looked up by name; until an atlas provides the name, a white square tinted with the
// fallback colour stands in.

#include <functional>
#include <string>

#include "platform/Canvas.h"
#include "platform/Math.h"

class GameObject;
class Transform;
class SpriteRenderer;

namespace UiKit {

// Panel backings: the play screen's panels are slate, the menu pages' a darker navy. Opacity
// is each page's own choice: a page that must hide more of what lies behind it raises it.
constexpr Color PanelColor(float alpha = 0.92f) {
    return Color::Hex(0x1d2733, alpha);
}
constexpr Color MenuPanelColor(float alpha = 0.92f) {
    return Color::Hex(0x16202a, alpha);
}
inline constexpr Color kPanel = PanelColor();
inline constexpr Color kMenuPanel = MenuPanelColor();

// The canvas in its own units: 720 high, as wide as the screen's aspect makes it (the
// 1280 x 720 reference before there is a screen).
Vector2 CanvasSize();

// The named sprite, or the white square when no atlas has it; `tint` becomes white when the
// real sprite exists, so the fallback colour never tints real art.
const Sprite* SpriteOr(const std::string& name, Color& tint);

// The white square drawn `size` units wide with its pivot at `pivot`, by its pixels per unit:
// a stand-in that needs no scale on its object, whose children and collider would grow and
// shrink with it. Each call makes one more sprite that lives until the program ends.
const Sprite* WhiteAs(float size, Vector2 pivot);
// The named sprite, or `standIn` when no atlas has it.
const Sprite* SpriteOrStandIn(const std::string& name, const Sprite* standIn);

// A canvas root covering the screen (reference height 720).
GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);

// A canvas element placed at `pos` from the `anchor` point of its parent, with its own pivot.
GameObject* MakeRect(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot,
                     Vector2 pos, Vector2 size);
Image* MakeImage(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot,
                 Vector2 pos, Vector2 size, const std::string& sprite, Color fallback);
Text* MakeText(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot,
               Vector2 pos, Vector2 size, const std::string& text, int fontSize,
               TextAnchor alignment = TextAnchor::MiddleCenter);
// The least side, in canvas units, of every button's hit area: 48 dp, what a finger needs,
// is about 121 px on a 6.5-inch 2400x1080 phone, and that screen is 1080 px for 720 units.
inline constexpr float kFingerSide = 82.0f;

// A button with a backing image and an optional label; it takes presses on at least
// kFingerSide on each side around its centre.
Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot,
                   Vector2 pos, Vector2 size, const std::string& sprite, Color fallback,
                   const std::string& label, std::function<void()> onClick);

// A panel in the middle of `parent` that takes the presses on it, with a title at its top.
GameObject* MakePanel(const std::string& name, Transform* parent, Vector2 size,
                      const std::string& title);

// The button named `name` somewhere under `root` and the face its looks go on (the plate
// that a press slot carries, else the button itself); nullptr when there is none.
Button* FindSlot(Transform* root, const std::string& name, Transform*& face);

// A world object with a sprite renderer at a world position.
SpriteRenderer* MakeSprite(const std::string& name, Transform* parent, Vector3 localPos,
                           const std::string& sprite, Color fallback);

}  // namespace UiKit
