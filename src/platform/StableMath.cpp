#include "platform/StableMath.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// pi / 2 in three parts; the first two hold 33 bits each, so k times them is exact for every
// k below 2^20 (arguments up to about 1.6 million).
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kLn2 = 0x1.62e42fefa39efp-1;
constexpr double kSqrtHalf = 0x1.6a09e667f3bcdp-1;
// One NaN for every undefined result: machines differ in the sign and payload of the NaN
// their arithmetic makes (x86-64 sets the sign of inf - inf, ARM64 does not).
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Taylor series on |r| <= pi / 4 (a little more where the quadrant was rounded the other way):
// the first left-out term is below 1e-19 of the sum.
double SinSeries(double r) {
    const double z = r * r;
    double p = 1.0 / 355687428096000.0;  // 1/17!
    p = p * z - 1.0 / 1307674368000.0;
    p = p * z + 1.0 / 6227020800.0;
    p = p * z - 1.0 / 39916800.0;
    p = p * z + 1.0 / 362880.0;
    p = p * z - 1.0 / 5040.0;
    p = p * z + 1.0 / 120.0;
    p = p * z - 1.0 / 6.0;
    return r + r * z * p;
}

double CosSeries(double r) {
    const double z = r * r;
    double p = 1.0 / 6402373705728000.0;  // 1/18!
    p = p * z - 1.0 / 20922789888000.0;
    p = p * z + 1.0 / 87178291200.0;
    p = p * z - 1.0 / 479001600.0;
    p = p * z + 1.0 / 3628800.0;
    p = p * z - 1.0 / 40320.0;
    p = p * z + 1.0 / 720.0;
    p = p * z - 1.0 / 24.0;
    p = p * z + 0.5;
    return 1.0 - z * p;
}

// The sine (quadrant 0) or cosine (quadrant 1) of x, as the series of its reduced argument.
double SinQuadrant(float x, int64_t shift) {
    const double d = x;
    const double k = std::nearbyint(d * kTwoOverPi);
    const double r = ((d - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    switch ((static_cast<int64_t>(k) + shift) & 3) {
        case 0:
            return SinSeries(r);
        case 1:
            return CosSeries(r);
        case 2:
            return -SinSeries(r);
        default:
            return -CosSeries(r);
    }
}

// atan(k / 32) for k = 0 .. 32.
constexpr double kAtanTable[33] = {
    0x0.0p+0,
    0x1.ffd55bba97625p-6,
    0x1.ff55bb72cfdeap-5,
    0x1.7ee182602f10fp-4,
    0x1.fd5ba9aac2f6ep-4,
    0x1.3d6eee8c6626cp-3,
    0x1.7b97b4bce5b02p-3,
    0x1.b90d7529260a2p-3,
    0x1.f5b75f92c80ddp-3,
    0x1.18bf5a30bf178p-2,
    0x1.362773707ebccp-2,
    0x1.530ad9951cd4ap-2,
    0x1.6f61941e4def1p-2,
    0x1.8b24d394a1b25p-2,
    0x1.a64eec3cc23fdp-2,
    0x1.c0db4c94ec9f0p-2,
    0x1.dac670561bb4fp-2,
    0x1.f40dd0b541418p-2,
    0x1.0657e94db30d0p-1,
    0x1.1255d9bfbd2a9p-1,
    0x1.1e00babdefeb4p-1,
    0x1.2958e59308e31p-1,
    0x1.345f01cce37bbp-1,
    0x1.3f13fb89e96f4p-1,
    0x1.4978fa3269ee1p-1,
    0x1.538f57b89061fp-1,
    0x1.5d58987169b18p-1,
    0x1.66d663923e087p-1,
    0x1.700a7c5784634p-1,
    0x1.78f6bbd5d315ep-1,
    0x1.819d0b7158a4dp-1,
    0x1.89ff5ff57f1f8p-1,
    0x1.921fb54442d18p-1,
};

// atan(t) for t in [0, 1]: the table's nearest point c plus atan((t - c) / (1 + t c)), whose
// argument stays within 1/64, where six terms of the series leave out less than 1e-21.
double AtanUnit(double t) {
    const double k = std::nearbyint(t * 32.0);
    const double c = k / 32.0;
    const double u = (t - c) / (1.0 + t * c);
    const double z = u * u;
    double p = -1.0 / 11.0;
    p = p * z + 1.0 / 9.0;
    p = p * z - 1.0 / 7.0;
    p = p * z + 1.0 / 5.0;
    p = p * z - 1.0 / 3.0;
    return kAtanTable[static_cast<int>(k)] + (u + u * z * p);
}

}  // namespace

namespace StableMath {

float Sin(float x) {
    if (!std::isfinite(x)) return kNaN;
    if (x == 0.0f) return x;  // keeps the sign of zero
    return static_cast<float>(SinQuadrant(x, 0));
}

float Cos(float x) {
    if (!std::isfinite(x)) return kNaN;
    return static_cast<float>(SinQuadrant(x, 1));
}

float Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return kNaN;
    const bool negY = std::signbit(y), negX = std::signbit(x);
    double a;
    if (y == 0.0f) {
        a = negX ? kPi : 0.0;
    } else if (std::isinf(x)) {
        if (std::isinf(y))
            a = negX ? 3.0 * kPi / 4.0 : kPi / 4.0;
        else
            a = negX ? kPi : 0.0;
    } else if (x == 0.0f || std::isinf(y)) {
        a = kHalfPi;
    } else {
        const double ax = std::fabs(static_cast<double>(x));
        const double ay = std::fabs(static_cast<double>(y));
        a = ay <= ax ? AtanUnit(ay / ax) : kHalfPi - AtanUnit(ax / ay);
        if (negX) a = kPi - a;
    }
    const float f = static_cast<float>(a);
    return negY ? -f : f;
}

float Log(float x) {
    if (std::isnan(x) || x < 0.0f) return kNaN;
    if (x == 0.0f) return -std::numeric_limits<float>::infinity();
    if (std::isinf(x)) return x;
    int e = 0;
    double m = std::frexp(static_cast<double>(x), &e);  // exact: x = m 2^e, m in [0.5, 1)
    if (m < kSqrtHalf) {
        m *= 2.0;
        --e;
    }
    // log m = 2 atanh(s) with |s| <= 0.172: eleven terms leave out less than 1e-18.
    const double s = (m - 1.0) / (m + 1.0);
    const double z = s * s;
    double p = 1.0 / 23.0;
    for (int n = 21; n >= 3; n -= 2) p = p * z + 1.0 / n;
    const double logM = 2.0 * s + 2.0 * s * z * p;
    return static_cast<float>(static_cast<double>(e) * kLn2 + logM);
}

float Pow(float base, int32_t n) {
    double result = 1.0, b = base;
    for (auto m = static_cast<uint32_t>(std::abs(static_cast<int64_t>(n))); m != 0; m >>= 1) {
        if (m & 1u) result *= b;
        b *= b;
    }
    return static_cast<float>(n < 0 ? 1.0 / result : result);
}

}  // namespace StableMath
