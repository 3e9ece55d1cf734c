// Why a run of equal steps exists. Let y lie in a binade, |y| in [2^e, 2^(e+1)), where
// doubles are the multiples of u = 2^(e-52) and extended numbers the multiples of
// g = u/2^11. While y + h stays in the same binade, the extended sum rounds to y + R(h),
// R rounding h to a multiple of g: y is one, an even one, so neither the nearest multiple
// nor a tie's choice depends on y. Writing R(h) = m*u + f with 0 <= f < u, the double is
// y + m*u, or y + (m+1)*u, by f below or above u/2 whatever y; only a tie, f = u/2, looks
// at y, choosing the one of the two that is an even multiple of u. Either way the result
// is an even multiple of u after one step, and from there on every step adds the same
// amount: d = m*u, or (m+1)*u when m is odd.
//
// So, inside a binade and far enough from its end, one step taken one at a time settles
// the parity, the next gives d, and the abscissas after it are y + k*d. Each of those is
// computed exactly in double arithmetic: k*d and y + k*d are multiples of u below 2^(e+1).
// Near zero, near the end of a binade and wherever h is too large for its binade, the
// steps are taken one at a time.
#include "integration/abscissas.h"

#include <cfloat>
#include <cmath>

namespace {

// Below this the binades of the subnormals begin: their steps are taken one at a time.
constexpr double kMinimoNormale = 2 * DBL_MIN;

// The highest abscissa from which a step, with room for its rounding, surely stays in
// x's binade; false when x itself is past it, or in no binade of normal numbers.
bool zona(double x, double h, long double& limite) {
    const double m = std::fabs(x);
    if (!(m >= kMinimoNormale) || std::isinf(m)) return false;
    const int e = std::ilogb(m);
    const long double inizio = std::ldexp(1.0L, e), u = std::ldexp(1.0L, e - 52);
    // Moving up, a positive x leaves at 2^(e+1); a negative one at -2^e.
    limite = (x > 0 ? 2 * inizio : -inizio) - 2.0L * h - 2 * u;
    return x <= limite;
}

// How many of x, x + d, x + 2d, ... are not greater than fine, at most resto. fine lies
// in x's binade, so every value compared is exact.
int16_t passi(double x, double d, long double fine, int16_t resto) {
    const long double stima = std::floor((fine - x) / d) + 1;
    int16_t k = stima <= 0 ? 0 : stima >= resto ? resto : static_cast<int16_t>(stima);
    while (k > 0 && x + static_cast<double>(k - 1) * d > fine) --k;
    while (k < resto && x + static_cast<double>(k) * d <= fine) ++k;
    return k;
}

}  // namespace

int16_t ascisseBlocco(double& ind, double b, double h, int16_t massimo, double* blocco) {
    double x = ind;
    int16_t n = 0;
    while (n < massimo && !(x > b)) {
        long double limite;
        const bool corsa = zona(x, h, limite);
        if (blocco != nullptr) blocco[n] = x;
        ++n;
        x = prossimaAscissa(x, h);  // settles the parity, see above
        if (!corsa || n == massimo || x > b || x > limite) continue;
        const double d = prossimaAscissa(x, h) - x;
        if (!(d > 0)) continue;
        const int16_t k = passi(x, d, limite < b ? limite : static_cast<long double>(b), massimo - n);
        if (blocco != nullptr)
            for (int16_t i = 0; i < k; ++i) blocco[n + i] = x + static_cast<double>(i) * d;
        n = static_cast<int16_t>(n + k);
        x += static_cast<double>(k) * d;
    }
    ind = x;
    return n;
}
