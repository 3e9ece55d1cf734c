// How doubles are written to the console.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

#include "console/number_format.h"

namespace {

// Writes doubles as text and compares that text exactly, then checks the powers of ten behind it.
// comeScritto gives formatDouble a local buffer and returns a std::string, so the text is copied
// out before the buffer goes. The table test runs each value through it; the second test calls
// potenzaDiDieci directly.
std::string comeScritto(double v) {
    char testo[kNumberTextSize];
    formatDouble(v, testo);
    return testo;
}

TEST(NumberFormat, WritesTheTableOfValues) {
    // The rows fix where the notation changes: 16777215 is still plain while 16777216 gets an
    // exponent, and 0.0001 is plain while 0.00001 is not.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.5, "0.5"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333"},
        {2.0 / 3, "0.666667"},
        {3.14159265, "3.141593"},
        {123.456789, "123.456789"},
        {9.9999999, "10"},
        {100000, "100000"},
        {1234567, "1234567"},
        {12345678.9, "12345678.9"},
        {15000000, "15000000"},
        {16777215, "16777215"},
        {16777216, "1.677722e+07"},
        {20000000, "2e+07"},
        {123456789, "1.234567e+08"},
        {0.0001, "0.0001"},
        {0.00012345, "0.000123"},
        {0.00001, "1e-05"},
        {-0.000001234567, "-1.234567e-06"},
        {1e100, "1e+100"},
        {DBL_MAX, "1.797693e+308"},
        {0.375, "0.375"},
        {std::ldexp(1.0, -55), "2.775558e-17"},
        {-0.195, "-0.195"},
        {0.55, "0.55"},
        {1.305, "1.305"},
        {0.9999997, "1"},
        {0.0000005, "5e-07"},
        {4.9406564584124654e-324, "4.940656e-324"},
        // Ties of the seventh digit, decided by one division by the nearest power of ten.
        {0.00000000000000000000000000000000060397775, "6.039777e-34"},
        {2557139500000000000000000000000000000000000.0, "2.55714e+42"},
    };
    for (const auto& c : cases) EXPECT_EQ(comeScritto(c.value), c.text) << c.text;
}

// The powers the format divides by are the long doubles strtold reads for "1eE".
TEST(NumberFormat, DividesByThePowersOfTenStrtoldReads) {
    for (int16_t E = kMinEsponente; E <= kMaxEsponente; ++E) {
        // Room for a sign and four exponent digits: "1e-4951" is seven characters plus the NUL.
        char testo[8];
        std::snprintf(testo, sizeof testo, "1e%d", E);
        // Compared exactly, so a power off by one unit in its last place fails.
        EXPECT_EQ(potenzaDiDieci(E), std::strtold(testo, nullptr)) << testo;
    }
}

}  // namespace
