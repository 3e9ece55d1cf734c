// mingw-w64's functions, replaced where they differ from glibc's or cost much more (measured
// on 10^7 arguments a function, figures in the README):
// - sin and cos use the x87 fsin/fcos, whose reduction by a 66-bit pi is wrong by up to
//   10^9 ulps from about 10^4 on, and cost 3 to 5 times glibc's;
// - tan comes from msvcrt.dll, so that its last bits would depend on the user's Windows;
// - pow takes whole powers by repeated multiplication in double, rounding at every step
//   (x^3 off in 22% of the calls, x^-2 in half), and its other powers cost 5 times
//   glibc's, one of them a digit apart in a session (99^x);
// - log costs twice glibc's.
// Each is computed here in double-double and rounded once; x^0.5 is the square root, which
// the processor rounds correctly.
#include <cmath>

#include "platform/accurate_math.h"
#include "platform/arithmetic.h"

namespace {

// Whole exponents that fit the 32 bits of wholePower's count.
constexpr double kWholeExponents = 2147483648.0;
// From here on every double is even.
constexpr double kEvenExponents = 9007199254740992.0;  // 2^53

bool odd(double y) { return std::fabs(y) < kEvenExponents && std::fmod(y, 2.0) != 0; }

}  // namespace

double sine(double x) { return accurateSine(x); }
double cosine(double x) { return accurateCosine(x); }
double tangent(double x) { return accurateTangent(x); }
double logarithm(double x) { return accurateLogarithm(x); }

double power(double x, double y) {
    const bool whole = std::trunc(y) == y;
    if (whole && std::fabs(y) < kWholeExponents) return wholePower(x, static_cast<int32_t>(y));
    if (!std::isfinite(x) || !std::isfinite(y) || x == 0) return std::pow(x, y);
    if (x > 0) return y == 0.5 ? std::sqrt(x) : accuratePower(x, y);
    if (!whole) return std::pow(x, y);  // a domain error
    const double magnitude = accuratePower(-x, y);
    return odd(y) ? -magnitude : magnitude;
}
