/*
 * Fills in the header of a new recording and keeps finished ones in a folder of limited size.
 * StartReplay resets the whole Replay, so it has to run before any frame is recorded. KeepReplay
 * picks a free name, saves, and only then clears out old files.
 */
#include "run/ReplayShelf.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "core/GameVersion.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Screen.h"
#include "scenes/Scenes.h"

namespace fs = std::filesystem;

uint64_t LevelFileHash(int32_t level) {
    std::ifstream in(Scenes::LevelFilePath(level), std::ios::binary);
    if (!in) return 0;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Fnv1a64(bytes.data(), bytes.size());
}

void StartReplay(Replay& replay, const RunOptions& options) {
    // Must come first, as it wipes the replay. It also brings the experience and upgrades from the
    // profile, which the options do not carry; the lines below then put the options' values over
    // the rest.
    StartReplay(replay);
    replay.level = options.level;
    replay.difficulty = static_cast<int32_t>(options.difficulty);
    replay.gameType = static_cast<int32_t>(options.gameType);
    replay.seed = options.seed;
    replay.levelHash = LevelFileHash(options.level);
}

void StartReplay(Replay& replay) {
    replay = Replay{};
    replay.gameVersion = CorvantaVersion();
    replay.seed = Scenes::LevelSeed();
    replay.width = Screen::width;
    replay.height = Screen::height;
    replay.touch = Engine::config().touchMode;
    if (US::ins) {
        // The profile counts levels from 0 and the replay from 1: iLevel 4 is recorded as level 5.
        replay.level = US::ins->iLevel + 1;
        replay.difficulty = static_cast<int32_t>(US::ins->levelDifficulty);
        replay.gameType = static_cast<int32_t>(US::ins->gameType);
        replay.exp = US::ins->iExp;
        replay.turretUpg = US::ins->iTurretLevelUpg;
        replay.gasUpg = US::ins->iGasLevelUpg;
    }
    // Taken last because it depends on the level chosen above.
    replay.levelHash = LevelFileHash(replay.level);
}

void KeepReplay(const Replay& replay, const std::string& saveDir, const std::string& result) {
    const fs::path dir = fs::path(saveDir) / "replays";
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // UTC, so the names do not jump back when local clocks change.
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    char level[16];
    std::snprintf(level, sizeof level, "Level_%03d", replay.level);
    // Two games ended in the same second keep both.
    fs::path path;
    for (int n = 0;; ++n) {
        path = dir / (std::string(stamp) + (n ? "-" + std::to_string(n) : "") + "_" + level + "_" +
                      result + ".cvr");
        if (!fs::exists(path, ec)) break;
    }
    // A failed save returns here, so no older replay is given up for one that was not written.
    if (!replay.Save(path.string())) return;
    // Oldest first: by the time written, then by name (which begins with the date).
    std::vector<std::pair<fs::file_time_type, fs::path>> kept;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".cvr")
            kept.push_back({entry.last_write_time(ec), entry.path()});
    std::sort(kept.begin(), kept.end());
    // With 22 files, i = 0 and 1 pass (1 + 20 < 22) and the two oldest go. The sum stands on the
    // left because kept.size() - kReplaysKept would wrap around with fewer than 20 files.
    for (size_t i = 0; i + kReplaysKept < kept.size(); ++i) fs::remove(kept[i].second, ec);
}
