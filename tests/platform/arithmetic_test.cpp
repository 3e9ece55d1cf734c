// The arithmetic of the platform layer: the x87 precision set in every thread, the exact
// reduction of angles and the whole powers rounded once, the double-double functions
// against correctly rounded values (table cases, and libquadmath's 113-bit functions on
// random arguments) and against the C library's special cases, and the platform's
// functions on arguments where mingw-w64's own were wrong and glibc's are right.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "platform/accurate_math.h"
#include "platform/arithmetic.h"
#include "support/quad_reference.h"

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

struct Logarithm {
    double x, value;  // correctly rounded
};

struct RealPower {
    double x, y, value;  // correctly rounded
};

// Values from 400-bit arithmetic: next to 1 on both sides, at the edges of the table's
// rows, subnormals, the largest double; powers that overflow the double-double range or
// land among the subnormals, exact powers on a midpoint, and 99^x, which a library one
// ulp off turns into another digit of a session (the cosine of 3.7e14 magnifies it).
TEST(Arithmetic, LogarithmsAndPowersAreCorrectlyRounded) {
    const Logarithm logarithms[] = {
        {0x1.fffffffffffffp-1, -0x1.0000000000000p-53},
        {0x1.0000000000001p+0, 0x1.fffffffffffffp-53},
        {0x1.ff7ced916872bp-1, -0x1.064670d979b73p-10},
        {0x1.0100000000000p+0, 0x1.ff00aa2b10bc0p-9},
        {0x1.00fffffffffffp+0, 0x1.ff00aa2b109c2p-9},
        {0x1.ff00000000000p-1, -0x1.0040155d5889ep-9},
        {0x0.0000000000001p-1022, -0x1.74385446d71c3p+9},
        {0x1.fffffffffffffp+1023, 0x1.62e42fefa39efp+9},
        {0x1.0000000000000p+1, 0x1.62e42fefa39efp-1},
        {0x1.999999999999ap-4, -0x1.26bb1bbb55515p+1},
        {0x1.dcd6500000000p+29, 0x1.4b927f32bffb8p+4},
        {0x1.8000000000000p-1, -0x1.269621134db92p-2},
        {0x0.03cbf65c15df5p-1022, -0x1.644dc121474a4p+9},
        {0x1.d8e64b8d4ddafp+2, 0x1.0000000000000p+1},
        {1.0, 0.0},
    };
    for (const Logarithm& c : logarithms) {
        EXPECT_EQ(accurateLogarithm(c.x), c.value) << std::hexfloat << c.x;
        EXPECT_EQ(logarithm(c.x), c.value) << std::hexfloat << c.x;
    }
    EXPECT_FALSE(std::signbit(accurateLogarithm(1.0)));
    const RealPower powers[] = {
        {99.0, 0x1.d357b09cc79dbp+2, 0x1.53ec84f1dda01p+48},
        {2.0, 0.1, 0x1.125fbee250664p+0},
        {10.0, -5.5, 0x1.a86f0875fcf94p-19},
        {0.3, 7.77, 0x1.6afce1d618204p-14},
        {1.0000001, 123456.7, 0x1.032e19cb4e0d9p+0},
        {7.0, -2.5, 0x1.f98412d43e086p-8},
        {123.456, -0.25, 0x1.3333536991f84p-2},
        {2.0, 1023.9999, 0x1.fff6ea43bd988p+1023},  // just below the overflow
        {1.5, 1750.3, 0x1.d09b38b3b3993p+1023},
        {0.5, 1073.9, 0x0.0000000000001p-1022},  // the smallest subnormal, rounded up to
        {3.0, -677.5, 0x0.0000000000001p-1022},
        {0.7, 2000.5, 0x0.01830c3960e13p-1022},
        {2.0, -1073.75, 0x0.0000000000001p-1022},
        {-1.5, 4294967297.0, -INFINITY},  // an odd exponent beyond the whole powers' counts
    };
    for (const RealPower& c : powers) {
        EXPECT_EQ(accuratePower(c.x, c.y), c.value) << std::hexfloat << c.x << "^" << c.y;
        EXPECT_EQ(power(c.x, c.y), c.value) << std::hexfloat << c.x << "^" << c.y;
    }
    // 208069^3 and 208083^3, midpoints between two doubles: to the even one (glibc's pow
    // is an ulp off these, as on about half of such midpoints).
    const RealPower midpoints[] = {
        {0x1.428e49f32p+35, 1.5, 0x1.0004e2838465ep+53},
        {0x1.429966bd2p+35, 1.5, 0x1.00121d93e3d86p+53},
    };
    for (const RealPower& c : midpoints) EXPECT_EQ(accuratePower(c.x, c.y), c.value) << std::hexfloat << c.x;
}

// The special cases of pow as glibc has them (NaNs, infinities, zeros of both signs,
// negative bases with whole exponents beyond 2^31, overflow, underflow, subnormals).
TEST(Arithmetic, PowerKeepsTheSpecialCasesOfTheCLibrary) {
    const RealPower cases[] = {
        {NAN, 1.5, NAN},
        {1.0, NAN, 1.0},
        {NAN, 0.0, 1.0},
        {2.0, INFINITY, INFINITY},
        {0.5, INFINITY, 0.0},
        {2.0, -INFINITY, 0.0},
        {-1.0, INFINITY, 1.0},
        {-1.0, -INFINITY, 1.0},
        {INFINITY, 0.5, INFINITY},
        {INFINITY, -0.5, 0.0},
        {-INFINITY, 3.0, -INFINITY},
        {-INFINITY, 0.5, INFINITY},
        {-INFINITY, -3.0, -0.0},
        {0.0, 0.5, 0.0},
        {-0.0, 0.5, 0.0},
        {0.0, -0.5, INFINITY},
        {-0.0, -0.5, INFINITY},
        {-0.0, 3.0, -0.0},
        {-0.0, -3.0, -INFINITY},
        {-2.0, 3.0, -8.0},
        {-2.0, 4294967297.0, -INFINITY},
        {-0x1.000001ad7f29bp+0, 0x1.0000000001p+40, -INFINITY},
        {-0x1.000001ad7f29bp+0, 0x1p+40, INFINITY},
        {-2.0, 1e300, INFINITY},
        {1e10, 40.5, INFINITY},
        {1e-10, 40.5, 0.0},
        {-1e10, 4294967297.0, -INFINITY},
        {2.0, -1074.5, 0x0.0000000000001p-1022},
        {2.0, -1075.5, 0.0},
        {0.5, 1022.5, 0x0.b504f333f9de6p-1022},
        {10.0, 308.3, INFINITY},
        {10.0, 308.2, 0x1.c3647f1d600b6p+1023},
        {0x1.0000000000001p+0, 1e17, 0x1.06272889f21c5p+32},
        {0x1.fffffffffffffp-1, -4e17, 0x1.0c742cf7bc076p+64},
        {2.0, 0.5, 0x1.6a09e667f3bcdp+0},
        {1e-320, 0.5, 0x1.67e93ddbc0e73p-532},
        {1e-320, 1.5, 0.0},
        {5e-324, -0.7, 0x1.bdb8cdadbe01dp+751},
        {1.5, 1024.5, 0x1.39e1fcac247b2p+599},
        {-8.0, 1.0 / 3, NAN},
    };
    for (const RealPower& c : cases) {
        const double got = accuratePower(c.x, c.y);
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(got)) << std::hexfloat << c.x << "^" << c.y;
        } else {
            EXPECT_TRUE(sameBits(got, c.value)) << std::hexfloat << c.x << "^" << c.y << ": " << got;
        }
    }
}

// Ulps between two finite doubles.
int64_t ulps(double a, double b) {
    const auto order = [](double d) {
        const auto i = std::bit_cast<int64_t>(d);
        return i < 0 ? INT64_MIN - i : i;
    };
    const int64_t d = order(a) - order(b);
    return d < 0 ? -d : d;
}

struct Sweep {
    const char* name;
    std::function<double(double)> accurate, library;
    std::function<__float128(__float128)> exact;
    double from, to;   // arguments of both signs when from is negative
    bool logarithmic;  // arguments spread over the powers of ten rather than evenly
};

// Random arguments of every size the program meets: each result the correctly rounded one
// (rounded from libquadmath's 113 bits) but for a few in 10^5, and never more than an ulp
// off; against glibc on Linux, never more than an ulp apart.
TEST(Arithmetic, AccurateFunctionsRoundCorrectlyOnRandomArguments) {
    const Sweep sweeps[] = {
        {"sin", accurateSine, [](double x) { return std::sin(x); }, [](__float128 x) { return sinq(x); }, -1e9, 1e9,
         true},
        {"cos", accurateCosine, [](double x) { return std::cos(x); }, [](__float128 x) { return cosq(x); }, -1e9, 1e9,
         true},
        {"tan", accurateTangent, [](double x) { return std::tan(x); }, [](__float128 x) { return tanq(x); }, -1e9,
         1e9, true},
        {"sin", accurateSine, [](double x) { return std::sin(x); }, [](__float128 x) { return sinq(x); }, -100, 100,
         false},
        {"log", accurateLogarithm, [](double x) { return std::log(x); }, [](__float128 x) { return logq(x); }, 1e-300,
         1e300, true},
        {"log", accurateLogarithm, [](double x) { return std::log(x); }, [](__float128 x) { return logq(x); }, 0.5, 2,
         false},
        {"99^x", [](double x) { return accuratePower(99, x); }, [](double x) { return std::pow(99.0, x); },
         [](__float128 x) { return powq(99, x); }, -150, 150, false},
        {"x^-2.7", [](double x) { return accuratePower(x, -2.7); }, [](double x) { return std::pow(x, -2.7); },
         [](__float128 x) { return powq(x, -2.7); }, 1e-100, 1e100, true},
        {"2^x", [](double x) { return accuratePower(2, x); }, [](double x) { return std::pow(2.0, x); },
         [](__float128 x) { return powq(2, x); }, -1070, 1020, false},
    };
    std::mt19937_64 random(22);
    std::uniform_real_distribution<double> unit(0, 1);
    constexpr int kArguments = 20000;
    for (const Sweep& s : sweeps) {
        int misses = 0;
        for (int k = 0; k < kArguments; ++k) {
            double x = 0;
            if (s.logarithmic) {
                const double low = std::log(std::fabs(s.from) < 1 ? std::fabs(s.from) : 1e-7), high = std::log(s.to);
                x = std::exp(low + (high - low) * unit(random));
                if (s.from < 0 && k % 2 == 1) x = -x;
            } else {
                x = s.from + (s.to - s.from) * unit(random);
            }
            const double got = s.accurate(x), exact = static_cast<double>(s.exact(x));
            if (got != exact) {
                ++misses;
                EXPECT_EQ(ulps(got, exact), 1) << s.name << " " << std::hexfloat << x;
            }
#ifdef __linux__
            EXPECT_LE(ulps(got, s.library(x)), 1) << s.name << " " << std::hexfloat << x;
#endif
        }
        EXPECT_LE(misses, 1) << s.name << " from " << s.from << " to " << s.to;
    }
}

}  // namespace
