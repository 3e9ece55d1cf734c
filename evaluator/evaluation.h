// The evaluation driver: the value of the formula at one abscissa.
#pragma once

#include <cstdint>

#include "evaluator/primitives.h"
#include "evaluator/reports.h"

// The value of the formula funzione (length lung) at x; 0.0 after a calculation error,
// which it reports to s, as it reports the mathematical functions' (for the dialog's sink:
// a message and a key wait). The caller's buffer never changes.
double fx(const char (&funzione)[kFormulaSize], int16_t lung, double x, Segnalazioni& s);

// The same value, with no calculation error reported: err is 1 after one (the value is
// then 0.0), else 0. The mathematical functions still report to s.
double fxSilenzioso(const char (&funzione)[kFormulaSize], int16_t lung, double x, int16_t& err, Segnalazioni& s);

// Reports a calculation error to s (the dialog's sink writes its message, then waits for
// a key).
void erroreCalcolo(Segnalazioni& s);
