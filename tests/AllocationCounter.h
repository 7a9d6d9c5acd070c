#pragma once
// Counts heap allocations made through the global allocation functions, which the test
// program replaces (tests/platform/AllocationTest.cpp), and the blocks SDL allocates for
// itself (its renderer, its event queue). Start, run steady frames, Stop.

#include <cstddef>

namespace AllocationCounter {
void Start();
// Stops counting; the number of allocations since Start.
size_t Stop();
}  // namespace AllocationCounter
