#pragma once
// A headless engine for one test: fixed frame time, no rendering, no audio, an in-memory
// preference store. Scenes are registered and loaded as a player's build would load them.

#include <string>

#include "platform/Engine.h"
#include "platform/Scene.h"

struct CoreTestEngine {
    explicit CoreTestEngine(float dt = 1.0f / 60.0f, int w = 1280, int h = 720) {
        EngineConfig c;
        c.headless = true;
        c.render = false;
        c.memoryPrefs = true;
        c.audio = false;
        c.fixedDeltaTime = dt;
        c.width = w;
        c.height = h;
        c.seed = 1;
        Engine::Init(c);
    }
    ~CoreTestEngine() {
        Engine::Shutdown();
        SceneManager::ClearRegistry();
    }
    CoreTestEngine(const CoreTestEngine&) = delete;
    CoreTestEngine& operator=(const CoreTestEngine&) = delete;

    // Registers the scene and loads it at once.
    static void Load(const std::string& name, SceneManager::Builder builder) {
        SceneManager::Register(name, std::move(builder));
        SceneManager::LoadSceneNow(name);
    }
};
