/*
 * Draws numbers from one 64-bit state shared by all callers, so the order of calls decides who
 * gets which number. InitState restarts the sequence; the other functions draw through NextUInt().
 */
#include "platform/Random.h"

#include <chrono>

// PCG32 (XSH RR): small, fast, and the same sequence on every platform.
namespace {
uint64_t gState = 0x853c49e6748fea9bULL;
constexpr uint64_t kInc = 0xda3e39cb94b95bdbULL;
}  // namespace

namespace Random {

void InitState(uint32_t seed) {
    // Seed 0 takes the clock instead and so gives no repeatable sequence.
    if (seed == 0)
        seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() &
                                     0xffffffffu);
    gState = 0;
    NextUInt();
    gState += seed;
    NextUInt();
}

uint32_t NextUInt() {
    uint64_t old = gState;
    gState = old * 6364136223846793005ULL + kInc;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // With rot 0 the mask turns the left shift into 0; a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the mapping unbiased enough and identical everywhere.
    uint64_t r = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    // Range(1, 7) has span 6: a draw of 0x80000000 gives r = 3 and the result 4.
    return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

float Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

float value() {
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>(0xffffff);
}

}  // namespace Random
