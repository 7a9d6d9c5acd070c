#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreTestEngine.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "presentation/MenuAnim.h"

namespace {
using MAT = MenuAnim::MenuAnimTypes;

struct Listener : MenuAnimCallBack {
    MenuAnim* anim = nullptr;
    int calls = 0;
    bool panelActiveWhenCalled = false;
    bool animatingWhenCalled = true;
    void MenuAnimFinished() override {
        ++calls;
        panelActiveWhenCalled = anim->gameObject->activeSelf();
        animatingWhenCalled = anim->bAnimating;
    }
};

// A full-screen panel on a screen-space canvas, as the menus build them.
MenuAnim* LoadPanelScene() {
    MenuAnim* anim = nullptr;
    CoreTestEngine::Load("Menu", [&] {
        GameObject* goCanvas = GameObject::CreateUI("Canvas");
        goCanvas->AddComponent<Canvas>();
        GameObject* goPanel = GameObject::CreateUI("Panel", goCanvas->transform);
        anim = goPanel->AddComponent<MenuAnim>();
    });
    Engine::Step();
    return anim;
}

Vector3 PanelPos(MenuAnim* a) {
    return a->gameObject->transform->position();
}
}  // namespace

TEST(MenuAnim, SlideEasesOutOverTheRestOfTheWayAndLandsOnTime) {
    CoreTestEngine eng(0.125f, 1280, 720);
    MenuAnim* anim = LoadPanelScene();
    Listener l;
    l.anim = anim;
    anim->StartAnim(MAT::RightToCenter, &l, 0.5f);
    // Placed at the start within the call: 1.1 screens right of the centre.
    EXPECT_FLOAT_EQ(PanelPos(anim).x, 640.0f + 1408.0f);
    EXPECT_FLOAT_EQ(PanelPos(anim).y, 360.0f);

    // 25 % of the way, then 50 % of the rest, then 75 % of the rest.
    const float expected[] = {2048.0f - 352.0f, 1696.0f - 528.0f, 1168.0f - 396.0f};
    for (float x : expected) {
        Engine::Step();
        EXPECT_NEAR(PanelPos(anim).x, x, 1e-3f);
        EXPECT_EQ(l.calls, 0);
    }
    Engine::Step();
    EXPECT_FLOAT_EQ(PanelPos(anim).x, 640.0f);
    EXPECT_FLOAT_EQ(PanelPos(anim).y, 360.0f);
    EXPECT_EQ(l.calls, 1);
    EXPECT_FALSE(anim->bAnimating);
    EXPECT_TRUE(anim->gameObject->activeSelf());
    Engine::Step();
    EXPECT_EQ(l.calls, 1);  // told once
}

TEST(MenuAnim, EveryKindEndsAtItsEdgeOrCentreWithItsActiveState) {
    struct Case {
        MAT type;
        float endX, endY;
        bool active;
    };
    const std::vector<Case> cases = {
        {MAT::CenterToLeft, 640.0f - 1408.0f, 360.0f, false},
        {MAT::RightToCenter, 640.0f, 360.0f, true},
        {MAT::BottomToCenter, 640.0f, 360.0f, true},
        {MAT::CenterToTop, 640.0f, 360.0f + 792.0f, false},
        {MAT::CenterToRight, 640.0f + 1408.0f, 360.0f, false},
        {MAT::LeftToCenter, 640.0f, 360.0f, true},
        {MAT::TopToCenter, 640.0f, 360.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MenuAnim::ToString(c.type));
        CoreTestEngine eng(1.0f / 60.0f, 1280, 720);
        MenuAnim* anim = LoadPanelScene();
        // Starting on a switched-off panel switches it on before the first frame.
        anim->gameObject->SetActive(false);
        Listener l;
        l.anim = anim;
        anim->StartAnim(c.type, &l, 0.0f);
        EXPECT_TRUE(anim->gameObject->activeSelf());
        EXPECT_FLOAT_EQ(PanelPos(anim).x, anim->fAnimStartX);
        EXPECT_FLOAT_EQ(PanelPos(anim).y, anim->fAnimStartY);
        // A zero-length slide ends in the first frame after the call.
        Engine::Step();
        EXPECT_FLOAT_EQ(PanelPos(anim).x, c.endX);
        EXPECT_FLOAT_EQ(PanelPos(anim).y, c.endY);
        EXPECT_EQ(anim->gameObject->activeSelf(), c.active);
        // The listener hears it while the panel is still on and the slide is over.
        EXPECT_EQ(l.calls, 1);
        EXPECT_TRUE(l.panelActiveWhenCalled);
        EXPECT_FALSE(l.animatingWhenCalled);
        EXPECT_EQ(anim->menuAnimCallBack, &l);
    }
}

TEST(MenuAnim, DefaultDurationFollowsGameSpeedAndRestartDropsOldListener) {
    CoreTestEngine eng(0.1f, 1280, 720);
    MenuAnim* anim = LoadPanelScene();
    Listener first, second;
    first.anim = second.anim = anim;
    anim->StartAnim(MAT::CenterToLeft, &first);
    EXPECT_FLOAT_EQ(anim->fAnimTimeTotal, 0.4f);
    Engine::Step();
    // Restarted mid-slide: begins again from the new kind's start; the first is never told.
    anim->StartAnim(MAT::LeftToCenter, &second);
    EXPECT_FLOAT_EQ(PanelPos(anim).x, 640.0f - 1408.0f);
    Time::timeScale = 2.0f;  // double speed: 0.4 s of game time pass in two frames
    Engine::Step();
    EXPECT_EQ(second.calls, 0);
    Engine::Step();
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(first.calls, 0);
    EXPECT_FLOAT_EQ(PanelPos(anim).x, 640.0f);
}

TEST(MenuAnim, UnknownKindLogsAndLeavesPanelWhereItStands) {
    CoreTestEngine eng(1.0f / 60.0f, 1280, 720);
    MenuAnim* anim = LoadPanelScene();
    anim->SetPos(300.0f, 200.0f);
    anim->gameObject->SetActive(false);
    Listener l;
    l.anim = anim;
    Debug::StartCapture();
    anim->StartAnim(static_cast<MAT>(9), &l, 0.0f);
    auto lines = Debug::StopCapture();
    EXPECT_EQ(lines, std::vector<std::string>{"MenuAnim:StartAnim : mising anim type 9"});
    EXPECT_TRUE(anim->gameObject->activeSelf());
    Engine::Step();
    EXPECT_EQ(l.calls, 1);
    EXPECT_FLOAT_EQ(PanelPos(anim).x, 300.0f);
    EXPECT_FLOAT_EQ(PanelPos(anim).y, 200.0f);
    EXPECT_TRUE(anim->gameObject->activeSelf());

    anim->SetCenterPos();
    EXPECT_FLOAT_EQ(PanelPos(anim).x, 640.0f);
    EXPECT_FLOAT_EQ(PanelPos(anim).y, 360.0f);
}
