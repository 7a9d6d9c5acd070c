#pragma once
// The field of a generated level: a 16 x 10 grid of free, blocked and road parcels and the ways
// over it. Ground roads enter from the left, right or top border, run in designed features
// (straights, bends, hairpins, bumps around an island) and leave through a border; a side road
// may start at another border and join the first road, a choke point from which both follow it
// to its exit. Roads never touch each other except where one joins another, so every road tile
// reads clearly. Air lanes come in by one edge and leave by another through one to four turns.
// Blocked parcels are scattered as scenery; the bottom row stays blocked for the bottom bar.
// Every choice is drawn from Random.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "leveldata/LevelFile.h"

class LevelLayout {
  public:
    static constexpr int32_t kW = LevelData::kCountX;
    static constexpr int32_t kH = LevelData::kCountY;

    // rows[y][x], y = 0 the bottom row; '.' free, '#' blocked, '=' road.
    std::array<std::string, kH> rows;
    // Ground ways first (the first road, then side roads), then air lanes.
    std::vector<LevelWayData> ways;

    // A layout with `groundWays` ground ways (1 to 3; side roads join the first road when
    // `joinRoads`, else they run on their own) and `airWays` air lanes. False when the tries
    // allowed found none; the caller may try again, Random having moved on.
    bool Make(int32_t groundWays, bool joinRoads, int32_t airWays, int32_t sceneryCount);

    // Ground road parcels as (x, y), y = 0 the bottom row.
    std::vector<std::array<int32_t, 2>> RoadCells() const;
    // Free parcels within a parcel (the eight around it) of two stretches of road at least six
    // cells apart along the road: spots where one turret covers two stretches.
    int32_t DoubleSpots() const;
    // How many groups of ground roads a player must hold apart: roads that join, or pass
    // within three parcels of each other, share a group.
    int32_t RoadGroups() const;

    struct Dir {
        int32_t dx = 0;
        int32_t dy = 0;
    };
    struct Leg {
        Dir dir;
        int32_t cells = 0;
    };

  private:
    struct Cell {
        int32_t x = 0;
        int32_t y = 0;
        bool operator==(const Cell&) const = default;
    };
    using Path = std::vector<Cell>;

    bool IsRoad(Cell c) const;
    static bool Inside(Cell c);
    static bool OnBorder(Cell c);
    // Whether a road arriving in direction (dx, dy) may join the first road at `j`: a straight
    // stretch across the arrival, with enough road left to its exit. Sets the index of `j`.
    bool CanJoin(Cell j, int32_t dx, int32_t dy, size_t& index) const;
    // A walk from a border cell to a border, or (when `join`) onto the first road, whose whole
    // path it then follows; empty when it got stuck.
    Path Walk(bool join, int32_t minLen, int32_t maxLen) const;
    // The legs of one road feature, drawn from Random, heading `dir`; side roads take only
    // straights and bends.
    static std::vector<Leg> Feature(Dir dir, bool side);
    void AddRoad(const Path& cells);
    static std::vector<Vector2> Corners(const Path& cells);
    LevelWayData AirLane() const;
    void Clear();

    std::vector<Path> roads_;
};
