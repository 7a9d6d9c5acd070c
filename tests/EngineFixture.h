#pragma once
// The engine as every test suite runs it: headless, nothing drawn, no audio, preferences in
// memory, fixed 1/60 s frames. Tests build a scene, drive the pointer and step frames.
//
//   class MyTest : public EngineFixture {};
//   TEST_F(MyTest, Something) {
//       LoadScene("Level", [] { GameObject::Create("A")->AddComponent<Foo>(); });
//       Click({640, 360});
//       Step(30);
//   }
//
// A test that needs another set-up changes `config` and calls Restart() (touch mode, a
// screen size); a derived fixture may override Configure() instead. Tests that cannot derive
// from the fixture start the same engine with HeadlessConfig() and end it with StopEngine().

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Scene.h"

// `c` made headless, with nothing drawn, no audio, preferences in memory and no save folder,
// fixed 1/60 s frames and seed 1; what else a test set in it (a screen size) stays.
inline EngineConfig HeadlessConfig(EngineConfig c = {}) {
    c.headless = true;
    c.render = false;
    c.audio = false;
    c.memoryPrefs = true;
    c.saveDir.clear();
    c.fixedDeltaTime = 1.0f / 60.0f;
    c.seed = 1;
    return c;
}

// Ends the engine and forgets the scenes registered with it, so the next test starts clean.
inline void StopEngine() {
    Engine::Shutdown();
    SceneManager::ClearRegistry();
}

// Registers the scene and loads it at once, as at boot.
inline void RegisterAndLoad(const std::string& name, SceneManager::Builder builder) {
    SceneManager::Register(name, std::move(builder));
    SceneManager::LoadSceneNow(name);
}

// The screen point at the centre of a canvas element.
inline Vector2 ScreenCentre(Transform* element) {
    Rect r = static_cast<RectTransform*>(element)->ScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// Taps the named canvas button at its centre as a player does: pointer down for one frame,
// up the next. False when the button is not shown (then no frame is stepped) or another
// element took the press.
inline bool TapButton(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    Button* b = go ? go->GetComponent<Button>() : nullptr;
    if (!b) return false;
    const Vector2 at = ScreenCentre(go->transform);
    Input::InjectPointer(at, true);
    Engine::Step();
    const bool taken = CanvasInput::PressedButton() == b;
    Input::InjectPointer(at, false);
    Engine::Step();
    return taken;
}

class EngineFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    EngineConfig config;

    // Adjusts the configuration before the engine starts.
    virtual void Configure(EngineConfig& /*c*/) {}

    void SetUp() override {
        config = HeadlessConfig(config);
        Configure(config);
        ASSERT_TRUE(Engine::Init(config));
    }

    void TearDown() override { StopEngine(); }

    // Starts the engine anew with the current `config` (the registry is kept).
    void Restart() {
        Engine::Shutdown();
        ASSERT_TRUE(Engine::Init(config));
    }

    // Registers the scene and loads it at once, as at boot.
    static void LoadScene(const std::string& name, SceneManager::Builder builder) {
        RegisterAndLoad(name, std::move(builder));
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Step();
    }

    // The pointer goes down (or is held) at `pos` in the next frame, which is stepped.
    static void Press(Vector2 pos) {
        Input::InjectPointer(pos, true);
        Step();
    }
    // The pointer is up at `pos` in the next frame, which is stepped.
    static void Release(Vector2 pos) {
        Input::InjectPointer(pos, false);
        Step();
    }
    // Press in one frame, release in the next, both at `pos`.
    static void Click(Vector2 pos) {
        Press(pos);
        Release(pos);
    }
    static bool Tap(const std::string& buttonName) { return TapButton(buttonName); }
};
