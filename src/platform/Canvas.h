#pragma once
// Screen-space user interface. A Canvas sits on a root object whose RectTransform covers the
// screen; its elements are drawn after the world, in hierarchy order (parents before
// children, siblings in order), and the topmost interactive element takes a press.
//
// Canvas elements carry a RectTransform in place of a Transform (GameObject::CreateUI).
// Their world position is in screen pixels from the bottom-left corner. The canvas scales
// with the screen height against `referenceHeight`, so sizes are designed once at 720 px.
//
// Index of this file:
//   [SECTION] RectTransform: placing on the screen
//   [SECTION] Canvas
//   [SECTION] Elements: Image, Text
//   [SECTION] Button
//   [SECTION] Presses: CanvasInput

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Sprite.h"
#include "platform/Transform.h"

// ---- [SECTION] RectTransform: placing on the screen ---------------------------------------------
class RectTransform : public Transform {
  public:
    RectTransform() { plainKind_ = false; }

    // Offset of the pivot from the anchor point in the parent's rectangle, in the parent's
    // units (scaled by the parent's world scale on screen). This is `localPosition`.
    Vector2 anchor{0.5f, 0.5f};  // point of the parent's rectangle, fractions from bottom-left
    Vector2 sizeDelta{100.0f, 100.0f};  // size before scaling
    Vector2 pivot{0.5f, 0.5f};          // point of this rectangle that stands at the position

    Vector2 anchoredPosition() const { return localPosition.xy(); }
    void SetAnchoredPosition(Vector2 p) { localPosition = Vector3{p.x, p.y, localPosition.z}; }

    // The pivot's screen position in pixels.
    Vector3 position() const override;
    void SetPosition(Vector3 screen) override;
    // The rectangle on screen in pixels.
    Rect ScreenRect() const;
    // Product of local scales up to and including the canvas, times the canvas scale factor:
    // what one unit of sizeDelta measures on screen. For the canvas root itself it is the
    // scale its children stand in (its own rectangle always covers the screen).
    Vector2 worldScale() const;
};

// ---- [SECTION] Canvas ---------------------------------------------------------------------------
class Canvas : public Component {
  public:
    Canvas() { receivesUpdate_ = false; }
    static inline Canvas* main = nullptr;  // the last canvas switched on
    float referenceHeight = 720.0f;
    // The player's text size (1 to 1.5): every Text is drawn this much larger, as far as its
    // box has room.
    static inline float textScale = 1.0f;
    int sortingOrder = 0;  // larger draws later (on top) among canvases

    float scaleFactor() const;  // Screen::height / referenceHeight
    // Canvases switched on, in draw order (sortingOrder, then switch-on order).
    static const std::vector<Canvas*>& all();
    void OnEnable() override;
    void OnDisable() override;

  private:
    uint64_t enableOrder_ = 0;  // when it was last switched on; ties sortingOrder in all()
};

// ---- [SECTION] Elements: Image, Text ------------------------------------------------------------
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Image : public Component {
  public:
    Image() { receivesUpdate_ = false; }
    const Sprite* sprite = nullptr;  // nullptr: a plain rectangle of `color`
    Color color = Color::white();
    bool preserveAspect = false;
    // Takes presses: a press on it does not reach buttons beneath it.
    bool raycastTarget = false;
};

class Text : public Component {
  public:
    Text() { receivesUpdate_ = false; }
    std::string text;
    int fontSize = 24;  // in canvas units (scaled with the canvas)
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    // Wraps at the rectangle's width; lines that do not fit are still drawn (never clipped).
    bool wrap = true;
    // A text whose length is only known in play (a report line) may shrink below its plain
    // size, down to this size in canvas units, to stay inside its box; 0 keeps the plain size
    // as the floor.
    int minFontSize = 0;
    // Left by the renderer at each draw: the size drawn against the plain one (above 1 with
    // an enlarged text size), and whether the text ran out of its box even at its plain size.
    mutable float fDrawnScale = 1.0f;
    mutable bool bDrawnOverflow = false;
};

// ---- [SECTION] Button ---------------------------------------------------------------------------
class Button : public Component {
  public:
    Button() { receivesUpdate_ = false; }
    bool interactable = true;
    // Called on release inside the button that took the press (interactable at release).
    // Kept as a plain function object: handlers are wired once at scene build.
    std::function<void()> onClick;
    // Feedback every button gives (the game plays a sound): `onAnyClick` runs just before the
    // handler of each click, `onAnyRefusal` when a press lands on a button that is not
    // interactable. Set once by the game; either may stay unset.
    static inline void (*onAnyClick)(const Button& button) = nullptr;
    static inline void (*onAnyRefusal)(const Button& button) = nullptr;
    // Read by those hooks: false on a button whose handler gives feedback of its own.
    bool clickFeedback = true;
    // Tint of the button's Image: normal, while pressed, while not interactable.
    Color normalColor = Color::white();
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color disabledColor = Color(0.6f, 0.6f, 0.6f, 0.5f);
    // True from the press this button took until the release, even while the pointer has
    // wandered off it (coming back and releasing inside still clicks).
    bool pressed() const { return pressed_; }
    // The least size, in canvas units, of the area that takes presses: a small picture gets
    // a wider and taller hit area around its centre so a finger finds it (zero on a side:
    // the rectangle's own).
    Vector2 minHitSize{0.0f, 0.0f};
    // The area that takes presses, in screen pixels: the rectangle grown to `minHitSize`.
    Rect HitRect() const;
    // The tint the renderer multiplies into the Image on the same object. The pressed tint
    // shows only while the held pointer is over the button, as a hint that releasing there
    // clicks and releasing elsewhere does not.
    Color currentTint() const {
        return !interactable ? disabledColor
                             : (pressed_ && pointerInside_ ? pressedColor : normalColor);
    }
    // A button switched off or destroyed while held lets the press go without a click.
    void OnDisable() override;

  private:
    friend struct CanvasInput;
    bool pressed_ = false;
    bool pointerInside_ = false;
};

// ---- [SECTION] Presses: CanvasInput -------------------------------------------------------------
// The canvas side of the pointer: which button took the press of this frame.
struct CanvasInput {
    // Frame step 1, after Input::Poll: routes presses and releases to buttons.
    static void Process();
    // True when the pointer went down on an interactive canvas element this frame.
    static bool PressTakenByCanvas();
    // The button holding the current press, or nullptr.
    static Button* PressedButton();
    static void Reset();

  private:
    static void Let(Button* b);  // ends a press without a click
};
