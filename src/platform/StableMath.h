#pragma once
// Sines, cosines, arc tangents, logarithms and whole powers that give the same bits on every
// machine. The C library's float versions differ between machines (atan2f gives other bits
// on ARM64 than on x86-64, and libraries pick faster variants by processor), and a replay
// recorded on one machine must play back the same on another. These work in double precision
// with nothing but IEEE additions, multiplications and divisions, then round once to float,
// so they give the correctly rounded value in all but astronomically rare cases (the C
// library's float versions round the other way now and then: atan2f about one call in six).

#include <cstdint>

namespace StableMath {
float Sin(float x);
float Cos(float x);
// The angle of (x, y) in radians, in [-pi, pi], with the C library's signs of zero and
// infinities.
float Atan2(float y, float x);
// The natural logarithm.
float Log(float x);
// base to the n-th power.
float Pow(float base, int32_t n);
}  // namespace StableMath
