#pragma once
// The next-wave preview of a level's play screen: a box of three rows (enemy picture, count,
// total health) that slides in before each wave, standing in the corner of the field that
// hides the least of the ways, or in a margin beside the field where the screen has one.

#include "leveldata/LevelFile.h"

class MenuNextWave;
class RectTransform;
class Transform;

// Builds the preview under `canvas`, above what the canvas holds so far; it keeps clear of
// the play screen's `topButtons` where they stand in a column down the right margin.
MenuNextWave* BuildNextWavePanel(Transform* canvas, const LevelData& data,
                                 const RectTransform* topButtons);
