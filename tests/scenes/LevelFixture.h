#pragma once
// A headless engine with the game's scenes registered from the shipped level files, driven
// frame by frame as a player's build runs.

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "HelpSupport.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scenes/Scenes.h"

class LevelFixture : public EngineFixture {
  protected:
    static std::string ShippedLevels() { return std::string(CORVANTA_SOURCE_DIR) + "/data/levels"; }

    // Registers every scene from `dataDir`, loads `scene` and runs its first frame.
    static void StartScene(const std::string& scene, const std::string& dataDir = ShippedLevels()) {
        Scenes::RegisterAll(dataDir);
        ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
        Engine::Step();
    }

    // Presses the named button with the pointer at its centre for one frame and releases it
    // in the next, as a player taps it. False when the button is not shown or the press went
    // to something else.
    using EngineFixture::Click;
    static bool Click(const std::string& buttonName) { return Tap(buttonName); }

    static bool Shown(const std::string& name) { return GameObject::Find(name) != nullptr; }
};
