// mingw-w64's functions, corrected where they differ from glibc's (measured on 10^7
// arguments a function, figures in the README):
// - sin and cos use the x87 fsin/fcos, whose reduction by a 66-bit pi is wrong by up to
//   10^9 ulps from about 10^4 on: the angle is reduced exactly first;
// - tan comes from msvcrt.dll, so that its last bits would depend on the user's Windows:
//   it is computed here;
// - pow takes whole powers by repeated multiplication in double, rounding at every step
//   (x^3 off in 22% of the calls, x^-2 in half): they are rounded once instead.
// log is left as it is: it rounds an extended-precision logarithm and agrees with glibc
// as closely as glibc's own variants agree with each other.
#include <cmath>

#include "platform/accurate_math.h"
#include "platform/arithmetic.h"

namespace {

// Whole exponents that fit the 32 bits of wholePower's count.
constexpr double kWholeExponents = 2147483648.0;

}  // namespace

double sine(double x) { return accurateSine(x); }
double cosine(double x) { return accurateCosine(x); }
double tangent(double x) { return accurateTangent(x); }
double logarithm(double x) { return std::log(x); }

double power(double x, double y) {
    if (std::trunc(y) == y && std::fabs(y) < kWholeExponents) return wholePower(x, static_cast<int32_t>(y));
    return std::pow(x, y);
}
