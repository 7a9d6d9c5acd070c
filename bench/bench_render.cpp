// The software-rendered frame of a busy level: level 50 played by the reference player to a
// moment mid-fight (turrets built, a wave on the ways), then that frame drawn again and again
// off screen at a laptop's and a wide phone's size. Reports the draw calls a frame takes and
// the heap blocks SDL's renderer takes for it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/Backend.h"
#include "platform/Debug.h"
#include "run/Autoplay.h"

namespace {

constexpr int64_t kMidFight = 3000;  // frames played before the measured one

void BM_SoftwareFrameLevel50(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("corvanta_bench_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    RunOptions o;
    o.level = 50;
    o.seed = 1;
    o.dataDir = std::string(CORVANTA_SOURCE_DIR) + "/data/levels";
    o.assetsDir = std::string(CORVANTA_SOURCE_DIR) + "/assets";
    o.width = static_cast<int>(state.range(0));
    o.height = static_cast<int>(state.range(1));
    o.screenshot = (dir / "last.png").string();  // a picture to save: every frame is drawn
    int calls = 0;
    double blocks = 0;
    o.afterFrame = [&state, &calls, &blocks](int64_t frames) {
        if (frames < kMidFight) return true;
        const size_t before = Backend::LibraryAllocations();
        for (auto _ : state) Backend::RenderFrame();
        blocks = static_cast<double>(Backend::LibraryAllocations() - before) /
                 static_cast<double>(state.iterations());
        calls = Backend::DrawCalls();
        return false;
    };
    Debug::SetQuiet(true);
    std::ostringstream out;
    RunAutoplay(o, out);
    state.counters["draw_calls"] = calls;
    state.counters["sdl_blocks"] = blocks;  // heap blocks SDL takes per drawn frame
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SoftwareFrameLevel50)
    ->Args({1280, 720})
    ->Args({2400, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
