// Placeholder until the evaluator lands: the value of the formula "x".
#include "evaluator/evaluation.h"

double fx(const char (&)[kFormulaSize], int16_t, double x) { return x; }
