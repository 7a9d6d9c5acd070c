#include "platform/Canvas.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Screen.h"

namespace {

Rect ScreenBounds() {
    return Rect{0.0f, 0.0f, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

// The rectangle children anchor in and the scale they stand in.
struct Frame {
    Rect rect;
    Vector2 scale;
};

// Where an element stands: its rectangle, its pivot point and its world scale.
struct Placement {
    Rect rect;
    Vector2 pivotPoint;
    Vector2 scale;
};

const Canvas* CanvasOn(const Transform* t) {
    return t->gameObject->GetComponent<Canvas>();
}

Frame ChildFrame(const Transform* t);

Frame ParentFrame(const Transform* t) {
    // A root element stands in the screen at scale 1, as if under a bare canvas.
    return t->parent() ? ChildFrame(t->parent()) : Frame{ScreenBounds(), {1.0f, 1.0f}};
}

Placement Place(const RectTransform* rt) {
    Frame pf = ParentFrame(rt);
    Vector2 anchorPoint{pf.rect.x + rt->anchor.x * pf.rect.width,
                        pf.rect.y + rt->anchor.y * pf.rect.height};
    Vector2 pivotPoint = anchorPoint + Mul(rt->localPosition.xy(), pf.scale);
    Vector2 scale = Mul(rt->localScale.xy(), pf.scale);
    Vector2 size = Mul(rt->sizeDelta, scale);
    Rect r{pivotPoint.x - rt->pivot.x * size.x, pivotPoint.y - rt->pivot.y * size.y, size.x,
           size.y};
    // A mirrored element (negative scale) still covers a proper rectangle for hit tests.
    if (r.width < 0.0f) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0.0f) {
        r.y += r.height;
        r.height = -r.height;
    }
    return {r, pivotPoint, scale};
}

Frame ChildFrame(const Transform* t) {
    if (const Canvas* c = CanvasOn(t)) {
        float f = c->scaleFactor();
        return {ScreenBounds(), Mul(Vector2{f, f}, t->localScale.xy())};
    }
    if (const auto* rt = dynamic_cast<const RectTransform*>(t)) {
        Placement p = Place(rt);
        return {p.rect, p.scale};
    }
    // A plain grouping object between canvas elements adds no rectangle of its own.
    return ParentFrame(t);
}

bool ScreenRectOf(const Component* c, Rect& out) {
    const auto* rt = dynamic_cast<const RectTransform*>(c->transform);
    if (!rt) return false;
    out = rt->ScreenRect();
    return true;
}

bool Inside(const Button* b, Vector2 p) {
    return b->HitRect().Contains(p);
}

// ---- pointer state ----

Button* gPressed = nullptr;
bool gTakenThisFrame = false;

struct Hit {
    GameObject* object = nullptr;
    Button* button = nullptr;
};

void Consider(GameObject* go, Vector2 p, Hit& hit) {
    Button* button = nullptr;
    bool blocks = false;
    for (const auto& c : go->components()) {
        if (!c->enabled) continue;
        if (auto* b = dynamic_cast<Button*>(c.get())) {
            if (!button) button = b;
        } else if (auto* img = dynamic_cast<Image*>(c.get())) {
            blocks = blocks || img->raycastTarget;
        }
    }
    if (!button && !blocks) return;
    Rect r;
    if (!ScreenRectOf(go->transform, r)) return;
    if (button) r = button->HitRect();
    if (!r.Contains(p)) return;
    hit = Hit{go, button};
}

// Pre-order walk: what comes later is drawn later, so the last hit is the topmost.
void Visit(Transform* t, Vector2 p, Hit& hit, bool canvasRoot) {
    GameObject* go = t->gameObject;
    if (!go->activeSelf() || go->isDestroyed()) return;
    // A nested canvas is walked in its own turn, in canvas order.
    if (!canvasRoot && CanvasOn(t)) return;
    Consider(go, p, hit);
    for (Transform* ch : t->children()) Visit(ch, p, hit, false);
}

}  // namespace

// ---- layout ----

Vector3 RectTransform::position() const {
    if (CanvasOn(this)) {
        Rect s = ScreenBounds();
        return {pivot.x * s.width, pivot.y * s.height, localPosition.z};
    }
    Placement p = Place(this);
    return {p.pivotPoint.x, p.pivotPoint.y, localPosition.z};
}

void RectTransform::SetPosition(Vector3 screen) {
    if (CanvasOn(this)) return;  // the canvas root always covers the screen
    Frame pf = ParentFrame(this);
    Vector2 anchorPoint{pf.rect.x + anchor.x * pf.rect.width,
                        pf.rect.y + anchor.y * pf.rect.height};
    Vector2 d = screen.xy() - anchorPoint;
    localPosition.x = pf.scale.x != 0.0f ? d.x / pf.scale.x : d.x;
    localPosition.y = pf.scale.y != 0.0f ? d.y / pf.scale.y : d.y;
    localPosition.z = screen.z;
}

Rect RectTransform::ScreenRect() const {
    if (CanvasOn(this)) return ScreenBounds();
    return Place(this).rect;
}

Vector2 RectTransform::worldScale() const {
    if (CanvasOn(this)) return ChildFrame(this).scale;
    return Place(this).scale;
}

Rect Button::HitRect() const {
    Rect r;
    if (!ScreenRectOf(this, r)) return r;
    const Vector2 scale = static_cast<const RectTransform*>(transform)->worldScale();
    const float w = std::max(r.width, minHitSize.x * scale.x);
    const float h = std::max(r.height, minHitSize.y * scale.y);
    return Rect{r.x - (w - r.width) * 0.5f, r.y - (h - r.height) * 0.5f, w, h};
}

// ---- canvases ----

float Canvas::scaleFactor() const {
    // A reference height of zero or less would make every element vanish or flip.
    if (referenceHeight <= 0.0f) return 1.0f;
    return static_cast<float>(Screen::height) / referenceHeight;
}

namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}
uint64_t gEnableCounter = 0;
}  // namespace

const std::vector<Canvas*>& Canvas::all() {
    auto& list = Enabled();
    // sortingOrder may be changed while a canvas is on; re-sort then (std::sort does not
    // allocate, and the keys are unique).
    auto before = [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableOrder_ < b->enableOrder_;
    };
    if (!std::is_sorted(list.begin(), list.end(), before))
        std::sort(list.begin(), list.end(), before);
    return list;
}

void Canvas::OnEnable() {
    auto& list = Enabled();
    enableOrder_ = ++gEnableCounter;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    main = this;
}

void Canvas::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (main != this) return;
    main = nullptr;
    for (Canvas* c : list)
        if (!main || c->enableOrder_ > main->enableOrder_) main = c;
}

// ---- buttons ----

void Button::OnDisable() {
    if (gPressed == this) gPressed = nullptr;
    pressed_ = false;
    pointerInside_ = false;
}

void CanvasInput::Let(Button* b) {
    b->pressed_ = false;
    b->pointerInside_ = false;
}

void CanvasInput::Process() {
    gTakenThisFrame = false;
    Vector2 p = Input::mousePosition();

    if (gPressed) {
        if (Input::GetMouseButtonUp(0)) {
            Button* b = gPressed;
            gPressed = nullptr;
            Let(b);
            if (b->isActiveAndEnabled() && b->interactable && Inside(b, p) && b->onClick) {
                // The handler runs from a slot of its own (moved, not copied: a copy of a
                // lambda with many captures costs a heap block every press), since it may
                // reassign onClick; destruction is deferred, so the button outlives it.
                static std::function<void()> running;
                running.swap(b->onClick);
                if (Button::onAnyClick) Button::onAnyClick(*b);
                running();
                if (!b->onClick) b->onClick.swap(running);
                running = nullptr;
            }
        } else if (!Input::GetMouseButton(0)) {
            // The touch was lost without a release (cancelled): no click.
            Let(gPressed);
            gPressed = nullptr;
        } else {
            gPressed->pointerInside_ = Inside(gPressed, p);
        }
    }

    if (!Input::GetMouseButtonDown(0)) return;
    if (gPressed) {  // a release this side never saw: drop the old press
        Let(gPressed);
        gPressed = nullptr;
    }
    Hit hit;
    for (Canvas* c : Canvas::all()) {
        if (!c->gameObject->activeInHierarchy()) continue;
        Visit(c->transform, p, hit, true);
    }
    if (!hit.object) return;
    // Any button (even one not interactable) or raycast image covers what lies beneath.
    gTakenThisFrame = true;
    if (hit.button && hit.button->interactable) {
        gPressed = hit.button;
        gPressed->pressed_ = true;
        gPressed->pointerInside_ = true;
    } else if (hit.button && Button::onAnyRefusal) {
        Button::onAnyRefusal(*hit.button);
    }
}

bool CanvasInput::PressTakenByCanvas() {
    return gTakenThisFrame;
}

Button* CanvasInput::PressedButton() {
    return gPressed;
}

void CanvasInput::Reset() {
    // Only forgets: at engine start the button of an earlier run is long gone.
    gPressed = nullptr;
    gTakenThisFrame = false;
}
