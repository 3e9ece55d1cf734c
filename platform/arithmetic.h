// The arithmetic every platform must give the program: the floating-point unit in the x87
// extended format (64-bit significand) and rounding to nearest, in every thread that
// computes; and the C library's sine, cosine, tangent, logarithm and power with the same
// values on every platform, as far as they can be made so. Each platform's file says where
// its library needed a correction.
#pragma once

#include <cfloat>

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
