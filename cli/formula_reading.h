// How the evaluator reads a formula: it has no precedence between the operations and works
// strictly from left to right inside each group, innermost group first. Written out in
// full parentheses, the reading can be shown beside the usual one, where powers come
// before products and quotients, and those before sums.
#pragma once

#include <cstdint>

#include "console/formula.h"

// Room for a formula of the buffer in full parentheses: at most two more characters for
// each of its operations, and "0" for a leading sign.
constexpr int16_t kLetturaSize = 256;

struct LetturaFormula {
    char letta[kLetturaSize];     // the evaluator's reading, in full parentheses
    char usuale[kLetturaSize];    // the usual reading, in full parentheses
    char scrivere[kLetturaSize];  // the usual reading as the evaluator must be given it
    bool implicita;               // the parentheses of letta are not all in the formula
};

// Both readings of funzione; false when the evaluator's reading is no parenthesisation at
// all: a "(" right after "x" or ")" puts two operands side by side, and what the
// evaluator makes of them depends on the values.
bool leggiLettura(const char (&funzione)[kFormulaSize], int16_t lung, LetturaFormula& lettura);
