#pragma once
// The level the editor works on: grid, ways, waves, start coins and lives, in the terms of
// the level file. Whole values are copied for undo, so it holds no pointers. Road parcels
// belong to the ground ways: SyncRoads marks every parcel a ground way passes and frees the
// rest. The text it writes is a level file in the README's layout, and the game's own loader
// is the only judge of whether it is a valid one.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "leveldata/LevelFile.h"

struct EditorWaveWay {
    int32_t way = 0;  // index into EditorLevel::ways
    std::vector<WaveAttack> attacks;
};

struct EditorWave {
    float fWaitTime = 6.0f;
    std::vector<EditorWaveWay> ways;
};

struct EditorLevel {
    static constexpr int32_t kX = LevelData::kCountX;
    static constexpr int32_t kY = LevelData::kCountY;

    // grid[y][x], y = 0 the bottom row.
    std::array<std::array<ParcelMngr::ParcelStates, kX>, kY> grid{};
    std::vector<LevelWayData> ways;
    std::vector<EditorWave> waves;
    int32_t iLevelStartCoin = 60;
    int32_t iLevelStartLife = 10;
    std::string theme = "grassland";  // the land (StageTheme.h)

    // A free field with its bottom row blocked (the bottom bar covers it), no ways, no waves.
    static EditorLevel Blank();
    static EditorLevel FromData(const LevelData& data);

    // Road parcels exactly where ground ways pass.
    void SyncRoads();
    // Extends ground way `w` to parcel (x, y) along its row or column, every parcel between
    // becoming part of it; the first press starts it. False (nothing changes) for a parcel
    // off the last one's row and column, or the last one itself.
    bool ExtendGround(int32_t w, int32_t x, int32_t y);
    // Appends a point to air way `w`; false for the point it already ends on.
    bool ExtendAir(int32_t w, Vector2 p);
    // Drops way `w` and every wave-way on it; later ways move down one index.
    void RemoveWay(int32_t w);

    // The level file text: pretty-printed, the grid top row first, one way per line, one
    // attack per line.
    std::string ToText() const;
    // The text through the game's loader: the loaded level, or nothing with `error` set to the
    // loader's line ("Level_007.json: waves[0].ways[0].attacks[0].iCount: must be >= 1").
    std::optional<LevelData> Check(const std::string& fileName, std::string& error) const;
};
