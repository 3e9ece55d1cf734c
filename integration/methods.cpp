// Placeholder until the methods land.
#include "integration/rectangles.h"
#include "integration/trapezoid.h"

// Both functions accept a formula with its integration arguments and return without computing
// anything.
void rettangoli(const char (&)[kFormulaSize], int16_t, double, double, double, int16_t, double) {}
void trapezi(const char (&)[kFormulaSize], int16_t, double, double, double, int16_t, double) {}
