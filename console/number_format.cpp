// The number format, computed in the x87 extended format as the console of the original
// platform computes it. Its quirks are kept: the exponent estimate 2466 * e2 / 8192 can be
// one short, so every value from 10 000 000 up to 2^24 is written in fixed notation, and
// the half unit of rounding then falls on the eighth significant digit.
#include "console/number_format.h"

#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "console/wide.h"
#include "platform/console.h"

static_assert(LDBL_MANT_DIG == 64, "the number format needs the x87 extended format");

namespace {

constexpr long double kMezzoMilionesimo = 0.0000005L;  // half a unit of the sixth decimal

// Appends the integer part of t (below 10^8 here) and its first six decimals, the
// decimals exactly as t holds them, then drops trailing zeros and a bare point.
int16_t aggiungiCifre(long double t, char (&testo)[kNumberTextSize], int16_t n) {
    assert(t >= 0 && t < 1e8L);
    int e2;
    long double f = std::frexp(t, &e2);  // t = f * 2^e2, f in [0.5, 1)
    // t = mantissa * 2^(e2 - 64) exactly, with mantissa a 64-bit integer.
    auto mantissa = static_cast<u128>(std::ldexp(f, 64));
    int spostamento = 64 - e2;
    u128 scalata = mantissa * 1000000u;  // 64-bit significand times 10^6
    u128 milionesimi = spostamento >= 128 ? 0 : scalata >> spostamento;
    auto intero = static_cast<unsigned long long>(milionesimi / 1000000u);
    auto decimali = static_cast<unsigned long>(milionesimi % 1000000u);
    n += static_cast<int16_t>(std::snprintf(testo + n, kNumberTextSize - n, "%llu.%06lu", intero, decimali));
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
    long double modulo = std::fabs(static_cast<long double>(v));

    int16_t e2 = static_cast<int16_t>(std::ilogb(static_cast<double>(modulo)));
    int16_t E = static_cast<int16_t>(2466 * e2 / 8192);
    // One division by the nearest power for either sign of E: a product by 10^-E, or
    // 10^E built up by repeated products, would round differently at a tie of the
    // seventh digit.
    long double m = modulo / potenzaDiDieci(E);
    if (m < 1.0L) {
        --E;
        m *= 10.0L;
    }

    if (E >= -4 && E <= 6) {
        aggiungiCifre(modulo + kMezzoMilionesimo, testo, n);
        return;
    }
    m += kMezzoMilionesimo;
    if (m >= 10.0L) {
        m /= 10.0L;
        ++E;
    }
    n = aggiungiCifre(m, testo, n);
    std::snprintf(testo + n, kNumberTextSize - n, "e%c%02d", E < 0 ? '-' : '+', E < 0 ? -E : E);
}

void writeDouble(double v) {
    char testo[kNumberTextSize];
    formatDouble(v, testo);
    writeText(testo);
}
