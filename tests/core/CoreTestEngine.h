#pragma once
// The fixture's headless engine for the length of one scope, for tests that start it more
// than once (a new session over the same preference store) or with another frame time or
// screen size.

#include <string>
#include <utility>

#include "EngineFixture.h"

struct CoreTestEngine {
    explicit CoreTestEngine(float dt = 1.0f / 60.0f, int w = 1280, int h = 720) {
        EngineConfig c = HeadlessConfig();
        c.fixedDeltaTime = dt;
        c.width = w;
        c.height = h;
        Engine::Init(c);
    }
    ~CoreTestEngine() { StopEngine(); }
    CoreTestEngine(const CoreTestEngine&) = delete;
    CoreTestEngine& operator=(const CoreTestEngine&) = delete;

    static void Load(const std::string& name, SceneManager::Builder builder) {
        RegisterAndLoad(name, std::move(builder));
    }
};
