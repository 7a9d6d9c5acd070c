#pragma once
// Writes a generated level as the text of a level file, laid out like the hand-made ones: the
// theme first, the grid top row first, one way per line, one attack per line. Numbers are rounded
// to what a designer would write (whole health, speeds to two decimals) so that the same level
// always gives the same bytes. Wave-ways without attacks are left out: a wave names only the ways
// it uses, and an announced way shows arrows.

#include <cstdint>
#include <string>
#include <vector>

#include "LevelLayout.h"
#include "enemies/Wave.h"

class Way;

class LevelWriter {
  public:
    // `builtWays[i]` is the scene way of `layout.ways[i]`.
    static std::string Text(const LevelLayout& layout, const std::vector<Wave>& waves,
                            const std::vector<Way*>& builtWays, int32_t iLevelStartCoin,
                            int32_t iLevelStartLife, const std::string& theme);
    // A number with at most `decimals` decimals and no trailing zeros.
    static std::string Num(double v, int32_t decimals);
};
