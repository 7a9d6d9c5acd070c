// A busy level frame, headless: 100 active turrets of all kinds between three ways, 300
// enemies kept walking them, their projectiles, sprays and bolts. One Engine::Step (plus the
// top-up of killed enemies) per iteration, after a warm-up. Reports simulated frames per
// second and the ratio to real time at 60 frames per second (the goal is at least 100).
#include <benchmark/benchmark.h>

#include "BenchEngine.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "BusyCombatField.h"

namespace {

BusyCombatField gField;

void BM_BusyCombatFrame(benchmark::State& state) {
    StartBenchEngine();
    SceneManager::Register("Busy", [] { gField = BuildBusyCombatField(); });
    SceneManager::LoadSceneNow("Busy");
    Engine::Step();
    PlaceBusyTurrets(gField);
    for (int i = 0; i < 600; ++i) {
        TopUpBusyEnemies(gField);
        Engine::Step();
    }
    for (auto _ : state) {
        TopUpBusyEnemies(gField);
        Engine::Step();
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["x realtime"] = benchmark::Counter(
        static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
    state.counters["colliders"] = static_cast<double>(Physics2D::ActiveColliderCount());
    state.counters["pairs"] = static_cast<double>(Physics2D::PairCount());
    StopBenchEngine();
}
BENCHMARK(BM_BusyCombatFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
