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
// screen size); a derived fixture may override Configure() instead.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Scene.h"

class EngineFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    EngineConfig config;

    // Adjusts the configuration before the engine starts.
    virtual void Configure(EngineConfig& /*c*/) {}

    void SetUp() override {
        config.headless = true;
        config.render = false;
        config.audio = false;
        config.memoryPrefs = true;
        config.saveDir.clear();
        config.fixedDeltaTime = kFrame;
        config.seed = 1;
        Configure(config);
        ASSERT_TRUE(Engine::Init(config));
    }

    void TearDown() override {
        Engine::Shutdown();
        SceneManager::ClearRegistry();
    }

    // Starts the engine anew with the current `config` (the registry is kept).
    void Restart() {
        Engine::Shutdown();
        ASSERT_TRUE(Engine::Init(config));
    }

    // Registers the scene and loads it at once, as at boot.
    void LoadScene(const std::string& name, SceneManager::Builder builder) {
        SceneManager::Register(name, std::move(builder));
        SceneManager::LoadSceneNow(name);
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
};
