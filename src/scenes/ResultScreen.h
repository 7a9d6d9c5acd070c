#pragma once
// The level's result screen: score lines, three stars with their thresholds, and the finish,
// share and rate buttons, on three panels that slide in one after another.

class GameEnd;
class Level;
class Transform;

// Builds the screen under `canvas`, wires it to `level` (gameEndScr) and leaves it hidden.
GameEnd* BuildResultScreen(Level* level, Transform* canvas);
