#pragma once
// Level files (data/levels/Level_NNN.json): the grid, the ways, the waves, the start coins and
// lives, and optionally the land the level stands on. The loader checks every field and reports the
// first fault in one line:
//   "Level_007.json: waves[3].ways[0].attacks[2].iCount: must be >= 1"
// (file name, JSON path, what is wrong). The README describes the format.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battlefield/ParcelMngr.h"
#include "battlefield/Way.h"
#include "enemies/Wave.h"
#include "platform/Math.h"

// One way as the file gives it: waypoints in parcel coordinates, (0, 0) the centre of the
// bottom-left parcel, (15, 9) the centre of the top-right one.
struct LevelWayData {
    Way::WayTypes wayType = Way::WayTypes::WayGround;
    std::vector<Vector2> points;
};

struct LevelData {
    static constexpr int32_t kCountX = 16;
    static constexpr int32_t kCountY = 10;

    // grid[y][x] with y = 0 the bottom row, as the parcel grid is addressed.
    std::array<std::array<ParcelMngr::ParcelStates, kCountX>, kCountY> grid{};
    std::vector<LevelWayData> ways;
    // The waves with every WaveWay::way still unset; waveWayIndex[w][k] is the index in `ways`
    // of wave w's k-th wave-way.
    std::vector<Wave> waves;
    std::vector<std::vector<int32_t>> waveWayIndex;
    int32_t iLevelStartCoin = 0;
    int32_t iLevelStartLife = 10;
    // The land: one of the stage themes (StageTheme.h); a file without one is grassland.
    std::string theme = "grassland";

    // The waves with their wave-ways pointing at the built ways (same order as `ways`).
    std::vector<Wave> WavesOn(const std::vector<Way*>& builtWays) const;
    // World position of a point in parcel coordinates on the 16 x 10 field (no depth).
    static Vector3 ParcelPointToWorld(Vector2 p);
};

// Reads and checks a level file. On failure returns nothing and sets `error` to one line.
std::optional<LevelData> LoadLevelFile(const std::string& path, std::string& error);
// The same for a file's text; `fileName` starts the error line.
std::optional<LevelData> ParseLevelText(const std::string& fileName, const std::string& text,
                                        std::string& error);

// The file name of a level scene: "Level_007" -> "Level_007.json".
std::string LevelFileName(const std::string& sceneName);
