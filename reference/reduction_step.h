// The frozen plain rendering of the reduction step, kept for the differential tests and the benchmarks.
#pragma once

#include <cstdint>

#include "reference/primitives.h"

namespace reference {

int16_t newton(int16_t& err, char (&funz)[kWorkSize], int16_t& lung, double x, int16_t& ok);

}  // namespace reference
