// How a double is written to the console: fixed notation with up to six decimals for
// decimal exponents from -4 to 6, scientific notation otherwise, trailing zeros removed.
#pragma once

#include <cfloat>
#include <cstdint>

// Room for the longest text and its NUL. Fixed notation is used only below 2^24 (E at
// most 6): a sign, eight digits, a point and six decimals, "-16777215.999999". Scientific
// notation: a sign, a digit, a point, six digits, "e", a sign and three digits,
// "-1.797693e+308".
constexpr int16_t kLongestFixed = 1 + 8 + 1 + 6;
constexpr int16_t kLongestScientific = 1 + 1 + 1 + 6 + 1 + 1 + 3;
constexpr int16_t kNumberTextSize = 32;
static_assert(kNumberTextSize > kLongestFixed && kNumberTextSize > kLongestScientific);

void formatDouble(double v, char (&testo)[kNumberTextSize]);
void writeDouble(double v);

// The decimal exponents E0 = 2466 * e2 / 8192 that a nonzero double can give, its binary
// exponent e2 running from -1074 (the smallest subnormal) to 1023.
constexpr int16_t kMinEsponente = 2466 * (DBL_MIN_EXP - DBL_MANT_DIG) / 8192;
constexpr int16_t kMaxEsponente = 2466 * (DBL_MAX_EXP - 1) / 8192;
static_assert(kMinEsponente == -323 && kMaxEsponente == 307);

// 10 to the power E, E from kMinEsponente to kMaxEsponente, as the long double nearest to
// it (what strtold gives for "1eE").
long double potenzaDiDieci(int16_t E);
