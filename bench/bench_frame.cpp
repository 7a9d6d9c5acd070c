// The cost of the frame loop per object: objects whose one component has an empty Update,
// one Engine::Step per iteration, rendering off. ns/object is the frame time over the count.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace {

class Idle : public Component {
  public:
    void Update() override {}
};

void BM_Frame(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    StartBenchEngine();
    SceneManager::Register("Bench", [n] {
        for (int i = 0; i < n; ++i) GameObject::Create("O")->AddComponent<Idle>();
    });
    SceneManager::LoadSceneNow("Bench");
    Engine::Step();  // Start runs in the first frame; measure the steady ones
    for (auto _ : state) Engine::Step();
    state.counters["ns/object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    StopBenchEngine();
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
