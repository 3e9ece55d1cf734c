// The evaluation driver: the value of the formula at one abscissa.
//
// bench/reference holds a plain rendering of the evaluator, kept apart from the program
// in the namespace reference: every number field printed with snprintf("%.9g"), every
// number read back with strtod, every scratch text blanked whole, every step done in
// full. It is the baseline the benchmarks measure the program's evaluator against, and
// the differential test holds the two to the same bits, the same messages and the same
// key waits.
#pragma once

#include <cstdint>

#include "reference/primitives.h"

namespace reference {

// The value of the formula funzione (length lung) at x; 0.0 after a calculation error,
// which it reports itself (a message and a key wait). The caller's buffer never changes.
double fx(const char (&funzione)[kFormulaSize], int16_t lung, double x);

}  // namespace reference
