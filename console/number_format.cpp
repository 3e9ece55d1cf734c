// The number format, computed in the x87 extended format as the console of the original
// platform computes it. Its quirks are kept: the exponent estimate 2466 * e2 / 8192 can be
// one short, so every value from 10 000 000 up to 2^24 is written in fixed notation, and
// the half unit of rounding then falls on the eighth significant digit.
#include "console/number_format.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "platform/console.h"

static_assert(LDBL_MANT_DIG == 64, "the number format needs the x87 extended format");

namespace {

constexpr long double kHalfSixthDecimal = 0.0000005L;

__extension__ typedef unsigned __int128 Wide;  // 64-bit significand times 10^6

long double powerOfTen(int16_t e) {
    long double p = 1.0L;
    for (int16_t k = 0; k < e; ++k) p *= 10.0L;
    return p;
}

// Appends the integer part of t (below 10^8 here) and its first six decimals, the
// decimals exactly as t holds them, then drops trailing zeros and a bare point.
int16_t appendDigits(long double t, char (&testo)[kNumberTextSize], int16_t n) {
    int e2;
    long double f = std::frexp(t, &e2);  // t = f * 2^e2, f in [0.5, 1)
    // t = mant * 2^(e2 - 64) exactly, with mant a 64-bit integer.
    auto mant = static_cast<Wide>(std::ldexp(f, 64));
    int shift = 64 - e2;
    Wide scaled = mant * 1000000u;
    Wide millionths = shift >= 128 ? 0 : scaled >> shift;
    auto whole = static_cast<unsigned long long>(millionths / 1000000u);
    auto decimals = static_cast<unsigned long>(millionths % 1000000u);
    n += static_cast<int16_t>(std::snprintf(testo + n, kNumberTextSize - n, "%llu.%06lu", whole, decimals));
    while (testo[n - 1] == '0') --n;
    if (testo[n - 1] == '.') --n;
    testo[n] = '\0';
    return n;
}

}  // namespace

void formatDouble(double v, char (&testo)[kNumberTextSize]) {
    if (!std::isfinite(v)) {  // never reached by the dialog; kept readable all the same
        std::snprintf(testo, kNumberTextSize, "%s", std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf"));
        return;
    }
    if (v == 0.0) {
        testo[0] = '0';
        testo[1] = '\0';
        return;
    }
    int16_t n = 0;
    if (v < 0) testo[n++] = '-';
    long double mag = std::fabs(static_cast<long double>(v));

    int16_t e2 = static_cast<int16_t>(std::ilogb(static_cast<double>(mag)));
    int16_t E = static_cast<int16_t>(2466 * e2 / 8192);
    long double m = E >= 0 ? mag / powerOfTen(E) : mag * powerOfTen(static_cast<int16_t>(-E));
    if (m < 1.0L) {
        --E;
        m *= 10.0L;
    }

    if (E >= -4 && E <= 6) {
        appendDigits(mag + kHalfSixthDecimal, testo, n);
        return;
    }
    m += kHalfSixthDecimal;
    if (m >= 10.0L) {
        m /= 10.0L;
        ++E;
    }
    n = appendDigits(m, testo, n);
    std::snprintf(testo + n, kNumberTextSize - n, "e%c%02d", E < 0 ? '-' : '+', E < 0 ? -E : E);
}

void writeDouble(double v) {
    char testo[kNumberTextSize];
    formatDouble(v, testo);
    writeText(testo);
}
