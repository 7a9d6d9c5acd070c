#pragma once
// The level's result screen: score lines, three stars with their thresholds, and the finish,
// share and rate buttons, on three panels that slide in one after another.

#include <cstdint>

class GameEnd;
class Level;

// Builds the screen on a canvas of its own above the play screen and every panel of the
// level, wires it to `level` (gameEndScr) and leaves it hidden.
// `iWaveCount` sizes its leak report, which a button on the last panel opens.
GameEnd* BuildResultScreen(Level* level, int32_t iWaveCount);
