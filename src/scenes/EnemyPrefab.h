#pragma once
// The enemy template that fills a level's enemy pool, and the explosion an enemy leaves. The
// level scene builds with them; the combat fixtures of the tests and benchmarks reuse them, so
// what they measure is the enemy the game plays with.

#include "platform/Scene.h"

class Pooler;

// An enemy: tag "Enemy", a circle trigger of radius 0.3, its body sprite, a health bar above
// it and a sprite set per kind (the stand-in square where the art is missing). A killed enemy
// takes its explosion from `poolerExp`; with nullptr it leaves none.
Prefab EnemyPrefab(Pooler* poolerExp);

// A one-time explosion animation over explosion_00..11. Without the art it flashes the
// stand-in square for one frame and is free again at once.
Prefab EnemyExplosionPrefab();
