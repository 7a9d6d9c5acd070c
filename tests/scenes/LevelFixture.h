#pragma once
// A headless engine with the game's scenes registered from the shipped level files, driven
// frame by frame as a player's build runs.

#include <gtest/gtest.h>

#include <string>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "scenes/Scenes.h"

class LevelFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineConfig c;
        c.headless = true;
        c.render = false;
        c.memoryPrefs = true;
        c.audio = false;
        c.fixedDeltaTime = 1.0f / 60.0f;
        c.seed = 1;
        Engine::Init(c);
    }
    void TearDown() override {
        Engine::Shutdown();
        SceneManager::ClearRegistry();
    }

    static std::string ShippedLevels() { return std::string(CORVANTA_SOURCE_DIR) + "/data/levels"; }

    // Registers every scene from `dataDir`, loads `scene` and runs its first frame.
    static void StartScene(const std::string& scene, const std::string& dataDir = ShippedLevels()) {
        Scenes::RegisterAll(dataDir);
        ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
        Engine::Step();
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Step();
    }

    // Presses the named button with the pointer at its centre for one frame and releases it
    // in the next, as a player taps it. False when the button is not shown or the press went
    // to something else (then nothing is released on it).
    static bool Click(const std::string& buttonName) {
        GameObject* go = GameObject::Find(buttonName);
        Button* b = go ? go->GetComponent<Button>() : nullptr;
        if (!b) return false;
        Rect r = static_cast<RectTransform*>(go->transform)->ScreenRect();
        Vector2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        Input::InjectPointer(at, true);
        Engine::Step();
        bool taken = CanvasInput::PressedButton() == b;
        Input::InjectPointer(at, false);
        Engine::Step();
        return taken;
    }

    static bool Shown(const std::string& name) { return GameObject::Find(name) != nullptr; }

    // The help opens by itself, pausing the level, while the profile is on its first level;
    // closes it with the help button as a player would and lets its page slide away.
    static void DismissHelp() {
        if (!Shown("HelpPage0")) return;
        Click("BtnHelp");
        Step(61);
    }
};
