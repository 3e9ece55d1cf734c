// The floating-point unit as the results need it: the x87 extended format (64-bit
// significand) and rounding to nearest, in every thread that computes.
#pragma once

#include <cfloat>

static_assert(LDBL_MANT_DIG == 64, "the results need the x87 extended format");

// Sets the precision control to the 64-bit significand and rounding to nearest, for the
// calling thread. A thread the program starts calls it before it computes anything.
void prepareArithmetic();
