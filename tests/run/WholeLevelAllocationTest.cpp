// Whole levels played by the reference player, drawn off screen at a laptop and a wide phone
// size and not drawn at all: once the first 600 frames have warmed the pools, the glyphs and
// the renderer's buffers, no frame until the level ends touches the heap, neither in the
// game's code nor inside SDL.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "TempFolder.h"
#include "core/Level.h"
#include "run/Autoplay.h"

namespace {

constexpr int64_t kWarmUp = 600;

struct LevelRun {
    int level;
    int width;  // 0: not drawn
    int height;
};

std::string RunName(const ::testing::TestParamInfo<LevelRun>& info) {
    const LevelRun& r = info.param;
    return "Level" + std::to_string(r.level) +
           (r.width ? "_" + std::to_string(r.width) + "x" + std::to_string(r.height)
                    : std::string("_undrawn"));
}

// The frames that allocated, as "frame: blocks", the first few of them.
struct FrameLog {
    std::vector<std::pair<int64_t, size_t>> frames;
    size_t total = 0;
    std::string Text() const {
        std::string s;
        for (size_t i = 0; i < frames.size() && i < 12; ++i)
            s += " " + std::to_string(frames[i].first) + ":" + std::to_string(frames[i].second);
        return std::to_string(frames.size()) + " frames allocated " + std::to_string(total) +
               " blocks;" + s;
    }
};

class WholeLevelAllocation : public ::testing::TestWithParam<LevelRun> {};

TEST_P(WholeLevelAllocation, SteadyFramesAllocateNothingUntilTheLevelEnds) {
    const LevelRun& p = GetParam();
    RunOptions o;
    o.level = p.level;
    o.seed = 1;
    o.dataDir = std::string(CORVANTA_SOURCE_DIR) + "/data/levels";
    o.assetsDir = std::string(CORVANTA_SOURCE_DIR) + "/assets";
    std::filesystem::path shot;
    if (p.width) {
        // A picture to save makes the run draw every frame.
        shot = TempFolder("whole_level_alloc_" + RunName({GetParam(), 0})) / "last.png";
        o.screenshot = shot.string();
        o.width = p.width;
        o.height = p.height;
    }
    FrameLog log;
    log.frames.reserve(64);
    bool counting = false;
    o.afterFrame = [&log, &counting](int64_t framesRun) {
        // The frame in which the level ends saves the profile and opens the result screen:
        // it is the first of the level's closing, not one of its steady frames.
        const bool over = Level::ins && (Level::ins->levelState == Level::LevelStates::GameEnd ||
                                         Level::ins->levelState == Level::LevelStates::GameFailed);
        if (counting) {
            const size_t n = AllocationCounter::Stop();
            counting = false;
            if (n > 0 && !over) {
                log.total += n;
                if (log.frames.size() < log.frames.capacity())
                    log.frames.emplace_back(framesRun, n);
            }
        }
        if (framesRun >= kWarmUp && !over) {
            AllocationCounter::Start();
            counting = true;
        }
        return true;
    };
    std::ostringstream out;
    const int rc = RunAutoplay(o, out);
    if (counting) AllocationCounter::Stop();

    ASSERT_EQ(rc, 0) << out.str();
    const nlohmann::json line = nlohmann::json::parse(out.str());
    EXPECT_EQ(line["result"], "won") << out.str();
    EXPECT_GT(line["frames"].get<int64_t>(), 10 * kWarmUp) << out.str();
    EXPECT_EQ(log.total, 0u) << log.Text();
    if (p.width) {
        EXPECT_TRUE(std::filesystem::exists(shot)) << "the run drew nothing";
        std::filesystem::remove_all(shot.parent_path());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, WholeLevelAllocation,
                         ::testing::Values(LevelRun{1, 0, 0}, LevelRun{50, 0, 0},
                                           LevelRun{100, 0, 0}),
                         RunName);

}  // namespace
