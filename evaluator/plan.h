// The formula compiled once into a plan, evaluated at every abscissa without rewriting
// its text.
//
// Every number field is nine characters whatever its value, and no field holds a
// parenthesis or a letter: where each field lands, which group each step reduces and
// which function it applies are the same at every abscissa. Only the values change. The
// plan is the list of operations the steps of fx carry out, on the values the fields
// read back as, in the same order and with the same arithmetic; so it gives fx's result
// bits, and makes the same calls of the mathematical functions (and their reports) and
// the same calculation-error report, in the same order.
//
// Where the reading of a field would depend on the text around it (a field side by side
// with another or behind a number, as ")(" allows; a text that a splice would cut), the
// plan holds no operations and fxPiano evaluates the text with fx instead.
#pragma once

#include <cstdint>

#include "evaluator/primitives.h"

// Steps of an evaluation: each step but the last removes one pair of parentheses, and 50
// characters hold at most 25 pairs.
constexpr int16_t kPlanSteps = kFormulaSize / 2 + 1;
// Operations: every character of the formula gives at most one (an operator with its
// operand, a run of digits, an x; parentheses and names none), and every step one more
// to end it and one that reads its field.
constexpr int16_t kPlanOperations = kFormulaSize + 2 * kPlanSteps;
static_assert(kPlanSteps == 26 && kPlanOperations == 102);

// The plan of one formula: fixed arrays, read only once compiled, so that any number of
// threads may evaluate it at once.
struct Piano {
    char funzione[kFormulaSize];  // the formula, for fx where the plan does not apply
    int16_t lung;
    int16_t testo;                     // 1: evaluated by fx; 0: by the operations
    int16_t operazioni;                // how many
    char codice[kPlanOperations];      // what each does, see plan.cpp
    char operatore[kPlanOperations];   // + - * / ^ for an operation with an operand
    int16_t indice[kPlanOperations];   // the step whose field it reads, or the function code
    double costante[kPlanOperations];  // a number of the formula
};

// Compiles the formula funzione (length lung) into piano.
void compilaPiano(const char (&funzione)[kFormulaSize], int16_t lung, Piano& piano);

// The value of the formula at x, exactly as fx(funzione, lung, x) gives it, with the same
// reports and key waits: like fx, a failing sample writes them through the console
// operations, from whichever thread evaluates it.
double fxPiano(const Piano& piano, double x);

// The same value, with no report, as fxSilenzioso gives it: err is 1 after a calculation
// error (the value is then 0.0). The mathematical functions still report as they do.
double fxPianoSilenzioso(const Piano& piano, double x, int16_t& err);
