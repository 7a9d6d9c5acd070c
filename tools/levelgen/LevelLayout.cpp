#include "LevelLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"

namespace {

// Walks tried for one road before the layout is given up and started afresh.
constexpr int32_t kTries = 400;

}  // namespace

void LevelLayout::Clear() {
    for (int32_t y = 0; y < kH; ++y)
        rows[static_cast<size_t>(y)] = std::string(static_cast<size_t>(kW), y == 0 ? '#' : '.');
    ways.clear();
    roads_.clear();
}

bool LevelLayout::Inside(Cell c) {
    // Row 0 lies under the bottom bar and is never road.
    return c.x >= 0 && c.x < kW && c.y >= 1 && c.y < kH;
}

bool LevelLayout::OnBorder(Cell c) {
    return c.x == 0 || c.x == kW - 1 || c.y == kH - 1;
}

// Cells outside the field count as no road, so callers can probe neighbours without checking
// bounds.
bool LevelLayout::IsRoad(Cell c) const {
    return Inside(c) && rows[static_cast<size_t>(c.y)][static_cast<size_t>(c.x)] == '=';
}

bool LevelLayout::CanJoin(Cell j, int32_t dx, int32_t dy, size_t& index) const {
    if (roads_.empty()) return false;
    const Path& main = roads_.front();
    auto it = std::find(main.begin(), main.end(), j);
    if (it == main.end()) return false;
    index = static_cast<size_t>(it - main.begin());
    // Both ends are refused because the neighbours on either side are read next.
    if (index == 0 || index + 1 >= main.size()) return false;
    // Enough of the first road left that the joining enemies still have a way to walk.
    if (main.size() - 1 - index < 6) return false;
    Cell a = main[index - 1], b = main[index + 1];
    // Straight across the arrival: both road neighbours lie on the perpendicular axis.
    bool across = dx != 0 ? (a.x == j.x && b.x == j.x) : (a.y == j.y && b.y == j.y);
    if (!across) return false;
    // No crossroads: the far side of the junction stays free.
    return !IsRoad({j.x + dx, j.y + dy});
}

namespace {

using Dir = LevelLayout::Dir;

Dir Turn(Dir d, int32_t side) {
    return side > 0 ? Dir{-d.dy, d.dx} : Dir{d.dy, -d.dx};
}

}  // namespace

// The road is built from designed features rather than random steps: long straights, single
// bends, hairpins (the road turns back two rows over, so a turret between the two stretches
// covers both) and bumps (the road steps around an island of parcels, so a turret on the island
// covers three stretches). Each feature is a few legs; a leg that cannot be walked ends the try.
std::vector<LevelLayout::Leg> LevelLayout::Feature(Dir dir, bool side) {
    using Leg = LevelLayout::Leg;
    std::vector<Leg> legs;
    const int32_t s = Random::Range(0, 2) == 0 ? 1 : -1;
    int32_t kind = Random::Range(0, side ? 2 : 10);
    switch (kind) {
        case 0:
        case 1:
        case 2:
            legs.push_back({dir, Random::Range(3, 10)});  // a straight
            break;
        case 3:
        case 4:
            legs.push_back({Turn(dir, s), Random::Range(2, 6)});  // a bend
            break;
        case 5:
        case 6:
        case 7:
            legs.push_back({Turn(dir, s), 2});  // a hairpin
            legs.push_back({Dir{-dir.dx, -dir.dy}, Random::Range(3, 8)});
            break;
        default: {
            const int32_t depth = Random::Range(2, 4), width = Random::Range(2, 4);
            legs.push_back({Turn(dir, s), depth});  // a bump around an island
            legs.push_back({dir, width});
            legs.push_back({Turn(dir, -s), depth});
            legs.push_back({dir, 2});
            break;
        }
    }
    return legs;
}

LevelLayout::Path LevelLayout::Walk(bool join, int32_t minLen, int32_t maxLen) const {
    Cell start;
    Dir dir;
    switch (Random::Range(0, 3)) {
        case 0:
            start = {0, Random::Range(1, kH - 1)};
            dir = {1, 0};
            break;
        case 1:
            start = {kW - 1, Random::Range(1, kH - 1)};
            dir = {-1, 0};
            break;
        default:
            start = {Random::Range(1, kW - 1), kH - 1};
            dir = {0, -1};
            break;
    }
    if (IsRoad(start)) return {};
    for (Dir d : {Dir{1, 0}, Dir{-1, 0}, Dir{0, 1}, Dir{0, -1}})
        if (IsRoad({start.x + d.dx, start.y + d.dy})) return {};

    Path path{start};
    auto inPath = [&](Cell c) { return std::find(path.begin(), path.end(), c) != path.end(); };
    // The road first comes in from its border.
    std::vector<Leg> legs{{dir, Random::Range(2, 5)}};
    size_t leg = 0;
    int32_t left = legs[0].cells;
    while (static_cast<int32_t>(path.size()) <= maxLen) {
        if (left <= 0) {
            if (++leg >= legs.size()) {
                legs = Feature(dir, join);
                leg = 0;
            }
            left = legs[leg].cells;
        }
        const Dir d = legs[leg].dir;
        const Cell last = path.back();
        const Cell n{last.x + d.dx, last.y + d.dy};
        if (!Inside(n) || inPath(n) || IsRoad(n)) return {};
        const bool border = OnBorder(n);
        if (border) {
            // A road leaves the field only when it is long enough, heading out.
            const bool outward = (n.x == 0 && d.dx < 0) || (n.x == kW - 1 && d.dx > 0) ||
                                 (n.y == kH - 1 && d.dy > 0);
            if (join || !outward || static_cast<int32_t>(path.size()) + 1 < minLen) return {};
        }
        const Cell ahead{n.x + d.dx, n.y + d.dy};
        size_t joinIndex = 0;
        const bool joins = join && IsRoad(ahead) &&
                           static_cast<int32_t>(path.size()) + 1 >= minLen &&
                           CanJoin(ahead, d.dx, d.dy, joinIndex);
        // Clearance: no road beside the new cell but the one it came from (and the road it is
        // about to join).
        for (Dir sd : {Dir{1, 0}, Dir{-1, 0}, Dir{0, 1}, Dir{0, -1}}) {
            const Cell m{n.x + sd.dx, n.y + sd.dy};
            if (m == last || (joins && m == ahead)) continue;
            if (IsRoad(m) || inPath(m)) return {};
        }
        path.push_back(n);
        dir = d;
        --left;
        if (border) return path;
        if (joins) {
            const Path& main = roads_.front();
            path.insert(path.end(), main.begin() + static_cast<std::ptrdiff_t>(joinIndex),
                        main.end());
            return path;
        }
    }
    return {};
}

// Needs at least one cell, since Corners reads both ends. Cells shared with a joined road are
// simply marked again.
void LevelLayout::AddRoad(const Path& cells) {
    for (Cell c : cells) rows[static_cast<size_t>(c.y)][static_cast<size_t>(c.x)] = '=';
    roads_.push_back(cells);
    LevelWayData way;
    way.wayType = Way::WayTypes::WayGround;
    way.points = Corners(cells);
    ways.push_back(std::move(way));
}

// Keeps the two ends and each bend: (0,3), (1,3), (2,3), (2,4), (2,5) becomes (0,3), (2,3), (2,5).
std::vector<Vector2> LevelLayout::Corners(const Path& cells) {
    std::vector<Vector2> pts;
    auto pt = [](Cell c) { return Vector2{static_cast<float>(c.x), static_cast<float>(c.y)}; };
    pts.push_back(pt(cells.front()));
    for (size_t i = 1; i + 1 < cells.size(); ++i) {
        Cell a = cells[i - 1], b = cells[i], c = cells[i + 1];
        bool straight = (a.x == b.x && b.x == c.x) || (a.y == b.y && b.y == c.y);
        if (!straight) pts.push_back(pt(b));
    }
    pts.push_back(pt(cells.back()));
    return pts;
}

LevelWayData LevelLayout::AirLane() const {
    // Half-unit steps keep the lane's numbers short in the file.
    auto half = [](int32_t lo, int32_t hi) {
        return static_cast<float>(Random::Range(lo, hi)) * 0.5f;
    };
    // A point on the field's edge: 0 left, 1 right, 2 top; above the bottom bar.
    auto edge = [&](int32_t side) {
        if (side == 0) return Vector2{-0.5f, half(3, 19)};
        if (side == 1) return Vector2{kW - 0.5f, half(3, 19)};
        return Vector2{half(2, 30), kH - 0.5f};
    };
    LevelWayData way;
    way.wayType = Way::WayTypes::WayAir;
    // Leaves by another edge than it came in by, far enough away that the lane crosses the
    // field rather than clipping a corner.
    Vector2 a, b;
    for (int32_t t = 0; t < 50; ++t) {
        const int32_t from = Random::Range(0, 3);
        int32_t to = Random::Range(0, 2);
        if (to >= from) ++to;
        a = edge(from);
        b = edge(to);
        if (Vector2::Distance(a, b) >= 11.0f) break;
    }
    way.points.push_back(a);
    // One to four turning points, spread between entry and exit and pushed off the straight
    // line, so that lanes swing across the field.
    const int32_t turns = Random::Range(1, 5);
    for (int32_t i = 1; i <= turns; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(turns + 1);
        Vector2 p{a.x + (b.x - a.x) * t + half(-6, 7), a.y + (b.y - a.y) * t + half(-5, 6)};
        p.x = std::clamp(std::round(p.x * 2.0f) * 0.5f, 0.5f, kW - 1.5f);
        p.y = std::clamp(std::round(p.y * 2.0f) * 0.5f, 1.5f, kH - 1.5f);
        if (!(p.x == way.points.back().x && p.y == way.points.back().y)) way.points.push_back(p);
    }
    way.points.push_back(b);
    return way;
}

bool LevelLayout::Make(int32_t groundWays, bool joinRoads, int32_t airWays, int32_t sceneryCount) {
    for (int32_t attempt = 0; attempt < 20; ++attempt) {
        // Also removes the roads of a failed attempt, which would otherwise block the new ones.
        Clear();
        bool ok = true;
        for (int32_t g = 0; g < groundWays && ok; ++g) {
            bool side = g > 0;
            Path p;
            for (int32_t t = 0; t < kTries && p.empty(); ++t) {
                if (!side)
                    p = Walk(false, 24, 46);
                else if (joinRoads)
                    p = Walk(true, 4, 22);
                else
                    p = Walk(false, 18, 34);
            }
            if (p.empty())
                ok = false;
            else
                AddRoad(p);
        }
        if (!ok) continue;
        for (int32_t a = 0; a < airWays; ++a) ways.push_back(AirLane());
        int32_t placed = 0;
        // Draws that hit a road or an already blocked cell are used up, so a crowded field may get
        // fewer than sceneryCount; the layout is still accepted.
        for (int32_t t = 0; t < 200 && placed < sceneryCount; ++t) {
            Cell c{Random::Range(0, kW), Random::Range(1, kH)};
            char& ch = rows[static_cast<size_t>(c.y)][static_cast<size_t>(c.x)];
            if (ch != '.') continue;
            ch = '#';
            ++placed;
        }
        return true;
    }
    // The rows and ways of the last failed attempt are left in place, so they must not be used
    // after false.
    return false;
}

std::vector<std::array<int32_t, 2>> LevelLayout::RoadCells() const {
    std::vector<std::array<int32_t, 2>> cells;
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x)
            if (IsRoad({x, y})) cells.push_back({x, y});
    return cells;
}

int32_t LevelLayout::DoubleSpots() const {
    int32_t spots = 0;
    for (int32_t y = 1; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x) {
            if (rows[static_cast<size_t>(y)][static_cast<size_t>(x)] != '.') continue;
            bool found = false;
            for (const Path& road : roads_) {
                int32_t lo = -1, hi = -1;
                for (size_t i = 0; i < road.size(); ++i)
                    if (std::abs(road[i].x - x) <= 1 && std::abs(road[i].y - y) <= 1) {
                        if (lo < 0) lo = static_cast<int32_t>(i);
                        hi = static_cast<int32_t>(i);
                    }
                found = found || (lo >= 0 && hi - lo >= 6);
            }
            spots += found ? 1 : 0;
        }
    return spots;
}

int32_t LevelLayout::RoadGroups() const {
    const size_t n = roads_.size();
    std::vector<size_t> group(n);
    for (size_t i = 0; i < n; ++i) group[i] = i;
    auto near = [](const Path& a, const Path& b) {
        for (Cell p : a)
            for (Cell q : b)
                if (std::abs(p.x - q.x) + std::abs(p.y - q.y) <= 3) return true;
        return false;
    };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (near(roads_[i], roads_[j])) {
                const size_t from = group[j], to = group[i];
                for (size_t& g : group)
                    if (g == from) g = to;
            }
    std::vector<size_t> distinct(group);
    std::sort(distinct.begin(), distinct.end());
    return static_cast<int32_t>(std::unique(distinct.begin(), distinct.end()) - distinct.begin());
}
