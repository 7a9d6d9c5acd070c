// corvanta_levelgen: makes level files Level_NNN.json from a seed.
//
//   corvanta_levelgen --first 6 --last 100 --seed 1 --out data/levels
//
// Per level: a field of our own procedural design (LevelLayout), the waves of the wave
// generator (WaveMngrHelper) on that field's ways with the level's curve and budgets
// (LevelPlan), enemy kinds and paces (EnemyKindPass), and the file text (LevelWriter). The
// text goes through the game's own loader before it is written; a level that fails is made
// again from the next sub-seed, and a file that fails is never written. Everything follows
// from the seed and the level number, so the same command gives the same bytes.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "EnemyKindPass.h"
#include "LevelLayout.h"
#include "LevelPlan.h"
#include "LevelWriter.h"
#include "battlefield/Way.h"
#include "core/Defs.h"
#include "core/LevelName.h"
#include "enemies/Wave.h"
#include "enemies/WaveMngrHelper.h"
#include "leveldata/LevelFile.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kAttempts = 20;
constexpr int32_t kLayoutDraws = 24;
constexpr float kMostShared = 0.4f;

struct Args {
    int32_t first = 6;
    int32_t last = 100;
    uint32_t seed = 1;
    std::string out = "data/levels";
    std::string tuning;  // per-level health factors from the balance runs
};

const char* kUsage =
    "usage: corvanta_levelgen [--first N] [--last M] [--seed S] [--out DIR]\n"
    "  --first N   first level number to make (1 to 100, default 6)\n"
    "  --last M    last level number to make (N to 100, default 100)\n"
    "  --seed S    seed of every random choice (1 to 4294967295, default 1)\n"
    "  --out DIR   folder for the Level_NNN.json files (default data/levels)\n"
    "  --tuning F  per-level health factors, a JSON object {\"6\": 1.0, ...} (default none)\n";

// Accepts only a string that is a number to its very end, so 12x is refused. A value too large for
// strtoll comes back as the largest long long, which the range test turns down for the limits used
// here. On failure `out` is left as it was.
bool ParseNumber(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (*end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool Parse(int argc, char** argv, Args& a, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--help") {
            error.clear();
            return false;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + flag;
            return false;
        }
        std::string value = argv[++i];
        long long n = 0;
        if (flag == "--first" && ParseNumber(value, 1, 100, n)) {
            a.first = static_cast<int32_t>(n);
        } else if (flag == "--last" && ParseNumber(value, 1, 100, n)) {
            a.last = static_cast<int32_t>(n);
        } else if (flag == "--seed" && ParseNumber(value, 1, 4294967295LL, n)) {
            a.seed = static_cast<uint32_t>(n);
        } else if (flag == "--out") {
            a.out = value;
        } else if (flag == "--tuning") {
            a.tuning = value;
        } else {
            error = "bad flag or value: " + flag + " " + value;
            return false;
        }
    }
    if (a.last < a.first) {
        error = "--last must not be below --first";
        return false;
    }
    return true;
}

// A seed of its own for every level and attempt, never 0 (which would read the clock).
uint32_t SeedFor(uint32_t seed, int32_t level, int32_t attempt) {
    // The seed fills the upper half, and level and attempt are spread over all 64 bits by the
    // multiplications, so that nearby levels and attempts start from very different values.
    uint64_t z = (static_cast<uint64_t>(seed) << 32) ^
                 (static_cast<uint64_t>(level) * 0x9e3779b97f4a7c15ULL) ^
                 (static_cast<uint64_t>(attempt) * 0xbf58476d1ce4e5b9ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // Folds the upper half into the lower, so that all 64 mixed bits have a say in the 32 that are
    // kept.
    auto s = static_cast<uint32_t>(z ^ (z >> 32));
    return s == 0 ? 1 : s;
}

// The ways of the layout as scene objects tagged "Way", where the wave generator looks for
// them; each way measures its own length factor when it is created.
std::vector<Way*> BuildWayScene(const LevelLayout& layout) {
    // The builder holds the layout by reference, so this scene may be loaded only while that
    // layout is alive.
    SceneManager::Register("LevelGen", [&layout] {
        GameObject* root = GameObject::Create("Ways");
        for (size_t w = 0; w < layout.ways.size(); ++w) {
            GameObject* go = GameObject::Create("Way " + std::to_string(w + 1), root->transform);
            go->tag = "Way";
            auto* way = go->AddComponent<Way>();
            way->wayType = layout.ways[w].wayType;
            for (size_t i = 0; i < layout.ways[w].points.size(); ++i) {
                GameObject* p = GameObject::Create("Point " + std::to_string(i), go->transform);
                p->transform->localPosition =
                    LevelData::ParcelPointToWorld(layout.ways[w].points[i]);
                way->listPoints.push_back(p);
            }
        }
    });
    SceneManager::LoadSceneNow("LevelGen");
    std::vector<Way*> ways;
    // LevelWriter numbers ways by their place in this list, so it has to come in the order of
    // layout.ways, which is the order of creation above.
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Way"))
        ways.push_back(go->GetComponent<Way>());
    return ways;
}

// An empty `text` marks a failed attempt; main tests it to decide whether to try again.
struct Made {
    std::string text;
    std::string summary;
};

using RoadSet = std::set<std::array<int32_t, 2>>;

// Shared road parcels over all the road parcels of the two levels.
float Shared(const RoadSet& a, const RoadSet& b) {
    size_t both = 0;
    for (const auto& c : a) both += b.count(c);
    const size_t all = a.size() + b.size() - both;
    return all ? static_cast<float>(both) / static_cast<float>(all) : 0.0f;
}

RoadSet RoadsOf(const LevelLayout& layout) {
    const auto cells = layout.RoadCells();
    return {cells.begin(), cells.end()};
}

// One level from one sub-seed; empty text (and the reason) when it did not come out whole.
// Of several fields drawn, the one with the most spots where a turret covers two stretches
// is kept, among those that share at most 40% of their road parcels with any level before.
Made MakeLevel(int32_t level, uint32_t seed, float tuning, const std::vector<RoadSet>& before,
               RoadSet& roads, std::string& why) {
    Random::InitState(seed);
    LevelPlan plan = LevelPlan::For(level);
    LevelLayout layout;
    bool found = false;
    int32_t bestScore = -1;
    for (int32_t draw = 0; draw < kLayoutDraws; ++draw) {
        LevelLayout candidate;
        if (!candidate.Make(plan.iGroundWays, plan.bJoinRoads, plan.iAirWays, plan.iScenery))
            continue;
        const RoadSet cells = RoadsOf(candidate);
        float most = 0.0f;
        for (const RoadSet& other : before) most = std::max(most, Shared(cells, other));
        if (most > kMostShared) continue;
        const int32_t score = std::min(candidate.DoubleSpots(), 14);
        if (score > bestScore) {
            bestScore = score;
            layout = candidate;
            found = true;
        }
    }
    if (!found) {
        why = "no field found that shares little enough road with the levels before";
        return {};
    }
    roads = RoadsOf(layout);
    // Roads a player must hold apart split the defence: the level's health is shared out
    // over them, and the balance runs' factor comes on top.
    const float split = std::pow(static_cast<float>(std::max(1, layout.RoadGroups())), -0.8f);
    for (AttackMult& m : plan.listAttackMult) m.fMult *= split * tuning;
    std::vector<Way*> builtWays = BuildWayScene(layout);
    if (builtWays.size() != layout.ways.size()) {
        why = "the ways did not build";
        return {};
    }

    std::vector<Wave> waves;
    WaveMngrHelper helper;
    helper.iTotalWaveCount = plan.iTotalWaveCount;
    helper.iCoinToDistribute = plan.iCoinToDistribute;
    helper.iExpToDistribute = plan.iExpToDistribute;
    helper.listAttackMult = plan.listAttackMult;
    helper.CreateLevel(waves);
    std::vector<float> mults;
    for (int32_t i = 0; i < plan.iTotalWaveCount; ++i) {
        helper.CalculateAttackMult(i);
        mults.push_back(helper.fMultHealth);
    }
    EnemyKindPass::Apply(waves, mults, level);
    EnemyKindPass::Crowd(waves, level);

    std::string name = LevelName::File(level);
    Made m;
    m.text = LevelWriter::Text(layout, waves, builtWays, plan.iLevelStartCoin, plan.iLevelStartLife,
                               plan.theme);
    std::string error;
    auto data = ParseLevelText(name, m.text, error);
    if (!data) {
        why = error;
        return {};
    }
    for (int32_t x = 0; x < LevelData::kCountX; ++x)
        if (data->grid[0][static_cast<size_t>(x)] != ParcelMngr::ParcelStates::Disable) {
            why = "the bottom row is not blocked";
            return {};
        }
    const WaveTotals totals = TotalsOf(data->waves);
    int32_t ground = 0;
    for (const LevelWayData& w : data->ways) ground += w.wayType == Way::WayTypes::WayGround;
    m.summary =
        name + ": " + std::to_string(data->waves.size()) + " waves, " + std::to_string(ground) +
        " ground + " + std::to_string(data->ways.size() - static_cast<size_t>(ground)) +
        " air ways, health " + std::to_string(static_cast<int64_t>(totals.fHp)) + ", coins " +
        std::to_string(totals.iCoin) + " + " + std::to_string(data->iLevelStartCoin) +
        " at start, exp " + std::to_string(totals.iExp);
    return m;
}

// Writes to a .tmp file beside the target and renames it at the end, so a write that breaks off
// leaves an earlier level file untouched.
bool WriteFile(const fs::path& path, const std::string& text) {
    fs::path tmp = path;
    tmp += ".tmp";
    {
        // Binary mode keeps line ends as they are, so the bytes do not differ between platforms.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        // Flushing here brings out late errors such as a full disk before the rename. The block
        // then closes the stream, as Windows may refuse to rename an open file.
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    std::string error;
    if (!Parse(argc, argv, args, error)) {
        if (!error.empty()) std::fprintf(stderr, "corvanta_levelgen: %s\n", error.c_str());
        std::fputs(kUsage, error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }
    std::error_code ec;
    fs::create_directories(args.out, ec);
    if (!fs::is_directory(args.out)) {
        std::fprintf(stderr, "corvanta_levelgen: cannot make the folder %s\n", args.out.c_str());
        return 1;
    }

    EngineConfig config;
    config.headless = true;
    config.render = false;
    config.audio = false;
    config.memoryPrefs = true;
    config.fixedDeltaTime = 1.0f / 60.0f;
    config.seed = args.seed;
    if (!Engine::Init(config)) return 1;

    // Per-level health factors found by the balance runs; 1 where none is given.
    std::map<int32_t, float> tuning;
    if (!args.tuning.empty()) {
        std::ifstream in(args.tuning);
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (!j.is_object()) {
            std::fprintf(stderr, "corvanta_levelgen: %s: not a JSON object of level factors\n",
                         args.tuning.c_str());
            return 2;
        }
        for (const auto& [key, value] : j.items())
            if (value.is_number()) tuning[std::atoi(key.c_str())] = value.get<float>();
    }
    // The roads of the levels before the first one made, as they stand in the folder.
    std::vector<RoadSet> before;
    for (int32_t n = 1; n < args.first; ++n) {
        std::string error;
        auto data = LoadLevelFile((fs::path(args.out) / LevelName::File(n)).string(), error);
        if (!data) continue;
        RoadSet cells;
        for (int32_t y = 0; y < LevelData::kCountY; ++y)
            for (int32_t x = 0; x < LevelData::kCountX; ++x)
                if (data->grid[static_cast<size_t>(y)][static_cast<size_t>(x)] ==
                    ParcelMngr::ParcelStates::Way)
                    cells.insert({x, y});
        before.push_back(cells);
    }

    int failures = 0;
    for (int32_t level = args.first; level <= args.last; ++level) {
        Made made;
        std::string why;
        RoadSet roads;
        const float factor = tuning.count(level) ? tuning[level] : 1.0f;
        for (int32_t attempt = 0; attempt < kAttempts && made.text.empty(); ++attempt) {
            made = MakeLevel(level, SeedFor(args.seed, level, attempt), factor, before, roads, why);
            if (made.text.empty())
                std::fprintf(stderr, "Level_%s attempt %d: %s\n", Defs::GetString000(level).c_str(),
                             attempt + 1, why.c_str());
        }
        if (made.text.empty()) {
            ++failures;
            continue;
        }
        before.push_back(roads);
        fs::path path = fs::path(args.out) / LevelName::File(level);
        if (!WriteFile(path, made.text)) {
            std::fprintf(stderr, "corvanta_levelgen: cannot write %s\n", path.string().c_str());
            ++failures;
            continue;
        }
        std::printf("%s\n", made.summary.c_str());
    }
    Engine::Shutdown();
    return failures == 0 ? 0 : 1;
}
