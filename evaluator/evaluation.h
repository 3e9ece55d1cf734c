// The evaluation driver: the value of the formula at one abscissa.
#pragma once

#include <cstdint>

#include "evaluator/primitives.h"

// The value of the formula funzione (length lung) at x; 0.0 after a calculation error,
// which it reports itself (a message and a key wait). The caller's buffer never changes.
double fx(const char (&funzione)[kFormulaSize], int16_t lung, double x);

// The same value, with no report: err is 1 after a calculation error (the value is then
// 0.0), else 0. Nothing is written and no key is awaited.
double fxSilenzioso(const char (&funzione)[kFormulaSize], int16_t lung, double x, int16_t& err);

// Reports a calculation error: its message, then a key wait.
void erroreCalcolo();
