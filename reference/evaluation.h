// The frozen plain rendering of the evaluation driver, kept for the differential tests and the benchmarks.
#pragma once

#include <cstdint>

#include "reference/primitives.h"

namespace reference {

double fx(const char (&funzione)[kFormulaSize], int16_t lung, double x);

}  // namespace reference
