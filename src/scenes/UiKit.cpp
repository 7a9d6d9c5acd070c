/*
 * Creates canvas elements and world sprites, resolving each sprite name when the element is built.
 * Buttons and panels are layered on MakeImage, which rests on MakeRect for placement and on
 * SpriteOr for the picture and colour. FindSlot goes the other way and finds a button that already
 * exists in a tree. The only state kept here is WhiteAs's store of generated sprites.
 */
#include "scenes/UiKit.h"

#include <deque>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"

namespace UiKit {

// tint is both input and output: the caller loads it with the fallback and must read it back after
// the call, as MakeImage and MakeSprite do. It is left alone when the name is not found.
const Sprite* SpriteOr(const std::string& name, Color& tint) {
    if (const Sprite* s = Sprites::Find(name)) {
        tint = Color::white();
        return s;
    }
    return Sprites::White();
}

const Sprite* WhiteAs(float size, Vector2 pivot) {
    // A deque keeps its elements in place when it grows at the end, so pointers returned earlier
    // stay valid; a vector could move them.
    static std::deque<Sprite> made;
    const Sprite* white = Sprites::White();
    if (!white) return nullptr;
    Sprite s = *white;
    // Width in units is pixels divided by pixels per unit: a 4-pixel square with size 0.5 gets 8,
    // and 4 / 8 = 0.5. A size of zero must not be passed.
    s.pixelsPerUnit = white->rect.width / size;
    s.pivot = pivot;
    made.push_back(s);
    return &made.back();
}

const Sprite* SpriteOrStandIn(const std::string& name, const Sprite* standIn) {
    const Sprite* s = Sprites::Find(name);
    return s ? s : standIn;
}

Vector2 CanvasSize() {
    if (Screen::height <= 0) return {1280.0f, 720.0f};
    // A 2400 x 1080 screen gives 2400 * 720 / 1080 = 1600 units. The casts keep the division from
    // dropping the fraction.
    return {static_cast<float>(Screen::width) * 720.0f / static_cast<float>(Screen::height),
            720.0f};
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::CreateUI(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->referenceHeight = 720.0f;
    canvas->sortingOrder = sortingOrder;
    return go;
}

GameObject* MakeRect(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot,
                     Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    // The cast is unchecked and relies on CreateUI giving the object a RectTransform.
    auto* rt = static_cast<RectTransform*>(go->transform);
    rt->anchor = anchor;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return go;
}

Image* MakeImage(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot,
                 Vector2 pos, Vector2 size, const std::string& sprite, Color fallback) {
    GameObject* go = MakeRect(name, parent, anchor, pivot, pos, size);
    auto* img = go->AddComponent<Image>();
    Color tint = fallback;
    // An empty name gives an image without a sprite that keeps the fallback colour, while an
    // unknown name gives the white square in that colour.
    img->sprite = sprite.empty() ? nullptr : SpriteOr(sprite, tint);
    img->color = tint;
    return img;
}

Text* MakeText(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot,
               Vector2 pos, Vector2 size, const std::string& text, int fontSize,
               TextAnchor alignment) {
    GameObject* go = MakeRect(name, parent, anchor, pivot, pos, size);
    auto* tx = go->AddComponent<Text>();
    tx->text = text;
    tx->fontSize = fontSize;
    tx->alignment = alignment;
    return tx;
}

Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot,
                   Vector2 pos, Vector2 size, const std::string& sprite, Color fallback,
                   const std::string& label, std::function<void()> onClick) {
    Image* img = MakeImage(name, parent, anchor, pivot, pos, size, sprite, fallback);
    auto* btn = img->gameObject->AddComponent<Button>();
    btn->onClick = std::move(onClick);
    btn->minHitSize = {kFingerSide, kFingerSide};
    if (!label.empty())
        MakeText(name + "Label", img->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size, label,
                 26);
    return btn;
}

GameObject* MakePanel(const std::string& name, Transform* parent, Vector2 size,
                      const std::string& title) {
    Image* panel =
        MakeImage(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size, "ui_panel", kPanel);
    panel->raycastTarget = true;
    MakeText(name + "Title", panel->transform, {0.5f, 1}, {0.5f, 1}, {0, -24}, {size.x - 40, 56},
             title, 40);
    return panel->gameObject;
}

// Searches depth first and returns the first match. An object with the right name but no Button
// does not count, though its children are still searched. Every call clears face on entry and sets
// it only just before returning a button, so a failed search leaves it null.
Button* FindSlot(Transform* root, const std::string& name, Transform*& face) {
    face = nullptr;
    if (!root) return nullptr;
    for (Transform* ch : root->children()) {
        if (ch->gameObject->name == name) {
            if (auto* b = ch->gameObject->GetComponent<Button>()) {
                // The last child is taken as the plate, so whatever is added last under a slot
                // becomes its face.
                face = ch->children().empty() ? ch : ch->children().back();
                return b;
            }
        }
        if (Button* b = FindSlot(ch, name, face)) return b;
    }
    return nullptr;
}

SpriteRenderer* MakeSprite(const std::string& name, Transform* parent, Vector3 localPos,
                           const std::string& sprite, Color fallback) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform->localPosition = localPos;
    auto* sr = go->AddComponent<SpriteRenderer>();
    Color tint = fallback;
    sr->sprite = SpriteOr(sprite, tint);
    sr->color = tint;
    return sr;
}

}  // namespace UiKit
