// A busy level frame, headless: 100 active turrets of all kinds between three ways, 300
// enemies kept walking them, their projectiles, sprays and bolts. One Engine::Step (plus the
// top-up of killed enemies) per iteration, after a warm-up. Reports simulated frames per
// second and the ratio to real time at 60 frames per second (the goal is at least 1000).
//
// BM_BusyCombatFrame/N lays N copies of the field side by side: the work grows N times, and so
// should the time; the growth over one copy is printed after the table (the goal is at most
// 8.5x for eight copies). BM_BusyCombatDense puts eight times everything into one field, where
// the pairs grow faster than the objects; its cost is also given per overlapping pair.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "BusyCombatField.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"

namespace {

BusyCombatField gField;

void RunBusyField(benchmark::State& state, int32_t turrets, int32_t enemies, int32_t copies) {
    StartBenchEngine();
    SceneManager::Register("Busy",
                           [=] { gField = BuildBusyCombatField(turrets, enemies, copies); });
    SceneManager::LoadSceneNow("Busy");
    Engine::Step();
    PlaceBusyTurrets(gField, turrets);
    for (int i = 0; i < 600; ++i) {
        TopUpBusyEnemies(gField);
        Engine::Step();
    }
    double pairs = 0;
    for (auto _ : state) {
        TopUpBusyEnemies(gField);
        Engine::Step();
        pairs += static_cast<double>(Physics2D::PairCount());
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["x realtime"] = benchmark::Counter(frames / 60.0, benchmark::Counter::kIsRate);
    state.counters["colliders"] = static_cast<double>(Physics2D::ActiveColliderCount());
    state.counters["pairs"] = frames > 0 ? pairs / frames : 0.0;
    StopBenchEngine();
}

void BM_BusyCombatFrame(benchmark::State& state) {
    RunBusyField(state, 100, 300, static_cast<int32_t>(state.range(0)));
}
BENCHMARK(BM_BusyCombatFrame)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

void BM_BusyCombatDense(benchmark::State& state) {
    RunBusyField(state, 800, 2400, 1);
}
BENCHMARK(BM_BusyCombatDense)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Keeps each benchmark's CPU time per frame, so the growth can be printed after the table.
class GrowthReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> us;
    std::map<std::string, double> pairs;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                // The least of the repetitions: the run the busy machine disturbed least.
                std::string name = r.benchmark_name();
                name = name.substr(0, name.find("/min_time:"));
                const double t = r.cpu_accumulated_time * 1e6 / static_cast<double>(r.iterations);
                if (auto it = us.find(name); it != us.end() && it->second <= t) continue;
                us[name] = t;
                if (auto it = r.counters.find("pairs"); it != r.counters.end())
                    pairs[name] = it->second.value;
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const std::string base = "BM_BusyCombatFrame/1";
    if (auto one = reporter.us.find(base); one != reporter.us.end()) {
        std::printf("busy frame %.1f us (goal <= 16.7 us), %.0fx real time\n", one->second,
                    1e6 / 60.0 / one->second);
        for (int n : {2, 4, 8})
            if (auto it = reporter.us.find("BM_BusyCombatFrame/" + std::to_string(n));
                it != reporter.us.end())
                std::printf("growth: %d copies cost %.2fx one copy (work %dx%s)\n", n,
                            it->second / one->second, n, n == 8 ? ", goal <= 8.5x" : "");
        auto dense = reporter.us.find("BM_BusyCombatDense");
        if (dense != reporter.us.end()) {
            const double p1 = reporter.pairs[base], p8 = reporter.pairs["BM_BusyCombatDense"];
            std::printf(
                "dense: 8x everything in one field costs %.2fx one copy; pairs %.0f vs %.0f "
                "(%.2fx); per pair %.1f ns vs %.1f ns\n",
                dense->second / one->second, p8, p1, p1 > 0 ? p8 / p1 : 0.0,
                p8 > 0 ? dense->second * 1e3 / p8 : 0.0, p1 > 0 ? one->second * 1e3 / p1 : 0.0);
        }
    }
    return 0;
}
