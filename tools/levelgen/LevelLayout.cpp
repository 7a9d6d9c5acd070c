/*
 * Draws a random field by growing roads cell by cell, then adding air lanes and scattered blocked
 * cells. Make repeats Walk until a road fits and passes it to AddRoad, which marks the grid and
 * stores the turning points as a way. Later walks read the marked grid through IsRoad to keep
 * their distance, so each road has to be added before the next is walked. The first road stays at
 * the front of roads_, because joining roads look for it there. A road that cannot be placed
 * throws away the whole attempt.
 */
#include "LevelLayout.h"

#include <algorithm>

#include "platform/Random.h"

namespace {

// Walks tried for one road before the layout is given up and started afresh.
constexpr int32_t kTries = 400;

struct Dir {
    int32_t dx = 0;
    int32_t dy = 0;
};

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

LevelLayout::Path LevelLayout::Walk(bool join, int32_t minLen, int32_t maxLen) const {
    Cell start;
    Dir dir;
    switch (Random::Range(0, 3)) {
        // The ranges leave out the corners, so the first step inward never starts along a second
        // border.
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
    // A start beside an existing road would already break the gap between roads.
    for (Dir d : {Dir{1, 0}, Dir{-1, 0}, Dir{0, 1}, Dir{0, -1}})
        if (IsRoad({start.x + d.dx, start.y + d.dy})) return {};

    Path path{start};
    auto inPath = [&](Cell c) { return std::find(path.begin(), path.end(), c) != path.end(); };
    int32_t run = 1;
    // The straight length to aim for before a turn is preferred, 2 to 7 cells here.
    int32_t want = Random::Range(2, 8);
    // The length is tested before each step and does not include the tail taken over from a joined
    // road.
    while (static_cast<int32_t>(path.size()) <= maxLen) {
        Cell last = path.back();
        Dir left{-dir.dy, dir.dx}, right{dir.dy, -dir.dx};
        // Swapped half the time, so that neither side is favoured when both are open.
        if (Random::Range(0, 2) == 0) std::swap(left, right);
        std::array<Dir, 3> order{dir, left, right};
        // Once the wanted length is reached turns are tried first, but going straight remains
        // possible if both sides are blocked.
        if (run >= want && run >= 2) order = {left, right, dir};
        // A run of one cell may only go on straight, which keeps two bends from following each
        // other directly. The direction is repeated just to fill the array.
        if (run < 2) order = {dir, dir, dir};

        bool moved = false;
        for (Dir d : order) {
            Cell n{last.x + d.dx, last.y + d.dy};
            if (!Inside(n) || inPath(n) || IsRoad(n)) continue;
            bool border = OnBorder(n);
            if (border) {
                // A road leaves the field only when it is long enough, heading out.
                bool outward = (n.x == 0 && d.dx < 0) || (n.x == kW - 1 && d.dx > 0) ||
                               (n.y == kH - 1 && d.dy > 0);
                // Joining roads never touch a border after their start, and others only to leave,
                // so no road runs along the edge. The new cell is counted in the length.
                if (join || !outward || static_cast<int32_t>(path.size()) + 1 < minLen) continue;
            }
            Cell ahead{n.x + d.dx, n.y + d.dy};
            size_t joinIndex = 0;
            // The join is decided one cell early, while the new cell is still beside the road; the
            // clearance test has to know which neighbour to accept.
            bool joins = join && IsRoad(ahead) && static_cast<int32_t>(path.size()) + 1 >= minLen &&
                         CanJoin(ahead, d.dx, d.dy, joinIndex);
            // Clearance: no road beside the new cell but the one it came from (and the road
            // it is about to join).
            bool clear = true;
            for (Dir s : {Dir{1, 0}, Dir{-1, 0}, Dir{0, 1}, Dir{0, -1}}) {
                Cell m{n.x + s.dx, n.y + s.dy};
                if (m == last || (joins && m == ahead)) continue;
                // The walk's own cells count too, so a road cannot fold back against itself.
                if (IsRoad(m) || inPath(m)) clear = false;
            }
            if (!clear) continue;
            path.push_back(n);
            if (d.dx == dir.dx && d.dy == dir.dy) {
                ++run;
            } else {
                dir = d;
                run = 1;
                // Vertical runs aim for 2 to 4 cells, horizontal ones for up to 7, as the field is
                // wider than it is high.
                want = d.dx != 0 ? Random::Range(2, 8) : Random::Range(2, 5);
            }
            if (border) return path;
            if (joins) {
                const Path& main = roads_.front();
                // The copy starts at the junction cell itself, so the finished path is unbroken up
                // to the first road's exit.
                path.insert(path.end(), main.begin() + static_cast<std::ptrdiff_t>(joinIndex),
                            main.end());
                return path;
            }
            moved = true;
            break;
        }
        // A dead end drops the walk without backtracking; the caller starts a new one.
        if (!moved) return {};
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
    LevelWayData way;
    way.wayType = Way::WayTypes::WayAir;
    bool fromLeft = Random::Range(0, 2) == 0;
    // Cells are centred on whole numbers, so -0.5 and kW - 0.5 are the outer edges of the field.
    float x0 = fromLeft ? -0.5f : kW - 0.5f;
    float x1 = fromLeft ? kW - 0.5f : -0.5f;
    // Above the bottom bar: y from 1.5 to 9.
    way.points.push_back({x0, half(3, 19)});
    // The middle point has x from 4 to 11, well away from both sides.
    way.points.push_back({half(8, 23), half(3, 19)});
    way.points.push_back({x1, half(3, 19)});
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
