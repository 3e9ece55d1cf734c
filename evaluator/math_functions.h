// The mathematical functions of the formulas, with the domain checks and their reports
// ("log: SING error\n" ...), said to the sink s: the dialog's shows them on standard error
// between the program's texts. Outside its domain each function goes on with a stated value.
#pragma once

#include "evaluator/reports.h"

double logaritmo(double x, Segnalazioni& s);          // natural logarithm
double potenza(double x, double y, Segnalazioni& s);  // x to the power y
double seno(double x, Segnalazioni& s);               // angles in radians
double coseno(double x, Segnalazioni& s);
double tangente(double x, Segnalazioni& s);
// The square root as x to the power 0.5, for x above 0; NaN, with no report, otherwise:
// the evaluator takes it as a calculation error.
double radice(double x, Segnalazioni& s);
