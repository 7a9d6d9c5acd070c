/*
 * Makes canvas elements in layers: Element places a bare rectangle, AddImage and AddText put a
 * component on it, and AddButton builds on both. Sizes that follow the screen are handed to
 * ScreenLayout as callbacks.
 */
#include "scenes/MenuWidgets.h"

#include <algorithm>
#include <utility>

#include "platform/GameObject.h"
#include "platform/ScreenLayout.h"
#include "platform/Sprite.h"
#include "presentation/MenuAnim.h"
#include "scenes/UiKit.h"

namespace MenuWidgets {

void CoverScreen(GameObject* element) {
    auto* rt = dynamic_cast<RectTransform*>(element->transform);
    // A plain Transform has no size to set, so it is left alone.
    if (!rt) return;
    ScreenLayout::Add(element->transform, [rt] { rt->sizeDelta = UiKit::CanvasSize(); });
}

GameObject* Element(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                    Vector2 size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform);
    rt->anchor = anchor;
    rt->SetAnchoredPosition(pos);
    rt->sizeDelta = size;
    return go;
}

Image* AddImage(const std::string& name, Transform* parent, const std::string& sprite,
                Color fallback, Vector2 anchor, Vector2 pos, Vector2 size) {
    Image* img = Element(name, parent, anchor, pos, size)->AddComponent<Image>();
    if (const Sprite* sp = Sprites::Find(sprite)) {
        img->sprite = sp;
        img->preserveAspect = true;
    } else {
        img->sprite = Sprites::White();
        img->color = fallback;
    }
    return img;
}

Text* AddText(const std::string& name, Transform* parent, const std::string& text, int fontSize,
              Vector2 anchor, Vector2 pos, Vector2 size, Color color) {
    Text* tx = Element(name, parent, anchor, pos, size)->AddComponent<Text>();
    tx->text = text;
    tx->fontSize = fontSize;
    tx->color = color;
    return tx;
}

Button* AddButton(const std::string& name, Transform* parent, const std::string& sprite,
                  Color fallback, Vector2 anchor, Vector2 pos, Vector2 size,
                  std::function<void()> onClick, const std::string& label, int fontSize) {
    Image* img = AddImage(name, parent, sprite, fallback, anchor, pos, size);
    // Undoes AddImage's setting so the plate fills the whole size asked for.
    img->preserveAspect = false;
    Button* btn = img->gameObject->AddComponent<Button>();
    btn->onClick = std::move(onClick);
    // Gives small buttons a finger-sized press area without changing how they look.
    btn->minHitSize = {UiKit::kFingerSide, UiKit::kFingerSide};
    if (!label.empty())
        AddText("Label", img->transform, label, fontSize, kCentre, {0, 0}, size)->bold = true;
    return btn;
}

MenuAnim* AddPage(const std::string& name, Transform* canvas) {
    GameObject* page = Element(name, canvas, kCentre, {0, 0}, {1280, 720});
    // Pages are laid out for 1280 x 720; on screens narrower than 16:9 the whole page
    // shrinks so its content stays on screen, while the page itself still covers it.
    auto* rt = static_cast<RectTransform*>(page->transform);
    ScreenLayout::Add(canvas, [rt] {
        const float w = UiKit::CanvasSize().x;
        // A canvas 960 wide gives s = 0.75: the page becomes 1280 x 960 and, scaled, covers 960 x
        // 720. At 1600 wide s stays 1 and the page is simply 1600 x 720, so content anchored to
        // its edges moves outwards.
        const float s = std::min(1.0f, w / 1280.0f);
        rt->sizeDelta = {w / s, 720.0f / s};
        rt->localScale = Vector3{s, s, 1.0f};
    });
    return page->AddComponent<MenuAnim>();
}

}  // namespace MenuWidgets
