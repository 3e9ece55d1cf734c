// The trapezoid rule of menu choice 3.
#pragma once

#include <cstdint>

#include <cfloat>
#include <cmath>

#include "console/formula.h"
#include "integration/sample_loop.h"
#include "integration/sampling.h"
#include "platform/arithmetic.h"

// The trapezoid rule's weighted sum, taken sample by sample in the order of the abscissas:
// weight 1 for the first sample, 2 for every other one, the last then counted once by
// somma(). On a cache line of its own (see campiona). Every loop of the rule, on any
// nodes, adds with it.
struct alignas(kRigaCache) SommaTrapezi {
    double som = 0, ultimo = 0;
    void operator()(bool primo, double y) {
        if (primo)
            som = extendedSum(som, y);
        else if (std::fabs(y) <= DBL_MAX / 2)  // 2y exact as a double
            som = extendedSum(2 * y, som);
        else
            som = static_cast<double>(2.0L * y + som);
        ultimo = y;
    }
    // The last sample was added with weight 2 unless it was the first; it counts once.
    // With a single sample the sum becomes exactly 0.
    double somma() const { return static_cast<double>(static_cast<long double>(som) - ultimo); }
};
static_assert(sizeof(SommaTrapezi) == kRigaCache);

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
