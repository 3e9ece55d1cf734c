// The rectangle method of menu choice 2: excess, defect and mean sums.
#pragma once

#include <cstdint>

#include "console/formula.h"
#include "integration/sampling.h"

void rettangoli(const char (&funzione)[kFormulaSize], int16_t lung, double a, double b, double h, int16_t yesorno,
                double intT);

// The same, with the function's values taken from valuta.
void rettangoli(Valutatore valuta, const char (&funzione)[kFormulaSize], int16_t lung, double a, double b, double h,
                int16_t yesorno, double intT);
