#pragma once
// The level's result screen: score lines, three stars with their thresholds, and the finish,
// share and rate buttons, on three panels that slide in one after another.

class GameEnd;
class Level;

// Builds the screen on a canvas of its own above the play screen and every panel of the
// level, wires it to `level` (gameEndScr) and leaves it hidden.
GameEnd* BuildResultScreen(Level* level);
