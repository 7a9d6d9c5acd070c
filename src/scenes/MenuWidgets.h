#pragma once
// Small builders for the menu pages' canvas elements. Positions and sizes are canvas units
// (720 per screen height); `anchor` is the point of the parent's rectangle the position is
// measured from. Sprites come from the atlases when loaded, else a tinted plain rectangle
// stands in so every page stays readable without art.

#include <functional>
#include <string>

#include "platform/Canvas.h"
#include "platform/Math.h"

class GameObject;
class MenuAnim;
class Transform;

namespace MenuWidgets {

inline constexpr Vector2 kCentre{0.5f, 0.5f};
inline constexpr Vector2 kTopLeft{0.0f, 1.0f};
inline constexpr Vector2 kTopRight{1.0f, 1.0f};
inline constexpr Vector2 kBottomRight{1.0f, 0.0f};
inline constexpr Vector2 kTop{0.5f, 1.0f};

// Keeps `element` (anchored at its parent's centre, on the canvas or under an element that
// covers it) as large as the whole screen, again after every resize.
void CoverScreen(GameObject* element);

// A bare canvas element.
GameObject* Element(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                    Vector2 size);
// An image showing `sprite`, or a plain rectangle of `fallback` when the atlas lacks it.
Image* AddImage(const std::string& name, Transform* parent, const std::string& sprite,
                Color fallback, Vector2 anchor, Vector2 pos, Vector2 size);
Text* AddText(const std::string& name, Transform* parent, const std::string& text, int fontSize,
              Vector2 anchor, Vector2 pos, Vector2 size, Color color = Color::white());
// A button on an image of `sprite`, with an optional centred label.
Button* AddButton(const std::string& name, Transform* parent, const std::string& sprite,
                  Color fallback, Vector2 anchor, Vector2 pos, Vector2 size,
                  std::function<void()> onClick, const std::string& label = "", int fontSize = 30);
// A full-screen page centred on the canvas that slides with its MenuAnim; its content is
// laid out for 1280 x 720 around its centre and edges.
MenuAnim* AddPage(const std::string& name, Transform* canvas);

}  // namespace MenuWidgets
