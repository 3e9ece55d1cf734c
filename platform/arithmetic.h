// The arithmetic every platform must give the program: the floating-point unit in the x87
// extended format (64-bit significand) and rounding to nearest, in every thread that
// computes; and the C library's sine, cosine, tangent, logarithm and power with the same
// values on every platform, as far as they can be made so. Each platform's file says where
// its library needed a correction.
#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

static_assert(LDBL_MANT_DIG == 64, "the results need the x87 extended format");

// Sets the precision control to the 64-bit significand and rounding to nearest, for the
// calling thread. A thread the program starts calls it before it computes anything:
// Windows may start a process or a thread at 53 bits.
void prepareArithmetic();

// Angles in radians; the callers keep |x| below 2^53.
double sine(double x);
double cosine(double x);
double tangent(double x);
// The callers have already dealt with x <= 0 and with the domain errors of the power.
double logarithm(double x);
double power(double x, double y);

// The same functions in extended precision, for a constant that is computed once and
// rounded once to a double: the C library's long double functions on every platform (on
// Windows mingw-w64's, the x87 unit's own, whose angle reduction is good for the angles a
// constant names).
long double sineExtended(long double x);
long double cosineExtended(long double x);
long double tangentExtended(long double x);
long double logarithmExtended(long double x);
long double powerExtended(long double x, long double y);

// (double)((long double)p + q) through the x87 unit. It reads and writes no memory of the
// caller, which can then keep its sums in registers around a call.
[[gnu::const]] double x87Sum(double p, double q);

// The same sum, its bits exactly: the sum rounded to the extended format, then to a double.
// The x87 unit can round to a double only through memory, which puts a store and a load
// in a chain of sums; this takes the double sum r = p + q instead, and its exact error e,
// and keeps r wherever the two roundings cannot differ from one. They differ only where
// the first lands on a midpoint between two doubles that the exact sum was not on: e
// within half an extended step (u/2^12) of half the double's step u. So r stands when r +
// e * (1 + 2^-9) still rounds to r: then |e| is below u/2 by about u/2^10 or more (a few parts
// in 2^-53 of rounding aside), the extended steps of a subnormal r included. All else, a
// few sums in a thousand, and every infinity and NaN (e is then NaN), takes the x87 path.
// (Below a power of two r the step is u/2, and the test sends more of those there: a
// midpoint there is a tie that both roundings break towards r.)
inline double extendedSum(double p, double q) {
    const double r = p + q;
    const double pp = r - q, qq = r - pp;
    const double e = (p - pp) + (q - qq);
    if (r + e * (1 + 0x1p-9) == r) return r;
    return x87Sum(p, q);  // out of line, so that the sums in the chain stay in registers
}
