// The formulas measured, in the buffer the entry leaves (tests/support/formula.h): the
// text from position 0, blanks behind it.
#pragma once

#include <cstdint>

#include "evaluator/evaluation.h"
#include "evaluator/primitives.h"
#include "integration/dialog_reports.h"
#include "tests/support/formula.h"

// fx, or the reference rendering of it.
using Valutazione = double (*)(const char (&)[kFormulaSize], int16_t, double);

// fx with the dialog's sink, as the reference reports.
inline double fxDelDialogo(const char (&funzione)[kFormulaSize], int16_t lung, double x) {
    SegnalazioniDialogo dialogo;
    return fx(funzione, lung, x, dialogo);
}

// The formulas measured: from a single token to the identity of the worked evaluations
// and a formula of 48 characters with nine groups.
inline const char* const kBenchFormulas[] = {
    "x",
    "2+3*4",
    "sen(x)",
    "2^(x+1)",
    "ln(x+1)",
    "rad(x)",
    "(cos(x)^2)+(sen(x)^2)",
    "((sen(x)^2)+(cos(x)^3))*(ln(x+2)-rad(x+1))/(x+4)",
};
