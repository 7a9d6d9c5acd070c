// The simulation's sines, arc tangents, logarithms and powers: the same bits on every machine
// (this suite also runs on the ARM64 build), correctly rounded, and the C library's answers
// at zeros, infinities and NaN.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/StableMath.h"

namespace {

uint32_t Bits(float v) {
    return std::bit_cast<uint32_t>(v);
}

// Correctly rounded to float: the long double value (64 or 113 bits) rounded once more.
float Rounded(long double v) {
    return static_cast<float>(v);
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kPi = 0x1.921fb6p+1f;
constexpr float kHalfPi = 0x1.921fb6p+0f;

}  // namespace

// Bits written down once: a machine whose arithmetic or library leaks into these functions
// gives others.
TEST(StableMath, GivesTheSameBitsOnEveryMachine) {
    struct Trig {
        float x, sin, cos;
    };
    for (const Trig& c : {Trig{0x1p-1f, 0x1.eaee88p-2f, 0x1.c1528p-1f},
                          Trig{-0x1.6p+1f, -0x1.86d224p-2f, -0x1.d93e2ap-1f},
                          Trig{0x1.921fb6p+1f, -0x1.777a5cp-24f, -0x1p+0f},
                          Trig{0x1.921fb6p-1f, 0x1.6a09e6p-1f, 0x1.6a09e6p-1f},
                          Trig{-0x1.f44p+9f, -0x1.fd948cp-1f, 0x1.8dbff8p-4f}}) {
        EXPECT_EQ(Bits(StableMath::Sin(c.x)), Bits(c.sin)) << c.x;
        EXPECT_EQ(Bits(StableMath::Cos(c.x)), Bits(c.cos)) << c.x;
    }
    struct Angle {
        float y, x, a;
    };
    for (const Angle& c :
         {Angle{1.0f, -1.0f, 0x1.2d97c8p+1f}, Angle{-3.0f, -4.0f, -0x1.3fc176p+1f},
          Angle{0x1.0624dep-10f, -20.0f, 0x1.921e12p+1f}, Angle{7.0f, 0.25f, 0x1.88fc22p+0f}})
        EXPECT_EQ(Bits(StableMath::Atan2(c.y, c.x)), Bits(c.a)) << c.y << " " << c.x;
    EXPECT_EQ(Bits(StableMath::Log(0x1.0624dep-10f)), Bits(-0x1.ba18aap+2f));
    EXPECT_EQ(Bits(StableMath::Log(1234.5f)), Bits(0x1.c79436p+2f));
    EXPECT_EQ(Bits(StableMath::Pow(1.15f, 7)), Bits(0x1.547b84p+1f));
    EXPECT_EQ(Bits(StableMath::Pow(1.15f, -3)), Bits(0x1.50a5fap-1f));
}

// Every quadrant, both branches of the arc tangent and the whole range of exponents the game
// meets, against the long double functions rounded to float.
TEST(StableMath, RoundsCorrectlyOverTheGamesRanges) {
    for (int i = 0; i <= 20000; ++i) {
        const float x = -20.0f + 40.0f * static_cast<float>(i) / 20000.0f;
        ASSERT_EQ(Bits(StableMath::Sin(x)), Bits(Rounded(std::sin(static_cast<long double>(x)))))
            << x;
        ASSERT_EQ(Bits(StableMath::Cos(x)), Bits(Rounded(std::cos(static_cast<long double>(x)))))
            << x;
    }
    for (int i = 0; i <= 150; ++i)
        for (int j = 0; j <= 150; ++j) {
            const float y = -9.0f + 18.0f * static_cast<float>(i) / 150.0f;
            const float x = -9.0f + 18.0f * static_cast<float>(j) / 150.0f;
            ASSERT_EQ(
                Bits(StableMath::Atan2(y, x)),
                Bits(Rounded(std::atan2(static_cast<long double>(y), static_cast<long double>(x)))))
                << y << " " << x;
        }
    for (int i = 1; i <= 20000; ++i) {
        const float x = std::ldexp(1.0f + static_cast<float>(i % 1000) / 1000.0f, i % 60 - 30);
        ASSERT_EQ(Bits(StableMath::Log(x)), Bits(Rounded(std::log(static_cast<long double>(x)))))
            << x;
    }
    for (int i = 0; i <= 2000; ++i)
        for (int n = -12; n <= 40; ++n) {
            const float b = 0.5f + static_cast<float>(i) / 1000.0f;
            ASSERT_EQ(Bits(StableMath::Pow(b, n)),
                      Bits(Rounded(std::pow(static_cast<long double>(b), n))))
                << b << "^" << n;
        }
}

TEST(StableMath, ZerosInfinitiesAndNaNAsTheCLibraryGivesThem) {
    EXPECT_EQ(Bits(StableMath::Sin(-0.0f)), Bits(-0.0f));
    EXPECT_EQ(StableMath::Cos(-0.0f), 1.0f);
    EXPECT_TRUE(std::isnan(StableMath::Sin(kInf)));
    EXPECT_TRUE(std::isnan(StableMath::Cos(-kInf)));
    struct Angle {
        float y, x, a;
    };
    for (const Angle& c :
         {Angle{0.0f, 0.0f, 0.0f}, Angle{-0.0f, 0.0f, -0.0f}, Angle{0.0f, -0.0f, kPi},
          Angle{-0.0f, -0.0f, -kPi}, Angle{0.0f, -1.0f, kPi}, Angle{-0.0f, -1.0f, -kPi},
          Angle{1.0f, 0.0f, kHalfPi}, Angle{-1.0f, -0.0f, -kHalfPi}, Angle{kInf, 1.0f, kHalfPi},
          Angle{1.0f, kInf, 0.0f}, Angle{-1.0f, -kInf, -kPi}, Angle{kInf, kInf, kPi / 4.0f},
          Angle{-kInf, -kInf, -0x1.2d97c8p+1f}, Angle{1e-40f, 1e30f, 0.0f}})
        EXPECT_EQ(Bits(StableMath::Atan2(c.y, c.x)), Bits(c.a)) << c.y << " " << c.x;
    EXPECT_TRUE(std::isnan(StableMath::Atan2(std::nanf(""), 1.0f)));
    EXPECT_EQ(StableMath::Log(0.0f), -kInf);
    EXPECT_EQ(StableMath::Log(kInf), kInf);
    EXPECT_TRUE(std::isnan(StableMath::Log(-1.0f)));
    EXPECT_EQ(StableMath::Log(1.0f), 0.0f);
    EXPECT_EQ(StableMath::Pow(std::nanf(""), 0), 1.0f);
    EXPECT_EQ(StableMath::Pow(2.0f, 200), kInf);
    EXPECT_EQ(StableMath::Pow(2.0f, -3), 0.125f);
}
