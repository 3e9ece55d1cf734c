// The rectangle method of menu choice 2: excess, defect and mean sums.
#pragma once

#include <cstdint>

#include "console/formula.h"
#include "integration/sampling.h"

// The sampling loop, its reports said to s: som is the sum of every sample, prim the first and ulti the last;
// campioni counts the samples. True when the loop has reached b, false when the user has
// cancelled it.
bool sommeRettangoli(Valutatore valuta, Segnalazioni& s, double a, double b, double h, double& som, double& prim,
                     double& ulti, int64_t& campioni);

// The three integrals from the sums, in extended precision; each is rounded to a double
// when it is written.
long double eccesso(double som, double prim, double passo);
long double difetto(double som, double ulti, double passo);
long double media(double som, double prim, double ulti, double passo);

void rettangoli(const char (&funzione)[kFormulaSize], int16_t lung, double a, double b, double h, int16_t yesorno,
                double intT);

// The same, with the function's values taken from valuta.
void rettangoli(Valutatore valuta, double a, double b, double h, int16_t yesorno, double intT);
