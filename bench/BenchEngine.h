#pragma once
// The engine as the benchmarks run it: headless, nothing drawn, no audio, preferences in
// memory, fixed frames, one seed, and the log kept quiet so it does not time itself.

#include <cstdint>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

inline bool StartBenchEngine(float fixedDeltaTime = 1.0f / 60.0f, uint32_t seed = 1) {
    EngineConfig c;
    c.headless = true;
    c.render = false;
    c.audio = false;
    c.memoryPrefs = true;
    c.fixedDeltaTime = fixedDeltaTime;
    c.seed = seed;
    Debug::SetQuiet(true);
    return Engine::Init(c);
}

inline void StopBenchEngine() {
    Engine::Shutdown();
    SceneManager::ClearRegistry();
}
