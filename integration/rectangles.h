// The rectangle method of menu choice 2: excess, defect and mean sums.
#pragma once

#include <cstdint>

#include "console/formula.h"
#include "integration/sample_loop.h"
#include "integration/sampling.h"
#include "platform/arithmetic.h"

// The rectangle method's sums, taken sample by sample in the order of the abscissas: som
// of every sample, prim the first and ulti the last. On a cache line of its own (see
// campiona). Every loop of the method, on any nodes, adds with it.
struct alignas(kRigaCache) SommeRettangoli {
    double som = 0, prim = 0, ulti = 0;
    void operator()(bool primo, double y) {
        if (primo) prim = y;
        som = extendedSum(som, y);
        ulti = y;
    }
};
static_assert(sizeof(SommeRettangoli) == kRigaCache);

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
