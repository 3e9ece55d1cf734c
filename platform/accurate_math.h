// Sine, cosine, tangent and whole powers computed so that each result is rounded to a
// double once, from a value accurate to about 2^-63: the correction of a platform library
// whose own functions are less accurate than glibc's. Portable code, tested everywhere.
#pragma once

#include <cstdint>

// For |x| < 2^53 (beyond, the library's own function). The angle is reduced by pi/2 exactly (Payne-Hanek, with 2/pi
// to 256 bits), then the extended-precision sinl/cosl of the reduced angle, which is within pi/4, is rounded once.
double accurateSine(double x);
double accurateCosine(double x);
double accurateTangent(double x);

// x to the whole power n, by squaring in double-double arithmetic (about 100 bits) and
// rounded once; where the double-double would overflow or lose bits below the normal
// range, the extended-precision powl, rounded once.
double wholePower(double x, int32_t n);
