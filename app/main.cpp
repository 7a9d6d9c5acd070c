#include "platform/Engine.h"

int main() {
    EngineConfig config;
    if (!Engine::Init(config)) return 1;
    Engine::Run(10);
    Engine::Shutdown();
    return 0;
}
