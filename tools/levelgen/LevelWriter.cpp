/*
 * Builds a level file's JSON by appending to one string in a fixed order: theme, grid, ways,
 * waves, then start coins and lives. Text walks the layout and the waves once and passes every
 * fractional value through Num, so equal input gives equal text. Waves point at their ways by
 * pointer, which the file replaces with positions, so the built ways must stand in the order of
 * the layout's ways.
 */
#include "LevelWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battlefield/Way.h"

std::string LevelWriter::Num(double v, int32_t decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    // Only zeros after a decimal point may go: 1.50 becomes 1.5 and 2.00 becomes 2, but 100
    // printed with no decimals must keep its zeros.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A tiny negative such as -0.001 at two decimals prints as -0.00 and is stripped to -0.
    if (s == "-0") s = "0";
    return s;
}

std::string LevelWriter::Text(const LevelLayout& layout, const std::vector<Wave>& waves,
                              const std::vector<Way*>& builtWays, int32_t iLevelStartCoin,
                              int32_t iLevelStartLife, const std::string& theme) {
    std::string o = "{\n  \"theme\": \"" + theme + "\",\n  \"grid\": [\n";
    for (int32_t r = 0; r < LevelLayout::kH; ++r) {
        // The file shows the field as on screen: top row first.
        o += "    \"" + layout.rows[static_cast<size_t>(LevelLayout::kH - 1 - r)] + "\"";
        o += r + 1 < LevelLayout::kH ? ",\n" : "\n";
    }
    o += "  ],\n  \"ways\": [\n";
    for (size_t w = 0; w < layout.ways.size(); ++w) {
        const LevelWayData& way = layout.ways[w];
        o += "    {\"wayType\": \"" + Way::ToString(way.wayType) + "\", \"points\": [";
        for (size_t i = 0; i < way.points.size(); ++i)
            o += (i ? ", [" : "[") + Num(way.points[i].x, 1) + ", " + Num(way.points[i].y, 1) + "]";
        o += w + 1 < layout.ways.size() ? "]},\n" : "]}\n";
    }
    o += "  ],\n  \"waves\": [\n";
    for (size_t v = 0; v < waves.size(); ++v) {
        const Wave& wave = waves[v];
        o += "    {\"fWaitTime\": " + Num(wave.fWaitTime, 2) + ", \"ways\": [\n";
        // Collected before writing, so that the comma test below knows the last entry even when
        // the wave's final ways have no attacks.
        std::vector<const WaveWay*> used;
        for (const WaveWay& ww : wave.listWaveWays)
            if (!ww.listWaveAtack.empty()) used.push_back(&ww);
        for (size_t k = 0; k < used.size(); ++k) {
            const WaveWay& ww = *used[k];
            auto it = std::find(builtWays.begin(), builtWays.end(), ww.way);
            auto index = static_cast<int32_t>(it - builtWays.begin());
            o += "        {\"way\": " + std::to_string(index) + ", \"attacks\": [\n";
            for (size_t a = 0; a < ww.listWaveAtack.size(); ++a) {
                const WaveAttack& at = ww.listWaveAtack[a];
                // Health is rounded before the floor of 1, so 0.3 becomes 0 and then 1. std::round
                // takes halves away from zero, 2.5 to 3.
                o += "            {\"enemyType\": \"" + EnemyInfo::ToString(at.enemyType) +
                     "\", \"iCount\": " + std::to_string(at.iCount) + ", \"fHealth\": " +
                     Num(std::max(1.0, std::round(static_cast<double>(at.fHealth))), 0) +
                     ", \"fSpeed\": " + Num(at.fSpeed, 2) +
                     ", \"fDistanceToNext\": " + Num(at.fDistanceToNext, 2);
                if (at.fAttackWaitTime > 0.0f)
                    o += ", \"fAttackWaitTime\": " + Num(at.fAttackWaitTime, 2);
                o += ", \"iKillCoin\": " + std::to_string(at.iKillCoin) +
                     ", \"iKillExp\": " + std::to_string(at.iKillExp) + "}";
                o += a + 1 < ww.listWaveAtack.size() ? ",\n" : "\n";
            }
            o += k + 1 < used.size() ? "        ]},\n" : "        ]}\n";
        }
        o += v + 1 < waves.size() ? "    ]},\n" : "    ]}\n";
    }
    o += "  ],\n  \"iLevelStartCoin\": " + std::to_string(iLevelStartCoin) +
         ",\n  \"iLevelStartLife\": " + std::to_string(iLevelStartLife) + "\n}\n";
    return o;
}
