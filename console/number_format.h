// How a double is written to the console: fixed notation with up to six decimals for
// decimal exponents from -4 to 6, scientific notation otherwise, trailing zeros removed.
#pragma once

#include <cstdint>

// Room for the longest text: "-16777215.999999" and "-1.797693e+308" both fit.
constexpr int16_t kNumberTextSize = 32;

void formatDouble(double v, char (&testo)[kNumberTextSize]);
void writeDouble(double v);
