#pragma once
// A hash of what decides how a level goes on: every enemy in play (position, health), every
// turret (kind, level, shooting priority, position), every projectile in flight (position),
// the coins, lives, experience, wave and state of the level. Drawing and sound leave it
// alone, so two machines that play the same game agree on it bit for bit. 0 when no level
// is loaded.

#include <cstdint>

uint64_t LevelStateHash();
