// The number field's writer and readers (and the value a field reads back as, computed
// without it, exactly and by the plan's fast rounding) against the plain rendering
// (snprintf "%.9g" and "%.20f", strtod) on millions of values and texts: random magnitudes of both signs,
// values next to nine-digit decimals, exact ties at the ninth digit, the ends of the
// range a field carries, and texts of every shape the reader may be started on.
//
// NEWTON_SWEEP=k multiplies the number of values by k, for a longer sweep by hand.
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "evaluator/number_fields.h"
#include "reference/number_fields.h"
#include "support/formula_text.h"

namespace {

int64_t quanti(int64_t n) {
    const char* factor = std::getenv("NEWTON_SWEEP");
    return factor == nullptr ? n : n * std::atoll(factor);
}

bool stessiBit(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The field, the verdict on whether it can carry the value, and the reading of the field
// by both readers, all as the reference gives them.
::testing::AssertionResult stessoCampo(double v) {
    char a[kFieldSize], b[kFieldSize];
    trasNS(a, v);
    reference::trasNS(b, v);
    if (std::memcmp(a, b, kFieldSize) != 0)
        return ::testing::AssertionFailure()
               << std::hexfloat << v << std::defaultfloat << " (" << v << "): " << leggiTesto(a, kFieldSize)
               << " against " << leggiTesto(b, kFieldSize);
    if (fuoriCampo(v) != reference::fuoriCampo(v))
        return ::testing::AssertionFailure() << std::hexfloat << v << ": fuoriCampo " << fuoriCampo(v);
    double valore = 0;
    if (inCampo(v, valore) != (fuoriCampo(v) == 0) || (fuoriCampo(v) == 0 && !stessiBit(valore, valoreCampo(v))))
        return ::testing::AssertionFailure() << std::hexfloat << v << ": inCampo " << valore;
    char studio[kWorkSize];
    std::memset(studio, ' ', sizeof studio);
    std::memcpy(studio, a, kFieldSize);
    studio[kFieldSize] = '*';
    int16_t ausA = 0, ausB = 0;
    const double ra = Cifra(studio, 0, ausA), rb = reference::Cifra(studio, 0, ausB);
    if (!stessiBit(ra, rb) || ausA != ausB)
        return ::testing::AssertionFailure() << leggiTesto(a, kFieldSize) << " reads " << ra << " against " << rb;
    if (fuoriCampo(v) == 0 && !stessiBit(valoreCampo(v), ra))
        return ::testing::AssertionFailure()
               << std::hexfloat << v << std::defaultfloat << ": " << leggiTesto(a, kFieldSize) << " reads " << ra
               << ", valoreCampo " << valoreCampo(v);
    // What a field reads back as is carried by a field again, and from 1e-4 on that field
    // reads back the same (below, "%.20f" may round it down: -7.54e-05 reads -7.5e-05 and
    // then -7.4e-05): the plan reads such a lone field once (see plan.cpp).
    if (fuoriCampo(v) == 0 && (fuoriCampo(ra) != 0 || (std::fabs(ra) >= 1e-4 && !stessiBit(valoreCampo(ra), ra))))
        return ::testing::AssertionFailure()
               << std::hexfloat << v << ": " << leggiTesto(a, kFieldSize) << " is not read back the same";
    // The field's value lies within its bound of v, which inCampo gives as erroreCampo does.
    if (fuoriCampo(v) == 0 && !(std::fabs(static_cast<long double>(ra) - v) <= erroreCampo(v)))
        return ::testing::AssertionFailure()
               << std::hexfloat << v << std::defaultfloat << " (" << v << "): " << leggiTesto(a, kFieldSize)
               << " is off by more than " << erroreCampo(v);
    double conErrore = 0, errore = 0;
    if (inCampo(v, conErrore, errore) != (fuoriCampo(v) == 0))
        return ::testing::AssertionFailure() << std::hexfloat << v << ": inCampo with the bound says otherwise";
    if (fuoriCampo(v) == 0 &&
        (!stessiBit(conErrore, ra) || !(std::fabs(errore - erroreCampo(v)) <= erroreCampo(v) * 0x1p-44 + 2e-20)))
        return ::testing::AssertionFailure() << std::hexfloat << v << std::defaultfloat << ": inCampo's bound "
                                             << errore << " against " << erroreCampo(v);
    char campo[kFieldSize + 1];
    std::memcpy(campo, a, kFieldSize);
    campo[kFieldSize] = '\0';
    const double letto = leggiCampo(studio);
    if (!stessiBit(letto, std::strtod(campo, nullptr)))
        return ::testing::AssertionFailure() << leggiTesto(a, kFieldSize) << ": leggiCampo " << letto;
    return ::testing::AssertionSuccess();
}

TEST(NumberFieldSweep, SpecialValuesAndTheEndsOfTheRange) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  -std::numeric_limits<double>::quiet_NaN(),
                                  DBL_MIN,
                                  DBL_MAX,
                                  std::numeric_limits<double>::denorm_min(),
                                  1e-4,
                                  0.000099999999995,
                                  999999999.5,
                                  99999999.95,
                                  0.1,
                                  1.0};
    // Every power of ten a field meets, and its neighbours a few units in the last place
    // away, of both signs.
    for (int e = -25; e <= 12; ++e) {
        const double p = std::pow(10.0, e);
        for (double c : {p, p * 0.5, p * 0.95, p * 0.999999999, p * 0.9999999995, p * 0.99999999995}) {
            double lo = c, hi = c;
            for (int k = 0; k < 4; ++k) {
                values.push_back(lo);
                values.push_back(hi);
                lo = std::nextafter(lo, 0.0);
                hi = std::nextafter(hi, HUGE_VAL);
            }
        }
    }
    for (double v : values) {
        EXPECT_TRUE(stessoCampo(v));
        EXPECT_TRUE(stessoCampo(-v));
    }
}

TEST(NumberFieldSweep, RandomMagnitudes) {
    std::mt19937_64 rng(1);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    for (int64_t n = 0; n < quanti(400000); ++n) {
        // Mostly the magnitudes a field carries, some far outside them.
        const int e = static_cast<int>(rng() % 40) - 22 + (n % 16 == 0 ? static_cast<int>(rng() % 600) - 300 : 0);
        double v = mantissa(rng) * std::pow(10.0, e);
        if (rng() % 2 != 0) v = -v;
        ASSERT_TRUE(stessoCampo(v));
    }
    // Raw bit patterns: every exponent, subnormals, infinities and NaNs included.
    for (int64_t n = 0; n < quanti(100000); ++n) {
        const uint64_t bits = rng();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        ASSERT_TRUE(stessoCampo(v));
    }
}

TEST(NumberFieldSweep, NextToNineDigitDecimals) {
    // d.dddddddd5 times a power of ten and the doubles around it: where the ninth digit
    // and the carry into the ones before it are decided.
    std::mt19937_64 rng(2);
    for (int64_t n = 0; n < quanti(250000); ++n) {
        const auto digits = static_cast<double>(100000000 + rng() % 900000000);
        const int e = static_cast<int>(rng() % 26) - 21;  // from 1e-13 to 1e12 in all
        double v = (digits + 0.5) * std::pow(10.0, e - 8);
        if (n % 4 == 0) v = digits * std::pow(10.0, e - 8);               // exactly nine digits
        if (n % 7 == 0) v = (999999999.0 + 0.5) * std::pow(10.0, e - 8);  // carries into a new digit
        for (int k = 0; k < 2; ++k) v = rng() % 2 == 0 ? std::nextafter(v, 0.0) : std::nextafter(v, HUGE_VAL);
        ASSERT_TRUE(stessoCampo(v));
        ASSERT_TRUE(stessoCampo(-v));
    }
}

TEST(NumberFieldSweep, ExactTiesAtTheNinthDigit) {
    // n / 2^s has s decimals, the last a 5: with ten significant digits its tenth is an
    // exact half, rounded to even. Below 1e-4 the same holds at the twentieth decimal of
    // "%.20f" for no double, and the cut hides it; both ranges are swept.
    std::mt19937_64 rng(3);
    int64_t ties = 0;
    for (int64_t n = 0; n < quanti(200000); ++n) {
        const int s = 1 + static_cast<int>(rng() % 30);
        const double lo = std::ldexp(std::pow(10.0, 9 - s), s);
        const double span = lo < 1 ? 16 : 9 * lo;
        const auto m = static_cast<uint64_t>(std::ceil(lo)) + rng() % static_cast<uint64_t>(span);
        const double v = std::ldexp(static_cast<double>(m | 1), -s);
        char text[80];
        std::snprintf(text, sizeof text, "%.40e", v);
        if (text[10] == '5' && std::strspn(text + 11, "0") == 31) ++ties;
        ASSERT_TRUE(stessoCampo(v));
        ASSERT_TRUE(stessoCampo(-v));
    }
    EXPECT_GT(ties, quanti(200000) / 10);
}

TEST(NumberFieldSweep, TheBoundIsNearlyReachedInEveryMagnitude) {
    // For each decimal exponent a field holds, of both signs, random values: the largest
    // error of the field comes within a few percent of its bound, a whole unit of the last
    // digit kept where the cut drops digits; where the printing fits the nine characters
    // (values of few digits) the error stays within half a unit of the ninth digit.
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    for (int e = -9; e <= 8; ++e)
        for (double segno : {1.0, -1.0}) {
            if (segno < 0 && e == 8) continue;  // no field carries nine negative digits
            double massimo = 0;
            for (int n = 0; n < 20000; ++n) {
                const double v = segno * mantissa(rng) * std::pow(10.0, e);
                if (fuoriCampo(v) != 0) continue;
                const double errore = std::fabs(static_cast<double>(static_cast<long double>(valoreCampo(v)) - v));
                massimo = std::max(massimo, errore / erroreCampo(v));
            }
            EXPECT_GT(massimo, 0.95) << "1e" << e << " sign " << segno;
        }
    // Nine digits kept whole: half a unit of the ninth.
    for (double v : {123456789.0, 123456789.4, 999999999.4})
        EXPECT_LE(erroreCampo(v), 0.5 * (1 + 0x1p-40) + v * 0x1p-51) << v;
    EXPECT_EQ(erroreCampo(0.0), 0.0);
}

TEST(NumberFieldSweep, ReaderOnTextsOfEveryShape) {
    // The character the reader starts on, whatever it is, and a run of digits and points
    // of any length behind it, then what may end a run in a text.
    std::mt19937_64 rng(4);
    const char first[] = {'-', '0', '1', '5', '9', '.', '+', ' ', 'x', '\0', '(', 'e'};
    const char ends[] = {' ', '+', '-', '*', '/', '^', ')', '\0', 'x', 'e'};
    for (int64_t n = 0; n < quanti(1000000); ++n) {
        char studio[kWorkSize];
        std::memset(studio, ' ', sizeof studio);
        const int16_t inizio = static_cast<int16_t>(rng() % 4 == 0 ? rng() % kWorkSize : 0);
        int16_t p = inizio;
        studio[p++] = first[rng() % sizeof first];
        const int length = static_cast<int>(rng() % 4 == 0 ? rng() % 60 : rng() % 12);
        const int points = static_cast<int>(rng() % 8);  // 1 in 8 runs has no point
        for (int k = 0; k < length && p < kWorkSize; ++k)
            studio[p++] = k == points || (k > points && rng() % 20 == 0) ? '.' : static_cast<char>('0' + rng() % 10);
        if (p < kWorkSize) studio[p] = ends[rng() % sizeof ends];
        int16_t ausA = 0, ausB = 0;
        const double a = Cifra(studio, inizio, ausA), b = reference::Cifra(studio, inizio, ausB);
        ASSERT_TRUE(stessiBit(a, b) && ausA == ausB)
            << leggiTesto(studio, kWorkSize) << " from " << inizio << ": " << a << " against " << b;

        char campo[kFieldSize + 1];
        std::memcpy(campo, studio, kFieldSize);
        campo[kFieldSize] = '\0';
        ASSERT_TRUE(stessiBit(leggiCampo(studio), std::strtod(campo, nullptr))) << leggiTesto(studio, kFieldSize);
    }
}

}  // namespace
