// How the evaluator reads a formula: it has no precedence between the operations and works
// strictly from left to right inside each group, innermost group first. Its order can be
// shown beside the usual reading, where powers come before products and quotients, and
// those before sums, and that reading written as a formula the evaluator reads so.
#pragma once

#include <cstdint>

#include "console/formula.h"

// Room for a reading of a formula of the buffer: its characters, two more for each
// operation and a "0" for each leading sign, both at most one an operator of the
// formula, and the NUL; a reading that would not fit is none.
constexpr int16_t kReadingSize = 256;
static_assert(kReadingSize >= kFormulaSize + 3 * kFormulaSize + 1);

struct LetturaFormula {
    // The evaluator's order, in a notation no formula is written in: in [ ] what it
    // computes before the operation that follows, the formula's own parentheses and
    // functions as typed. 1+x^2 is [1+x]^2.
    char ordine[kReadingSize];
    // The usual reading written as the evaluator must be given it: the formula's own
    // tokens and parentheses, and parentheses around every operation that the usual
    // reading computes first on the right of another. 1+x^2 is 1+(x^2). Empty where it
    // would not fit the 50 positions of the buffer.
    char scrivere[kReadingSize];
    // Both readings with every operation in parentheses and none of the formula's own
    // groups, a leading sign on 0: the same text for the same operations.
    char piena[kReadingSize];
    char usuale[kReadingSize];
    // ordine holds a [: the formula leaves the order of some of its operations to the
    // evaluator.
    bool lasciaOrdine;
};

// Both readings of funzione; false when the evaluator's reading is no grouping at all:
// a "(" right after "x" or ")" puts two operands side by side, and what the evaluator
// makes of them depends on the values.
bool leggiLettura(const char (&funzione)[kFormulaSize], int16_t lung, LetturaFormula& lettura);
