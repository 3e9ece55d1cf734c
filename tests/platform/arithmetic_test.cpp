// The arithmetic of the platform layer: the x87 precision set in every thread, the exact
// reduction of angles and the whole powers rounded once, and the platform's functions on
// arguments where mingw-w64's own were wrong and glibc's are right.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "platform/accurate_math.h"
#include "platform/arithmetic.h"

namespace {

// Whether 1 + 2^-63 survives in long double: it does only with the 64-bit significand.
bool extendedSignificand() {
    volatile long double tiny = 0x1p-63L;
    volatile long double sum = 1.0L + tiny;
    return sum != 1.0L;
}

// What Windows may start a thread with: the precision control at 53 bits.
void setDoublePrecision() {
    unsigned short control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    control = static_cast<unsigned short>((control & ~0x0300U) | 0x0200U);
    __asm__ volatile("fldcw %0" : : "m"(control));
}

void prepareFrom53Bits(bool& before, bool& after) {
    setDoublePrecision();
    before = extendedSignificand();
    prepareArithmetic();
    after = extendedSignificand();
}

TEST(Arithmetic, PrepareSetsTheExtendedPrecisionInEachThread) {
    bool before = true, after = false;
    prepareFrom53Bits(before, after);
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
    bool threadBefore = true, threadAfter = false;
    std::thread worker([&] { prepareFrom53Bits(threadBefore, threadAfter); });
    worker.join();
    EXPECT_FALSE(threadBefore);
    EXPECT_TRUE(threadAfter);
}

// Correctly rounded values (from 300-bit arithmetic); glibc's agree, mingw-w64's did not.
struct Angle {
    double x;
    double sine, cosine, tangent;  // NAN where not checked
};

TEST(Arithmetic, FunctionsOfAnglesAreCorrectlyRounded) {
    const Angle cases[] = {
        {-174686.2, -0x1.c410d3043d74bp-1, NAN, NAN},
        {337117466.0, 0x1.563ac9b3fb461p-1, NAN, NAN},  // x87 fsin: 2,908 ulps off
        {354177.6, 0x1.54739d2b36324p-1, NAN, NAN},
        {12.4957912516132, -0x1.20da65970d8b5p-4, NAN, NAN},
        {6.2832830256735654, 0x1.99dc6f0d4a08fp-14, NAN, NAN},  // near 2 pi
        {12.56666457335635, 0x1.343d042d4b63cp-12, NAN, NAN},
        {95491677.0, NAN, -0x1.be9d7d7d961c3p-1, NAN},  // x87 fcos: 542 ulps off
        {92967647.0, NAN, -0x1.d268f2d7d9b6ep-1, NAN},
        {1683605.7, NAN, 0x1.f0d949a7b3ae3p-2, NAN},
        {-98457706.0, NAN, NAN, -0x1.5dc902e815395p-1},
        {13.459467, NAN, NAN, 0x1.3e10e8470a3a7p+0},
        {3.8506097, NAN, NAN, 0x1.b7344f0166d9dp-1},
    };
    for (const Angle& c : cases) {
        if (!std::isnan(c.sine)) {
            EXPECT_EQ(accurateSine(c.x), c.sine) << c.x;
            EXPECT_EQ(sine(c.x), c.sine) << c.x;
        }
        if (!std::isnan(c.cosine)) {
            EXPECT_EQ(accurateCosine(c.x), c.cosine) << c.x;
            EXPECT_EQ(cosine(c.x), c.cosine) << c.x;
        }
        if (!std::isnan(c.tangent)) {
            EXPECT_EQ(accurateTangent(c.x), c.tangent) << c.x;
            EXPECT_EQ(tangent(c.x), c.tangent) << c.x;
        }
    }
}

// Every quadrant of both signs, against the library where every library is right to about
// an ulp of 1 (small angles).
TEST(Arithmetic, ReductionAgreesWithTheLibraryOnEveryQuadrant) {
    for (double x = -40; x <= 40; x += 0.0137) {
        EXPECT_NEAR(accurateSine(x), std::sin(x), 0x1p-52) << x;
        EXPECT_NEAR(accurateCosine(x), std::cos(x), 0x1p-52) << x;
        EXPECT_NEAR(accurateTangent(x), std::sin(x) / std::cos(x), 0x1p-30 * (1 + std::fabs(accurateTangent(x))))
            << x;
    }
    EXPECT_EQ(accurateSine(0.0), 0.0);
    EXPECT_TRUE(std::signbit(accurateSine(-0.0)));
    EXPECT_EQ(accurateCosine(0.0), 1.0);
    EXPECT_TRUE(std::isnan(accurateSine(NAN)));
}

struct Power {
    double x;
    int32_t n;
    double value;  // correctly rounded
};

TEST(Arithmetic, WholePowersAreRoundedOnce) {
    const Power cases[] = {
        {5.45, 3, 0x1.43c1db22d0e57p+7},  // 161.878625 and a little: the tie of its seventh digit
        {0.0075455, 3, 0x1.cd477e699370ap-22},
        {-7074.407, 3, -0x1.49bd2c0e96aa8p+38},
        {38976.718, 3, 0x1.aed47c7632022p+45},
        {1.3581604, -2, 0x1.15912702ff435p-1},
        {-782544.8, -2, 0x1.cba4cdb17c0bep-40},
        {4.7011093, -2, 0x1.72abea466be47p-5},
        {-1.5, -3, -0x1.2f684bda12f68p-2},
        {0.1, -7, 0x1.312cffffffffep+23},
        {3.0, 40, 0x1.517168a4523fdp+63},
        {1.0000001, 1000000, 0x1.1aec7b1e2b426p+0},
        {0.7, -1000, 0x1.7cdfef7a68b13p+514},
        {-2.0, 3, -8.0},
        {10.0, -320, 0x0.00000000007e8p-1022},  // below the normal range
        {1e300, 2, INFINITY},
        {7.0, 0, 1.0},
    };
    for (const Power& c : cases) EXPECT_EQ(wholePower(c.x, c.n), c.value) << c.x << "^" << c.n;
    for (const Power& c : cases) {
        if (c.n == 3 || c.n == -2) {
            EXPECT_EQ(power(c.x, c.n), c.value) << c.x << "^" << c.n;
        }
    }
}

bool sameBits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// Sums next to every midpoint the first rounding can land on (the error at half a double
// step, a few extended steps either side), at powers of two, among the subnormals, at the
// largest doubles, with infinities, NaNs and zeros of both signs, and random sums of every
// size and both signs.
TEST(Arithmetic, ExtendedSumIsTheX87Sum) {
    std::vector<std::pair<double, double>> cases;
    std::mt19937_64 random(63);
    std::uniform_real_distribution<double> unit(1, 2);
    std::uniform_int_distribution<int> exponent(-1074, 1023), offset(-40, 40), steps(-6, 6);
    for (int k = 0; k < 200000; ++k) {
        const double p = std::ldexp(unit(random), exponent(random) / (k % 4 == 0 ? 1 : 8));
        const double u = std::ldexp(1.0, std::ilogb(p) - 52);
        const double sign = k % 2 == 0 ? 1 : -1;
        // Half a step of p, moved by a few extended steps (u/2^11) and by the last bits.
        const double near = (0.5 + steps(random) * 0x1p-12) * u + offset(random) * std::ldexp(u, -64);
        cases.emplace_back(p, sign * near);
        cases.emplace_back(p, sign * (near + std::ldexp(unit(random), -(k % 70)) * p));
        cases.emplace_back(p, std::ldexp(unit(random), exponent(random)) * sign);
    }
    const double special[] = {0.0,
                              -0.0,
                              1.0,
                              -1.0,
                              0x1p-1022,
                              0x1p-1074,
                              -0x1p-1074,
                              DBL_MAX,
                              -DBL_MAX,
                              0x1p-960,
                              0x1.0000000000001p-960,
                              0x1p1023,
                              INFINITY,
                              -INFINITY,
                              NAN,
                              -NAN,
                              0x1p-53,
                              0x1.8p-53,
                              0x1.0000000000001p-53,
                              0x1p-54,
                              1e300,
                              3e-308};
    for (double p : special)
        for (double q : special) cases.emplace_back(p, q);
    for (int k = -1070; k < 1024; k += 7) {
        const double two = std::ldexp(1.0, k);  // sums that land next to a power of two
        cases.emplace_back(two, -std::ldexp(0x1.0008p0, k - 54));
        cases.emplace_back(two, -std::ldexp(1.0, k - 54));
        cases.emplace_back(two - std::ldexp(1.0, k - 53), std::ldexp(0x1.fffp0, k - 55));
    }
    int mismatches = 0;
    for (const auto& [p, q] : cases) {
        if (!sameBits(extendedSum(p, q), x87Sum(p, q)) && ++mismatches <= 10)
            ADD_FAILURE() << std::hexfloat << p << " + " << q << ": " << extendedSum(p, q) << " against "
                          << x87Sum(p, q);
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
