// The trapezoid rule of menu choice 3.
#pragma once

#include <cstdint>

#include "console/formula.h"
#include "integration/sampling.h"

// The sampling loop, its reports said to s: som is the weighted sum of the samples (1 for the first and the
// last, 2 for the others); campioni counts the samples. True when the loop has reached b,
// false when the user has cancelled it.
bool sommaTrapezi(Valutatore valuta, Segnalazioni& s, double a, double b, double h, double& som, int64_t& campioni);

// The integral from the weighted sum, in extended precision.
long double integrale(double som, double passo);

void trapezi(const char (&funzione)[kFormulaSize], int16_t lung, double a, double b, double h, int16_t yesorno,
             double intT);

// The same, with the function's values taken from valuta.
void trapezi(Valutatore valuta, double a, double b, double h, int16_t yesorno, double intT);
