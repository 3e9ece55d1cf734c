// How the evaluator reads a formula: it has no precedence between the operations and works
// strictly from left to right inside each group, innermost group first. Written out in
// full parentheses, the reading can be shown beside the usual one, where powers come
// before products and quotients, and those before sums.
#pragma once

#include <cstdint>

#include "console/formula.h"

// Room for a formula of the buffer in full parentheses: its characters, two more for each
// operation and a "0" for each leading sign, both at most one an operator of the
// formula, and the NUL; a reading that would not fit is none.
constexpr int16_t kReadingSize = 256;
static_assert(kReadingSize >= kFormulaSize + 3 * kFormulaSize + 1);

struct LetturaFormula {
    char letta[kReadingSize];     // the evaluator's reading, in full parentheses
    char usuale[kReadingSize];    // the usual reading, in full parentheses
    char scrivere[kReadingSize];  // the usual reading as the evaluator must be given it
    bool implicita;               // the parentheses of letta are not all in the formula
};

// Both readings of funzione; false when the evaluator's reading is no parenthesisation at
// all: a "(" right after "x" or ")" puts two operands side by side, and what the
// evaluator makes of them depends on the values.
bool leggiLettura(const char (&funzione)[kFormulaSize], int16_t lung, LetturaFormula& lettura);
