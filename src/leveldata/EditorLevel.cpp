/*
 * Builds, edits and writes out the level being edited. Blank or FromData gives the starting value,
 * the Extend methods and RemoveWay change the ways, and ToText turns the whole into level file
 * text that Check hands to the loader. The way edits do not touch the grid, so SyncRoads has to
 * run after them, before Check or ToText, or the loader finds roads and ways that disagree.
 */
#include "leveldata/EditorLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// At most `decimals` decimals and no trailing zeros, so the same level gives the same bytes.
std::string Num(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    // Zeros are stripped only behind a decimal point; without this test a text like "100" would
    // shrink to "1". With two decimals, 2.5 goes "2.50" to "2.5", and 3 goes "3.00" to "3." to
    // "3".
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A tiny negative number rounds to minus zero: -0.04 with one decimal gives "-0.0", then "-0",
    // and is written as "0".
    return s == "-0" ? "0" : s;
}

char GridChar(ParcelMngr::ParcelStates s) {
    switch (s) {
        case ParcelMngr::ParcelStates::Disable:
            return '#';
        case ParcelMngr::ParcelStates::Way:
            return '=';
        default:
            return '.';
    }
}

}  // namespace

EditorLevel EditorLevel::Blank() {
    EditorLevel level;
    for (auto& row : level.grid) row.fill(ParcelMngr::ParcelStates::Empty);
    level.grid[0].fill(ParcelMngr::ParcelStates::Disable);
    return level;
}

EditorLevel EditorLevel::FromData(const LevelData& data) {
    EditorLevel level;
    level.grid = data.grid;
    level.ways = data.ways;
    level.iLevelStartCoin = data.iLevelStartCoin;
    level.iLevelStartLife = data.iLevelStartLife;
    level.theme = data.theme;
    for (size_t w = 0; w < data.waves.size(); ++w) {
        EditorWave wave;
        wave.fWaitTime = data.waves[w].fWaitTime;
        const auto& wws = data.waves[w].listWaveWays;
        for (size_t k = 0; k < wws.size(); ++k) {
            EditorWaveWay ww;
            // The loaded data keeps way indices in a table beside the waves; here each index moves
            // into its wave-way. An entry the table lacks falls back to way 0.
            ww.way = w < data.waveWayIndex.size() && k < data.waveWayIndex[w].size()
                         ? data.waveWayIndex[w][k]
                         : 0;
            ww.attacks = wws[k].listWaveAtack;
            wave.ways.push_back(std::move(ww));
        }
        level.waves.push_back(std::move(wave));
    }
    return level;
}

void EditorLevel::SyncRoads() {
    // Old road goes first, so parcels a way has left become free. Blocked parcels stay blocked
    // unless a ground way passes them below, which turns them into road.
    for (auto& row : grid)
        for (auto& s : row)
            if (s == ParcelMngr::ParcelStates::Way) s = ParcelMngr::ParcelStates::Empty;
    for (const LevelWayData& w : ways) {
        if (w.wayType != Way::WayTypes::WayGround) continue;
        for (size_t i = 0; i < w.points.size(); ++i) {
            auto x0 = static_cast<int32_t>(w.points[i].x), y0 = static_cast<int32_t>(w.points[i].y);
            auto x1 = x0, y1 = y0;
            // The last point has no successor and is its own end, so a way of a single point still
            // marks its one parcel.
            if (i + 1 < w.points.size()) {
                x1 = static_cast<int32_t>(w.points[i + 1].x);
                y1 = static_cast<int32_t>(w.points[i + 1].y);
            }
            // Only straight steps mark parcels; a diagonal is the loader's to report.
            if (x0 != x1 && y0 != y1) x1 = x0, y1 = y0;
            // The lower bound comes first whichever way the segment runs: from (5, 2) to (2, 2) it
            // marks x 2 to 5 in row 2. Parcels off the grid are skipped.
            for (int32_t x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
                for (int32_t y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
                    if (x >= 0 && x < kX && y >= 0 && y < kY)
                        grid[static_cast<size_t>(y)][static_cast<size_t>(x)] =
                            ParcelMngr::ParcelStates::Way;
        }
    }
}

bool EditorLevel::ExtendGround(int32_t w, int32_t x, int32_t y) {
    if (w < 0 || w >= static_cast<int32_t>(ways.size()) || x < 0 || x >= kX || y < 0 || y >= kY)
        return false;
    auto& pts = ways[static_cast<size_t>(w)].points;
    const Vector2 p{static_cast<float>(x), static_cast<float>(y)};
    if (!pts.empty()) {
        const Vector2 last = pts.back();
        if (last == p || (last.x != p.x && last.y != p.y)) return false;
        // A straight run stays one segment: the middle point of three in a line goes.
        if (pts.size() >= 2) {
            const Vector2 before = pts[pts.size() - 2];
            const bool sameLine =
                (before.x == last.x && last.x == p.x) || (before.y == last.y && last.y == p.y);
            // Neither product is negative while the way goes on in the same direction. With (1,
            // 2), (4, 2) and a new (7, 2), 3 * 3 = 9 and (4, 2) is dropped. Turning back to (2, 2)
            // gives 3 * -2 = -6 and (4, 2) stays, since without it parcels 3 and 4 would leave the
            // way.
            const bool onward = (last.x - before.x) * (p.x - last.x) >= 0 &&
                                (last.y - before.y) * (p.y - last.y) >= 0;
            if (sameLine && onward) pts.pop_back();
        }
    }
    pts.push_back(p);
    return true;
}

bool EditorLevel::ExtendAir(int32_t w, Vector2 p) {
    if (w < 0 || w >= static_cast<int32_t>(ways.size())) return false;
    auto& pts = ways[static_cast<size_t>(w)].points;
    if (!pts.empty() && pts.back() == p) return false;
    pts.push_back(p);
    return true;
}

void EditorLevel::RemoveWay(int32_t w) {
    if (w < 0 || w >= static_cast<int32_t>(ways.size())) return;
    ways.erase(ways.begin() + w);
    for (EditorWave& wave : waves) {
        // Wave-ways on the removed way must go before the others are renumbered. With way 1
        // removed, an entry on way 2 becomes 1; done the other way round, it would be taken for
        // the removed one and erased. A wave can end up with no ways, which the loader refuses.
        std::erase_if(wave.ways, [w](const EditorWaveWay& ww) { return ww.way == w; });
        for (EditorWaveWay& ww : wave.ways)
            if (ww.way > w) ww.way -= 1;
    }
}

std::string EditorLevel::ToText() const {
    std::string o = "{\n  \"theme\": \"" + theme + "\",\n  \"grid\": [\n";
    for (int32_t r = 0; r < kY; ++r) {
        // The file shows the field as on screen: top row first.
        const auto& row = grid[static_cast<size_t>(kY - 1 - r)];
        o += "    \"";
        for (auto s : row) o += GridChar(s);
        o += r + 1 < kY ? "\",\n" : "\"\n";
    }
    o += "  ],\n  \"ways\": [\n";
    for (size_t w = 0; w < ways.size(); ++w) {
        o += "    {\"wayType\": \"" + Way::ToString(ways[w].wayType) + "\", \"points\": [";
        for (size_t i = 0; i < ways[w].points.size(); ++i)
            o += (i ? ", [" : "[") + Num(ways[w].points[i].x, 1) + ", " +
                 Num(ways[w].points[i].y, 1) + "]";
        o += w + 1 < ways.size() ? "]},\n" : "]}\n";
    }
    o += "  ],\n  \"waves\": [\n";
    for (size_t v = 0; v < waves.size(); ++v) {
        const EditorWave& wave = waves[v];
        o += "    {\"fWaitTime\": " + Num(wave.fWaitTime, 2) + ", \"ways\": [\n";
        for (size_t k = 0; k < wave.ways.size(); ++k) {
            const EditorWaveWay& ww = wave.ways[k];
            o += "        {\"way\": " + std::to_string(ww.way) + ", \"attacks\": [\n";
            for (size_t a = 0; a < ww.attacks.size(); ++a) {
                const WaveAttack& at = ww.attacks[a];
                // Numbers are rounded on their way into the text, and Check judges the rounded
                // ones: an fSpeed of 0.004 is written as 0 and refused, because a speed must be
                // above 0.
                o += "            {\"enemyType\": \"" + EnemyInfo::ToString(at.enemyType) +
                     "\", \"iCount\": " + std::to_string(at.iCount) +
                     ", \"fHealth\": " + Num(at.fHealth, 2) + ", \"fSpeed\": " + Num(at.fSpeed, 2) +
                     ", \"fDistanceToNext\": " + Num(at.fDistanceToNext, 2);
                // The loader takes this key as optional, so a zero wait is left out to keep the
                // line short.
                if (at.fAttackWaitTime != 0.0f)
                    o += ", \"fAttackWaitTime\": " + Num(at.fAttackWaitTime, 2);
                o += ", \"iKillCoin\": " + std::to_string(at.iKillCoin) +
                     ", \"iKillExp\": " + std::to_string(at.iKillExp) + "}";
                o += a + 1 < ww.attacks.size() ? ",\n" : "\n";
            }
            o += k + 1 < wave.ways.size() ? "        ]},\n" : "        ]}\n";
        }
        o += v + 1 < waves.size() ? "    ]},\n" : "    ]}\n";
    }
    o += "  ],\n  \"iLevelStartCoin\": " + std::to_string(iLevelStartCoin) +
         ",\n  \"iLevelStartLife\": " + std::to_string(iLevelStartLife) + "\n}\n";
    return o;
}

// Going through the text means the check covers exactly what a saved file would hold, rounding
// included. fileName only labels the messages; no file is read or written.
std::optional<LevelData> EditorLevel::Check(const std::string& fileName, std::string& error) const {
    return ParseLevelText(fileName, ToText(), error);
}
