// Sine, cosine, tangent, logarithm and powers computed so that each result is rounded to
// a double once, from a value accurate to about 2^-70 or better: the correction of a
// platform library whose own functions are slower or less accurate than glibc's. Portable
// code (double arithmetic and Dekker's exact products: no fused multiply-add, no long
// double), tested everywhere.
#pragma once

#include <cstdint>

// For |x| < 2^53 (beyond, the library's own function). The angle is reduced by pi/2 in
// double-double arithmetic (below 2^20 by pi/2 in four parts, above by the exact product
// with 2/pi to 256 bits), then sine and cosine of the reduced angle, within pi/4, come
// from a table of sin(j/128), cos(j/128) and short series, in double-double.
double accurateSine(double x);
double accurateCosine(double x);
double accurateTangent(double x);

// The natural logarithm of x > 0 (for x <= 0, infinities and NaNs, the library's own).
double accurateLogarithm(double x);

// x to the whole power n, by squaring in double-double arithmetic (about 100 bits) and
// rounded once; where the double-double would overflow or lose bits below the normal
// range, the extended-precision powl, rounded once.
double wholePower(double x, int32_t n);

// x^y: whole exponents by wholePower; x^0.5 the square root; for the other finite
// exponents of finite bases, e^(y log |x|) with the logarithm and the exponential in
// double-double, rounded once (the subnormals included, overflow to infinity; an exact
// power on the midpoint between two normal doubles to the even one), negative
// for a negative base and an odd exponent. NaNs, infinities, zero bases and the domain
// errors by the library's own pow.
double accuratePower(double x, double y);
