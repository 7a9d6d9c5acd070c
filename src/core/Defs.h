#pragma once
// Constants of the playing field and the three-digit number format of level names.

#include <cstdint>
#include <string>

class Defs {
  public:
    // Screen pixels counted per world unit when converting the safe-area insets.
    static constexpr float GAME_PIXELS_PER_UNIT = 128.0f;
    static constexpr float CELL_COUNT_X = 16.0f;
    static constexpr float CELL_COUNT_Y = 10.0f;
    static constexpr float GAME_ASPECT_RATIO = 1.6f;

    // 7 -> "007", 42 -> "042", 123 -> "123".
    static std::string GetString000(int32_t i);
};
