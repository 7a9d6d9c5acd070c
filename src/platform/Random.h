#pragma once
// Seeded uniform random numbers. The generator is our own small PCG so that a seed plays the
// same way on every platform and standard library.

#include <cstdint>

namespace Random {
void InitState(uint32_t seed);
uint32_t NextUInt();
// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// Float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
// Float in [0, 1].
float value();
}  // namespace Random
