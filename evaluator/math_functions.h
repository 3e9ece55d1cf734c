// The mathematical functions of the formulas, with the domain checks and the reports on
// standard error ("log: SING error\n" ...) that the user sees between the program's texts.
// Outside its domain each function goes on with a stated value.
#pragma once

double logaritmo(double x);          // natural logarithm
double potenza(double x, double y);  // x to the power y
double seno(double x);               // angles in radians
double coseno(double x);
double tangente(double x);
// The square root as x to the power 0.5, for x above 0; NaN, with no report, otherwise:
// the evaluator takes it as a calculation error.
double radice(double x);
