/*
 * Builds a small demo scene and keeps it moving. Register gives Build to the scene manager as a
 * callback; Build creates the camera, the squares and the canvas, and stores pointers to three of
 * the squares and to the counter text in a single component. Update then places those squares from
 * the clock, while a button press reaches OnClick through a lambda that holds the same component.
 */
#include "EngineTestScene.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

namespace {

Transform* Square(const char* name, Transform* parent, Vector3 at, float size, Color color) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform->localPosition = at;
    go->transform->localScale = {size, size, 1.0f};
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprites::White();
    sr->color = color;
    return go->transform;
}

RectTransform* Element(const char* name, Transform* parent, Vector2 anchor, Vector2 pos,
                       Vector2 size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    // The cast is unchecked and relies on CreateUI giving the object a RectTransform.
    auto* rt = static_cast<RectTransform*>(go->transform);
    rt->anchor = anchor;
    rt->SetAnchoredPosition(pos);
    rt->sizeDelta = size;
    return rt;
}

Text* Label(RectTransform* rt, const char* text, int size, bool bold) {
    auto* t = rt->gameObject->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = bold;
    return t;
}

}  // namespace

void EngineTestScene::Register() {
    SceneManager::Register(kName, &EngineTestScene::Build);
}

void EngineTestScene::Build() {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform->localPosition = {0, 0, -10};
    camGo->AddComponent<Camera>()->backgroundColor = Color::Hex(0x1b2a1f);

    auto* self = GameObject::Create("EngineTest")->AddComponent<EngineTestScene>();
    // A field of tiles far back, so the moving squares are seen passing over it.
    for (int i = 0; i < 5; ++i)
        Square("Tile", nullptr, {-6.0f + 3.0f * static_cast<float>(i), -2.5f, 5.0f}, 2.6f,
               Color::Hex(i % 2 ? 0x3d5a40 : 0x4c7050));
    Transform* red = Square("Red", nullptr, {-3, 1, 1}, 2.0f, Color::Hex(0xd84a3a));
    Transform* blue = Square("Blue", nullptr, {3, 1, 0}, 1.6f, Color::Hex(0x3a78d8, 0.85f));
    // A child orbits with its parent and keeps its own colour and depth.
    Transform* moon = Square("Yellow", blue, {0.9f, 0.9f, -0.5f}, 0.35f, Color::Hex(0xf2c94c));
    Transform* green = Square("Green", nullptr, {0, -1.5f, 0.5f}, 1.2f, Color::Hex(0x5fcf6a));
    // The order matters: Update derives speed and phase from the index, and index 1 (blue) runs
    // mirrored. Yellow is left out because it is carried along as blue's child.
    self->spinners = {red, blue, green};
    (void)moon;

    GameObject* canvasGo = GameObject::CreateUI("Canvas");
    canvasGo->AddComponent<Canvas>();
    RectTransform* title = Element("Title", canvasGo->transform, {0.5f, 1.0f}, {0, -50}, {900, 60});
    Label(title, "Corvanta engine test", 40, true);
    RectTransform* hint = Element("Hint", canvasGo->transform, {0.5f, 1.0f}, {0, -105}, {900, 40});
    Label(hint, "Sprites at several depths; press the button below.", 22, false)->color =
        Color(0.85f, 0.9f, 0.85f, 1.0f);

    RectTransform* buttonRt =
        Element("Button", canvasGo->transform, {0.5f, 0.0f}, {0, 90}, {320, 80});
    auto* img = buttonRt->gameObject->AddComponent<Image>();
    img->color = Color::Hex(0xe8e2d0);
    auto* button = buttonRt->gameObject->AddComponent<Button>();
    // The lambda keeps a bare pointer, so the component has to live as long as the button can be
    // pressed.
    button->onClick = [self] { self->OnClick(); };
    RectTransform* labelRt = Element("Label", buttonRt, {0.5f, 0.5f}, {0, 0}, {300, 70});
    self->clicksLabel = Label(labelRt, "Clicks: 0", 30, false);
    self->clicksLabel->color = Color::Hex(0x1b2a1f);
}

// Position is computed afresh from absolute time, so it cannot drift, while rotation adds up by
// frame time. The x and y set in Build are overwritten here; z is left alone and keeps the depth
// order. For index 2 the phase is 1.2 t + 4.2 and the spin 90 per second. x stays within -4..4 and
// y within -0.9..1.7.
void EngineTestScene::Update() {
    const float t = static_cast<float>(Time::time);
    for (size_t i = 0; i < spinners.size(); ++i) {
        Transform* s = spinners[i];
        const float phase =
            t * (0.6f + 0.3f * static_cast<float>(i)) + 2.1f * static_cast<float>(i);
        s->localRotation += (40.0f + 25.0f * static_cast<float>(i)) * Time::deltaTime;
        s->localPosition.x = 4.0f * std::cos(phase) * (i == 1 ? -1.0f : 1.0f);
        s->localPosition.y = 0.4f + 1.3f * std::sin(phase * 1.3f);
    }
}

void EngineTestScene::OnClick() {
    ++clicks;
    // The count goes up even when there is no label to show it.
    if (clicksLabel) clicksLabel->text = "Clicks: " + std::to_string(clicks);
}
