// Canvas layout in screen pixels and the press/release rules of buttons, driven as a player
// does: scene loaded, pointer injected, frames stepped.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Screen.h"

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* go = GameObject::CreateUI(name);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
}

RectTransform* MakeElement(const std::string& name, Transform* parent, Vector2 anchor,
                           Vector2 pivot, Vector2 pos, Vector2 size, float scale = 1.0f) {
    GameObject* go = GameObject::CreateUI(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform);
    rt->anchor = anchor;
    rt->pivot = pivot;
    rt->SetAnchoredPosition(pos);
    rt->sizeDelta = size;
    rt->localScale = {scale, scale, 1.0f};
    return rt;
}

RectTransform* Rt(GameObject* go) {
    return static_cast<RectTransform*>(go->transform);
}

}  // namespace

// ---- layout -----------------------------------------------------------------------------

class CanvasLayoutTest : public EngineFixture {};

TEST_F(CanvasLayoutTest, AnchorsAndPivotsPlaceTheRectangleOnA720Screen) {
    struct Case {
        Vector2 anchor, pivot, pos;
        Rect expected;
    };
    // 1280 x 720 screen, 200 x 100 element, canvas scale 1.
    const std::vector<Case> cases = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {540, 310, 200, 100}},
        {{0, 0}, {0, 0}, {10, 20}, {10, 20, 200, 100}},
        {{1, 1}, {1, 1}, {-10, -10}, {1070, 610, 200, 100}},
        {{1, 0}, {0, 0}, {0, 0}, {1280, 0, 200, 100}},  // left edge at the right border
        {{0.5f, 1}, {0.5f, 0}, {0, -100}, {540, 620, 200, 100}},
    };
    std::vector<RectTransform*> els;
    LoadScene("L", [&] {
        Transform* root = MakeCanvas("Canvas")->transform;
        for (size_t i = 0; i < cases.size(); ++i)
            els.push_back(MakeElement("E" + std::to_string(i), root, cases[i].anchor,
                                      cases[i].pivot, cases[i].pos, {200, 100}));
    });
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Rect& e = cases[i].expected;
        ExpectRect(els[i]->ScreenRect(), e.x, e.y, e.width, e.height);
        Vector3 p = els[i]->position();
        EXPECT_NEAR(p.x, e.x + cases[i].pivot.x * e.width, 1e-3f);
        EXPECT_NEAR(p.y, e.y + cases[i].pivot.y * e.height, 1e-3f);
    }
}

TEST_F(CanvasLayoutTest, CanvasRootCoversTheScreenAndScalesItsChildrenWithTheHeight) {
    struct Case {
        int w, h;
        float factor;
    };
    for (Case c : {Case{1280, 720, 1.0f}, Case{1920, 1080, 1.5f}, Case{2400, 1080, 1.5f}}) {
        SCOPED_TRACE(c.h);
        config.width = c.w;
        config.height = c.h;
        Restart();
        GameObject* canvas = nullptr;
        RectTransform* panel = nullptr;
        LoadScene("L", [&] {
            canvas = MakeCanvas("Canvas");
            panel = MakeElement("P", canvas->transform, {0, 0}, {0, 0}, {10, 20}, {200, 100});
        });
        auto* crt = Rt(canvas);
        EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), c.factor);
        ExpectRect(crt->ScreenRect(), 0, 0, static_cast<float>(c.w), static_cast<float>(c.h));
        EXPECT_FLOAT_EQ(crt->worldScale().x, c.factor);
        // The offset from the anchor and the size both follow the canvas scale.
        ExpectRect(panel->ScreenRect(), 10 * c.factor, 20 * c.factor, 200 * c.factor,
                   100 * c.factor);
        EXPECT_FLOAT_EQ(panel->worldScale().y, c.factor);
    }
}

TEST_F(CanvasLayoutTest, NestedScalesMultiplyDownTheChain) {
    config.width = 1920;
    config.height = 1080;
    Restart();
    RectTransform *panel = nullptr, *child = nullptr, *grandchild = nullptr;
    LoadScene("L", [&] {
        Transform* root = MakeCanvas("Canvas")->transform;
        panel = MakeElement("Panel", root, {0, 0}, {0, 0}, {10, 20}, {200, 100});
        child = MakeElement("Child", panel, {1, 1}, {0.5f, 0.5f}, {10, 0}, {50, 50}, 2.0f);
        grandchild = MakeElement("Grand", child, {0, 0}, {0, 0}, {5, 5}, {10, 10}, 0.5f);
    });
    // Panel: scale 1.5, rect (15, 30, 300, 150); its top-right corner is (315, 180).
    ExpectRect(panel->ScreenRect(), 15, 30, 300, 150);
    // Child: offset 10 x 1.5 from that corner, scale 1.5 x 2 = 3, size 150, centred there.
    ExpectRect(child->ScreenRect(), 255, 105, 150, 150);
    EXPECT_FLOAT_EQ(child->worldScale().x, 3.0f);
    // Grandchild: from the child's bottom-left (255, 105), offset 5 x 3, scale 1.5.
    ExpectRect(grandchild->ScreenRect(), 270, 120, 15, 15);
}

TEST_F(CanvasLayoutTest, SetPositionPutsThePivotOnTheScreenPointWhateverTheChain) {
    for (int h : {720, 1080}) {
        SCOPED_TRACE(h);
        config.width = h * 16 / 9;
        config.height = h;
        Restart();
        RectTransform* panel = nullptr;
        RectTransform* loose = nullptr;
        LoadScene("L", [&] {
            Transform* root = MakeCanvas("Canvas")->transform;
            auto* holder =
                MakeElement("Holder", root, {0.2f, 0.9f}, {0, 1}, {33, -7}, {300, 80}, 1.25f);
            panel = MakeElement("Panel", holder, {1, 0}, {0.5f, 0.5f}, {-12, 40}, {400, 200});
            loose = MakeElement("Loose", nullptr, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 100});
        });
        const float w = static_cast<float>(Screen::width), hh = static_cast<float>(Screen::height);
        panel->SetPosition({w / 2, hh / 2, 0});
        Vector3 p = panel->position();
        EXPECT_NEAR(p.x, w / 2, 1e-2f);
        EXPECT_NEAR(p.y, hh / 2, 1e-2f);
        Rect r = panel->ScreenRect();
        EXPECT_NEAR(r.x + r.width / 2, w / 2, 1e-2f);
        EXPECT_NEAR(r.y + r.height / 2, hh / 2, 1e-2f);
        EXPECT_NEAR(r.width, 400 * 1.25f * (hh / 720), 1e-2f);

        // Slid off by a screen width and back, as a sliding panel does.
        panel->SetPosition({w / 2 + 1.1f * w, hh / 2, 0});
        EXPECT_NEAR(panel->ScreenRect().x, r.x + 1.1f * w, 1e-2f);

        // Not under any canvas: the screen at scale 1, whatever the screen height.
        loose->SetPosition({w / 2, hh / 2, 0});
        ExpectRect(loose->ScreenRect(), w / 2 - 50, hh / 2 - 50, 100, 100);
    }
}

TEST_F(CanvasLayoutTest, CanvasesAreListedBySortingOrderThenSwitchOnOrder) {
    GameObject *a = nullptr, *b = nullptr, *c = nullptr;
    LoadScene("L", [&] {
        a = MakeCanvas("A", 5);
        b = MakeCanvas("B", 0);
        c = MakeCanvas("C", 0);
        c->SetActive(false);  // starts off
    });
    auto names = [] {
        std::string s;
        for (Canvas* cv : Canvas::all()) s += cv->gameObject->name;
        return s;
    };
    EXPECT_EQ(names(), "BA");
    EXPECT_EQ(Canvas::main, b->GetComponent<Canvas>());

    c->SetActive(true);
    EXPECT_EQ(names(), "BCA");
    EXPECT_EQ(Canvas::main, c->GetComponent<Canvas>());

    b->SetActive(false);
    b->SetActive(true);  // switched on again: now after C among order 0
    EXPECT_EQ(names(), "CBA");

    b->GetComponent<Canvas>()->sortingOrder = 9;
    EXPECT_EQ(names(), "CAB");

    b->SetActive(false);
    EXPECT_EQ(Canvas::main, c->GetComponent<Canvas>());  // the latest still on
    Destroy(c);
    Step();
    EXPECT_EQ(names(), "A");
    EXPECT_EQ(Canvas::main, a->GetComponent<Canvas>());
}

// ---- buttons ----------------------------------------------------------------------------

class ButtonTest : public EngineFixture {
  protected:
    // 1280 x 720. Button "OK" covers x 100..300, y 100..200 on a panel that fills the screen.
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    Button* ok = nullptr;
    std::vector<std::string> clicks;
    static constexpr Vector2 kInside{150, 150};
    static constexpr Vector2 kInside2{290, 190};
    static constexpr Vector2 kOutside{400, 150};

    Button* MakeButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
        GameObject* go = MakeElement(name, parent, {0, 0}, {0, 0}, pos, size)->gameObject;
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        b->onClick = [this, name] { clicks.push_back(name); };
        return b;
    }

    void SetUp() override {
        EngineFixture::SetUp();
        LoadScene("Menu", [this] {
            canvas = MakeCanvas("Canvas");
            panel = MakeElement("Panel", canvas->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                {1280, 720})
                        ->gameObject;
            ok = MakeButton("OK", panel->transform, {100, 100}, {200, 100});
        });
    }
};

TEST_F(ButtonTest, ClickFiresOnReleaseInsideTheButtonThatTookThePress) {
    Press(kInside);
    EXPECT_TRUE(clicks.empty());  // nothing on the way down
    EXPECT_TRUE(ok->pressed());
    EXPECT_EQ(CanvasInput::PressedButton(), ok);
    EXPECT_TRUE(CanvasInput::PressTakenByCanvas());
    EXPECT_EQ(ok->currentTint(), ok->pressedColor);

    Press(kInside2);                                  // held, moved within the button
    EXPECT_FALSE(CanvasInput::PressTakenByCanvas());  // only the frame of the press
    Release(kInside2);
    EXPECT_EQ(clicks, std::vector<std::string>{"OK"});
    EXPECT_FALSE(ok->pressed());
    EXPECT_EQ(CanvasInput::PressedButton(), nullptr);
    EXPECT_EQ(ok->currentTint(), ok->normalColor);

    Step(3);  // the release is reported once
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ButtonTest, ClickNeedsPressAndReleaseBothInside) {
    struct Case {
        Vector2 press, release;
        bool clicks;
    };
    for (Case c : {Case{kInside, kOutside, false}, Case{kOutside, kInside, false},
                   Case{kOutside, kOutside, false}, Case{kInside, kInside2, true}}) {
        clicks.clear();
        Press(c.press);
        Press(c.release);  // dragged to the release point, still held
        Release(c.release);
        EXPECT_EQ(clicks.size(), c.clicks ? 1u : 0u) << c.press.x << " -> " << c.release.x;
        EXPECT_EQ(CanvasInput::PressedButton(), nullptr);
    }
    // A press in empty space is not the canvas's.
    Press(kOutside);
    EXPECT_FALSE(CanvasInput::PressTakenByCanvas());
    Release(kOutside);
}

TEST_F(ButtonTest, PressStaysWithTheButtonWhileHeldButTintsOnlyWhileInside) {
    Press(kInside);
    Press(kOutside);
    EXPECT_TRUE(ok->pressed());
    EXPECT_EQ(CanvasInput::PressedButton(), ok);
    EXPECT_EQ(ok->currentTint(), ok->normalColor);
    Press(kInside);  // back over it
    EXPECT_EQ(ok->currentTint(), ok->pressedColor);
    Release(kInside);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ButtonTest, NonInteractableButtonTakesThePressButNeverClicks) {
    ok->interactable = false;
    Press(kInside);
    EXPECT_TRUE(CanvasInput::PressTakenByCanvas());  // it still covers the field beneath
    EXPECT_EQ(CanvasInput::PressedButton(), nullptr);
    EXPECT_FALSE(ok->pressed());
    EXPECT_EQ(ok->currentTint(), ok->disabledColor);
    Release(kInside);
    EXPECT_TRUE(clicks.empty());

    // Made non-interactable while held: the release clicks nothing.
    ok->interactable = true;
    Press(kInside);
    ok->interactable = false;
    Release(kInside);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(ok->pressed());
}

TEST_F(ButtonTest, TopmostOfOverlappingElementsTakesThePress) {
    // Created after OK on the same panel: later in the hierarchy, drawn over it.
    Button* over = MakeButton("Over", panel->transform, {150, 100}, {200, 100});
    Click(kInside2);  // inside both
    EXPECT_EQ(clicks, std::vector<std::string>{"Over"});

    // Brought to the front, OK wins again.
    ok->transform->SetAsLastSibling();
    clicks.clear();
    Click(kInside2);
    EXPECT_EQ(clicks, std::vector<std::string>{"OK"});

    // A canvas with a higher sorting order is on top, though created last and drawn later.
    GameObject* popup = MakeCanvas("Popup", 1);
    MakeButton("PopupOK", popup->transform, {100, 100}, {200, 100});
    canvas->GetComponent<Canvas>()->sortingOrder = 2;
    clicks.clear();
    Click(kInside);
    EXPECT_EQ(clicks, std::vector<std::string>{"OK"});
    canvas->GetComponent<Canvas>()->sortingOrder = 0;
    clicks.clear();
    Click(kInside);
    EXPECT_EQ(clicks, std::vector<std::string>{"PopupOK"});

    // Switched-off elements take nothing: the one beneath gets the press.
    popup->SetActive(false);
    over->gameObject->SetActive(false);
    clicks.clear();
    Click(kInside2);
    EXPECT_EQ(clicks, std::vector<std::string>{"OK"});
}

// A small picture with a finger-sized hit area: the area grows around the picture's centre,
// scales with the canvas, and never shrinks a picture larger than it.
TEST_F(ButtonTest, AHitAreaReachesPastItsPictureAroundItsCentre) {
    Button* dot = MakeButton("Dot", panel->transform, {600, 600}, {40, 20});  // x 600..640
    dot->minHitSize = {80, 60};  // so x 580..660, y 580..640 at 720 px high
    ok->minHitSize = {80, 60};   // smaller than OK's own 200 x 100: no change
    struct Case {
        Vector2 at;
        const char* clicked;  // nullptr: nothing
    };
    for (Case c : {Case{{581, 581}, "Dot"}, Case{{659, 639}, "Dot"}, Case{{620, 610}, "Dot"},
                   Case{{579, 610}, nullptr}, Case{{620, 641}, nullptr}, Case{{105, 105}, "OK"},
                   Case{{95, 150}, nullptr}}) {
        clicks.clear();
        Click(c.at);
        EXPECT_EQ(clicks,
                  c.clicked ? std::vector<std::string>{c.clicked} : std::vector<std::string>{})
            << c.at.x << "," << c.at.y;
    }
    // Held and dragged off the picture but inside the area, the release still clicks.
    clicks.clear();
    Press({620, 610});
    Press({655, 635});
    Release({655, 635});
    EXPECT_EQ(clicks, std::vector<std::string>{"Dot"});
    // On a 1440 px high screen the canvas doubles: so does the area (x 1160..1320).
    Screen::Set(2560, 1440);
    Step();
    clicks.clear();
    Click({1165, 1165});
    EXPECT_EQ(clicks, std::vector<std::string>{"Dot"});
    ExpectRect(dot->HitRect(), 1160, 1160, 160, 120);
}

TEST_F(ButtonTest, RaycastImageAboveBlocksButtonsBeneath) {
    auto* shade = MakeElement("Shade", canvas->transform, {0, 0}, {0, 0}, {0, 0}, {1280, 720})
                      ->gameObject->AddComponent<Image>();
    // A plain picture over the button lets the press through.
    Click(kInside);
    EXPECT_EQ(clicks.size(), 1u);

    shade->raycastTarget = true;
    clicks.clear();
    Press(kInside);
    EXPECT_TRUE(CanvasInput::PressTakenByCanvas());
    EXPECT_EQ(CanvasInput::PressedButton(), nullptr);
    Release(kInside);
    EXPECT_TRUE(clicks.empty());

    // A raycast image beneath the button does not block it.
    ok->transform->SetParent(canvas->transform);  // now after the shade
    Click(kInside);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ButtonTest, HandlersMaySwitchOffDestroyOrLeaveTheScene) {
    // The handler switches its own panel off: no crash, and the panel takes no more presses.
    ok->onClick = [this] {
        clicks.push_back("OK");
        panel->SetActive(false);
    };
    Click(kInside);
    Click(kInside);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(panel->activeSelf());

    // The handler destroys its own button, at once and replacing its own function object.
    panel->SetActive(true);
    ok->onClick = [this] {
        ok->onClick = nullptr;
        DestroyImmediate(ok->gameObject);
        ok = nullptr;
        clicks.push_back("gone");
    };
    Click(kInside);
    EXPECT_EQ(clicks.back(), "gone");
    Click(kInside);
    EXPECT_EQ(clicks.back(), "gone");

    // The handler loads another scene: the old canvas is gone at the end of the frame.
    Button* next = MakeButton("Next", panel->transform, {100, 100}, {200, 100});
    SceneManager::Register("Other", [] { MakeCanvas("OtherCanvas"); });
    next->onClick = [] { SceneManager::LoadScene("Other"); };
    Click(kInside);
    ASSERT_EQ(Canvas::all().size(), 1u);
    EXPECT_EQ(Canvas::all()[0]->gameObject->name, "OtherCanvas");
    Click(kInside);  // nothing left there to take it
    EXPECT_FALSE(CanvasInput::PressTakenByCanvas());
}

TEST_F(ButtonTest, PressIsForgottenWhenTheButtonGoesAwayOrTheTouchIsLost) {
    // Destroyed while held: released with no click, nothing dangling.
    Press(kInside);
    Destroy(ok->gameObject);
    Step();
    EXPECT_EQ(CanvasInput::PressedButton(), nullptr);
    Release(kInside);
    EXPECT_TRUE(clicks.empty());

    // Switched off while held, then on again before the release: still no click.
    Button* again = MakeButton("Again", panel->transform, {100, 100}, {200, 100});
    Press(kInside);
    panel->SetActive(false);
    EXPECT_FALSE(again->pressed());
    panel->SetActive(true);
    Release(kInside);
    EXPECT_TRUE(clicks.empty());

    // The touch is lost (the phone took it): the press ends without a click.
    Press(kInside);
    EXPECT_TRUE(again->pressed());
    Input::InjectTouchCancel();
    Step();
    EXPECT_FALSE(again->pressed());
    Release(kInside);
    Step();
    EXPECT_TRUE(clicks.empty());
}
