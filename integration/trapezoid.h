// The trapezoid rule of menu choice 3.
#pragma once

#include <cstdint>

#include "console/formula.h"
#include "integration/sampling.h"

void trapezi(const char (&funzione)[kFormulaSize], int16_t lung, double a, double b, double h, int16_t yesorno,
             double intT);

// The same, with the function's values taken from valuta.
void trapezi(Valutatore valuta, const char (&funzione)[kFormulaSize], int16_t lung, double a, double b, double h,
             int16_t yesorno, double intT);
