#pragma once
// The enemies' part of a level scene: the wave manager with the level's waves, start coins and
// lives; the enemy template of the level's enemy pool (tag "Enemy", circle trigger, body
// sprite, health bar, a sprite set per kind); the explosion pool; the next-wave panel.

#include "leveldata/LevelFile.h"
#include "scenes/LevelScene.h"

class WaveMngr;

// Adds the content to the level scene being built by BuildLevelScene.
WaveMngr* BuildWaveContent(const LevelSceneParts& parts, const LevelData& data);
